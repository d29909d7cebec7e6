#include "clients/client_listing.h"
#include "clients/folder_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "clients/client_form.h"
#include "records/schemas.h"
#include "ui/boxes.h"
#include "ui/failure/device_checks.h"
#include "ui/fields/fields.h"
#include "ui/input_box.h"
#include "ui/popup_menu.h"

namespace clients {

namespace {

namespace keys = ui::keys;

constexpr int PrinterLines = 60, ScreenLines = 23, FileLines = 32000;


std::string fitted(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

enum class Select { Continue, Restart, Quit };

// A key pressed while the listing runs stops it to ask what next.
Select askOnKey(ui::Toolkit& tk) {
  if (!tk.keyWaiting()) return Select::Continue;
  tk.ReadKey();
  ui::ScreenBuffer saved;
  tk.SaveScreen(saved);
  ui::PopupMenu(tk, 18, 0, {"SELECT", "Continue", "Restart", "Quit"});
  tk.RestoreScreen(saved);
  if (tk.MenuChoice == 1) return Select::Continue;
  if (tk.MenuChoice == 2) return Select::Restart;
  return Select::Quit;
}

// The longest line a folder gives: name 25, number 10, 3, phone 13, 3, two
// dates of 8 with 4 between.
constexpr std::size_t LineRoom = 74;
constexpr std::size_t NameWidth = 25, NumberAt = 25, PhoneAt = 38, LastApptAt = 54;

// A stored date as the listing shows it (MM/DD/YY, "  /  /  " for none),
// written at `to`; its length. The usual stored forms, eight digits or
// eight blanks, are turned round here, since a long listing shows two per
// line; anything else reads as the date fields read it.
std::size_t writeDate(char* to, std::string_view stored) {
  if (stored.size() == 8) {
    std::uint64_t w;
    std::memcpy(&w, stored.data(), 8);
    // Eight digits, tested at once: each byte 0x30-0x3F, and still so with
    // 6 added (which carries 0x3A-0x3F out of it).
    constexpr std::uint64_t High = 0xF0F0F0F0F0F0F0F0ull, Threes = 0x3030303030303030ull;
    const bool digits = (w & High) == Threes && ((w + 0x0606060606060606ull) & High) == Threes;
    if (digits && std::memcmp(stored.data() + 4, "0000", 4) != 0) {  // month and day 0: no date
      const char text[8] = {stored[4], stored[5], '/', stored[6], stored[7], '/', stored[2], stored[3]};
      std::memcpy(to, text, 8);
      return 8;
    }
    if (w == 0x2020202020202020ull) {
      std::memcpy(to, "  /  /  ", 8);
      return 8;
    }
  }
  const std::string text = ui::DbfDateToText(stored);  // at most eight: the field is read at its width
  const std::size_t n = std::min<std::size_t>(text.size(), 8);
  std::memcpy(to, text.data(), n);
  return n;
}

// One client's line written at `to` (room for LineRoom bytes); its length.
std::size_t writeListingLine(char* to, std::string_view lastName, std::string_view firstName,
                             std::string_view number, std::string_view homePhone, std::string_view lastAppt,
                             std::string_view nextAppt) {
  std::memset(to, ' ', LastApptAt);
  const auto put = [&](std::size_t at, std::string_view s, std::size_t width) {
    std::memcpy(to + at, s.data(), std::min(s.size(), width));
  };
  // "   LAST,FIRST" cut to 25. The first name goes in with its padding,
  // which is blanks as the rest of the column is.
  const std::size_t last = std::min(platform::trimRightView(lastName).size(), NameWidth - 3);
  put(3, lastName, last);
  if (3 + last < NameWidth) {
    to[3 + last] = ',';
    put(4 + last, firstName, NameWidth - 4 - last);
  }
  put(NumberAt, number, 10);
  put(PhoneAt, homePhone, 13);
  std::size_t at = LastApptAt + writeDate(to + LastApptAt, lastAppt);
  std::memset(to + at, ' ', 4);
  at += 4;
  return at + writeDate(to + at, nextAppt);
}

// One of the files the office keeps its data, settings or help in.
bool isOfficeFile(const std::filesystem::path& path) {
  static constexpr std::string_view Kept[] = {".DBF", ".NDX", ".DBS", ".NDS", ".SCH", ".SCS", ".BAK",
                                              ".BKS", ".OLD", ".CFG", ".HLP", ".BTR", ".LCK"};
  const std::string extension = path.extension().string();
  return std::filesystem::exists(path) &&
         std::find(std::begin(Kept), std::end(Kept), extension) != std::end(Kept);
}

}  // namespace

std::vector<std::string> listingHeader(const std::string& today, int page) {
  return {"",
          blanks(3) + today + blanks(22) + "CLIENT LISTING" + blanks(20) + "Page " + ui::printedNumber(page),
          "",
          fitted(blanks(3) + "NAME", 25) + "CLIENT NO." + blanks(5) + "HOME PHONE" + blanks(4) + "LAST APPT" +
              blanks(3) + "NEXT APPT",
          blanks(2) + std::string(75, '-')};
}

std::string listingLine(const std::string& lastName, const std::string& firstName, const std::string& number,
                        const std::string& homePhone, const std::string& lastAppt, const std::string& nextAppt) {
  std::string line;
  appendListingLine(line, lastName, firstName, number, homePhone, lastAppt, nextAppt);
  return line;
}

void appendListingLine(std::string& out, std::string_view lastName, std::string_view firstName,
                       std::string_view number, std::string_view homePhone, std::string_view lastAppt,
                       std::string_view nextAppt) {
  char line[LineRoom];
  out.append(line, writeListingLine(line, lastName, firstName, number, homePhone, lastAppt, nextAppt));
}

ListingOutput OutputChooser(const ListingEnv& env) {
  ui::Toolkit& tk = env.tk;
  ListingOutput out;
  ui::PopupMenu(tk, 0, 0, {"OUTPUT TO:", "Printer", "Screen", "Disk file"}, {.saveScreen = true});
  switch (tk.MenuChoice) {
    case 1:
      if (!ui::CheckPrinterReady(tk, env.printer, "1").empty()) return out;
      out.channel = std::make_unique<ui::OutputChannel>(ui::OutputChannel::toPrinter(env.printer));
      out.linesPerPage = PrinterLines;
      break;
    case 2:
      tk.SetCursor(1, 1);
      out.channel = std::make_unique<ui::OutputChannel>(ui::OutputChannel::toScreen(tk));
      out.linesPerPage = ScreenLines;
      break;
    case 3: {
      std::string name;
      for (;;) {
        name = trimRight(ui::InputBox(tk, "File name?", 0, 0, 3, 25, "", name, true).text);
        if (tk.LastKey == keys::Esc || name.empty()) return out;
        if (!isOfficeFile(env.files.directory() / name)) break;
        // Replacing the client file or the book with a listing would lose them.
        ui::ErrorBox(tk, "Data file: " + name + " already exists!", {.wait = 0});
      }
      out.channel = std::make_unique<ui::OutputChannel>(ui::OutputChannel::toFile(env.files.directory() / name));
      out.linesPerPage = FileLines;
      break;
    }
    default:
      return out;
  }
  if (out.channel->failed()) {
    ui::reportOutputFailure(tk, *out.channel);
    out.channel.reset();
  }
  return out;
}

void ClientListing(const ListingEnv& env) {
  ui::Toolkit& tk = env.tk;
  records::RecordFiles& files = env.files;
  tk.DrawScreenFrame("RIX / LIST CLIENTS");
  if (files.clients.count() <= 0) {
    ui::MessageBox(tk, "No client folders exist!");
    return;
  }
  ListingOutput output = OutputChooser(env);
  if (!output.channel) return;
  ui::OutputChannel& out = *output.channel;
  const ui::OutputChannel::Kind kind = out.kind();

  ui::ScreenBuffer saved;
  tk.SaveScreen(saved);
  if (kind == ui::OutputChannel::Kind::Printer) {
    ui::MessageBox(tk, "Printing..", {.wait = -1, .save = false});
    tk.ShowStatusLine("Press any key to halt printing");
  } else if (kind == ui::OutputChannel::Kind::Screen) {
    tk.ClearScreen();
  } else {
    ui::MessageBox(tk, "Writing to disk...", {.wait = -1, .save = false});
  }

  int page = 0, lines = 0;
  long count = 0;
  // The header goes out before a page's first line, so a full last page is
  // not followed by an empty one.
  auto writeLine = [&](std::string_view text) {
    if (lines == 0) {
      ++page;
      for (const std::string& h : listingHeader(dates::screenDate(env.run.workingDate), page)) out.print(h).lineEnd();
      lines = 5;
    }
    out.print(text).lineEnd();
    if (++lines < output.linesPerPage) return;
    lines = 0;
    if (kind == ui::OutputChannel::Kind::Printer) {
      out.formFeed();
    } else if (kind == ui::OutputChannel::Kind::Screen) {
      tk.PressAnyKey();
      tk.ClearScreen();
      out.formFeed();  // the screen channel starts again at the top
    }
  };

  // The folders in name order, each viewed where the file lies in memory;
  // a blanked folder has no line. Restart walks again from the first.
  char line[LineRoom];
  for (bool again = true; again;) {
    again = false;
    files.clients.forEachInKeyOrder([&](const records::RecordView& r) {
      const std::string_view lastName = r.field(row::LastName), nextAppt = r.field(row::NextAppt);
      if (!nextAppt.empty() && !platform::isBlank(lastName)) {
        writeLine({line, writeListingLine(line, lastName, r.field(row::FirstName), r.field(row::RegNumber),
                                          r.field(row::HomePhone), r.field(row::LastAppt), nextAppt)});
        ++count;
      }
      switch (askOnKey(tk)) {
        case Select::Continue:
          return true;
        case Select::Restart:
          out.formFeed();
          page = lines = 0;
          count = 0;
          again = true;
          return false;
        case Select::Quit:
          return false;
      }
      return false;
    }, row::NextAppt);
  }
  // The client file, viewed whole, is not held in memory after the listing.
  files.clients.letGoOfViews();
  out.lineEnd();
  out.print("Total records = " + ui::printedNumber(count)).lineEnd();
  if (kind == ui::OutputChannel::Kind::Printer) out.formFeed();
  if (kind == ui::OutputChannel::Kind::File) {
    // "Done..." only once the file is whole on the disk.
    if (!out.close()) {
      ui::reportOutputFailure(tk, out);  // waits for its own key
      tk.RestoreScreen(saved);
      return;
    }
    tk.Bell();
    ui::MessageBox(tk, "       Done...       ", {.wait = -1, .save = false});
  }
  tk.PressAnyKey();
  tk.RestoreScreen(saved);
  if (kind != ui::OutputChannel::Kind::File && !out.close()) ui::reportOutputFailure(tk, out);
}

}  // namespace clients
