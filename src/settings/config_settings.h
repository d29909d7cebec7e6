#pragma once
// The office's settings as read from RIX.CFG (one setting per line, in the
// order of the members below). Loaded at start and after each save of the
// settings editor; read-only everywhere else.
#include <array>
#include <string>

#include "dates/dates.h"

namespace settings {

// The fields of the settings' texts. A longer line (RIX.CFG written by hand
// or another program) is kept as read, so a save of the settings loses
// nothing, and is drawn and printed cut to its field (the shown... texts).
inline constexpr std::size_t ProviderTitleWidth = 10;
inline constexpr std::size_t CorrTitleWidth = 40;
inline constexpr std::size_t SlipMessageWidth = 40;
inline constexpr std::size_t OfficeLineWidth = 30;  // name, street, city-state-ZIP
inline constexpr std::size_t OfficePhoneWidth = 13;

struct ConfigSettings {
  char displayType = 'A';         // 1: A, B, C, M, S (see ui::Toolkit::SetDisplayType)
  std::string backupDrive;        // 2: "A:" or "B:" (or empty)
  int minIncrement = 15;          // 3: minutes, at least 1
  dates::Minutes normalStart = 9 * 60;   // 4: first usual appointment time
  std::string providerTitle;      // 5: word for a provider in headings (ProviderTitleWidth)
  std::array<std::string, 8> corrTitle;  // 6-13: correspondence titles #1-#8
  std::string slipMessage1;       // 14
  std::string slipMessage2;       // 15
  int slipReturnRow = 0;          // 16: printer line, column of the return address
  int slipReturnCol = 0;
  int slipAddressRow = 0;         // 17: printer line, column of the client's address
  int slipAddressCol = 0;
  int maxAppts = 2800;            // 18: book capacity, 1 .. apptCapacity
  std::string exportType;         // 19: upper-cased; "D" = dBASE file, else text
  int schedBlankLines = 0;        // 20: blank lines under each scheduled appointment
  std::string schedNoteLines;     // 21: digit, optionally followed by "A"
  // 22: a one-way hash "$y$..." or, from an older file, the clear text padded
  // or cut to six characters; six blanks when no password is set. Compare it
  // only through passwordMatches (settings/password.h).
  std::string password = "      ";
  // 23-26: office name, street address, "City, State ZIP", phone. Reports
  // print them in a loop, so they are held as one list.
  std::array<std::string, 4> officeInfo;

  const std::string& officeName() const { return officeInfo[0]; }
  const std::string& officeStreet() const { return officeInfo[1]; }
  const std::string& officeCityStateZip() const { return officeInfo[2]; }
  const std::string& officePhone() const { return officeInfo[3]; }

  // The texts as screens, printouts and exports show them: each cut to its
  // field, so no longer line overwrites what is drawn beside it.
  std::string shownProviderTitle() const { return providerTitle.substr(0, ProviderTitleWidth); }
  std::string shownSlipMessage1() const { return slipMessage1.substr(0, SlipMessageWidth); }
  std::string shownSlipMessage2() const { return slipMessage2.substr(0, SlipMessageWidth); }
  std::array<std::string, 4> shownOfficeInfo() const {
    std::array<std::string, 4> shown;
    for (std::size_t i = 0; i < shown.size(); ++i)
      shown[i] = officeInfo[i].substr(0, i < 3 ? OfficeLineWidth : OfficePhoneWidth);
    return shown;
  }
  std::string shownOfficeName() const { return officeInfo[0].substr(0, OfficeLineWidth); }
};

}  // namespace settings
