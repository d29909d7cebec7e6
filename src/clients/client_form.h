#pragma once
// The client folder form: 35 rows, one per field of the client file in the
// same order, on three pages (Biographical, Correspondence, Note).
#include <array>
#include <string_view>

#include "settings/config_settings.h"
#include "ui/forms/form_table.h"

namespace clients {

inline constexpr int ClientFieldCount = 35;

// Form rows (and field numbers) the screens refer to by name.
namespace row {
inline constexpr int RegNumber = 1;
inline constexpr int LastName = 2;
inline constexpr int FirstName = 3;
inline constexpr int HomePhone = 8;
inline constexpr int LastAppt = 11;
inline constexpr int NextAppt = 12;
inline constexpr int KeyDate = 13;
inline constexpr int BirthDate = 14;
inline constexpr int FirstSent = 17;
}  // namespace row

struct FolderPage {
  std::string_view tab;  // 16 characters
  int first, last;       // form rows
};
inline constexpr std::array<FolderPage, 3> FolderPages{{
    {"  Biographical  ", 1, 16},
    {" Correspondence ", 17, 32},
    {"     Note       ", 33, 35},
}};

// Loads the client form into the shared form table; the eight correspondence
// titles of the configuration label the SENT rows. Values are left blank.
void SetUpClientForm(ui::FormTable& form, const settings::ConfigSettings& config);

// Whether form row r holds a date (its type letter is D).
bool isDateRow(const ui::FormTable& form, int r);

}  // namespace clients
