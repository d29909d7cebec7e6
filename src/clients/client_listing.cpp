#include "clients/client_listing.h"
#include "clients/folder_text.h"

#include <algorithm>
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

// One client's line written at `to` (room for LineRoom bytes); its length.
std::size_t writeListingLine(char* to, std::string_view lastName, std::string_view firstName,
                             std::string_view number, std::string_view homePhone, std::string_view lastAppt,
                             std::string_view nextAppt) {
  char* at = to;
  // Name 25 wide: "   LAST,FIRST", cut or padded.
  constexpr std::size_t NameWidth = 25;
  std::memset(at, ' ', NameWidth);
  std::size_t used = 3;
  const auto put = [&](std::string_view part) {
    const std::size_t n = std::min(part.size(), NameWidth - used);
    std::memcpy(at + used, part.data(), n);
    used += n;
  };
  put(platform::trimRightView(lastName));
  put(",");
  put(platform::trimRightView(firstName));
  at += NameWidth;
  const auto column = [&](std::string_view s, std::size_t width, std::size_t after) {
    const std::size_t n = std::min(s.size(), width);
    std::memcpy(at, s.data(), n);
    std::memset(at + n, ' ', width - n + after);
    at += width + after;
  };
  column(number, 10, 3);
  column(homePhone, 13, 3);
  const auto date = [&](std::string_view stored) {
    const std::string text = ui::DbfDateToText(stored);  // at most eight: the field is read at its width
    const std::size_t n = std::min<std::size_t>(text.size(), 8);
    std::memcpy(at, text.data(), n);
    at += n;
  };
  date(lastAppt);
  std::memset(at, ' ', 4);
  at += 4;
  date(nextAppt);
  return static_cast<std::size_t>(at - to);
}

// Every folder's line (none for a blanked folder), read in one pass in
// record order through the block reader, so the walk in name order needs no
// read per folder. Each line has a slot at a place its record number gives,
// so the walk can ask for the lines ahead of it before it reaches them: in
// name order they lie all over the text.
class FolderLines {
 public:
  // False when a read failed (shown).
  bool read(records::RecordFile& clients) {
    const auto count = static_cast<std::size_t>(clients.count());
    slots_.assign((count + 1) * Slot, '\0');  // slot 0 and every unvisited one: no line
    return clients.forEach(1, clients.count(), [&](const records::RecordView& r) {
      const std::string_view lastName = r.field(row::LastName);
      if (r.field(row::NextAppt).empty() || platform::isBlank(lastName)) return true;
      char* slot = slots_.data() + static_cast<std::size_t>(r.number()) * Slot;
      slot[Slot - 1] = static_cast<char>(
          writeListingLine(slot, lastName, r.field(row::FirstName), r.field(row::RegNumber),
                           r.field(row::HomePhone), r.field(row::LastAppt), r.field(row::NextAppt)));
      return true;
    });
  }
  // Empty for a blanked folder and for a number past the file.
  std::string_view line(std::size_t n) const {
    if (n >= slots_.size() / Slot) return {};
    const char* slot = slots_.data() + n * Slot;
    return {slot, static_cast<unsigned char>(slot[Slot - 1])};
  }
  void prefetch(std::size_t n) const {
    if (n >= slots_.size() / Slot) return;
    __builtin_prefetch(slots_.data() + n * Slot);
    __builtin_prefetch(slots_.data() + n * Slot + Slot - 1);
  }

 private:
  // The line, then its length in the slot's last byte.
  static constexpr std::size_t Slot = 80;
  static_assert(LineRoom < Slot);
  std::vector<char> slots_;
};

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

  FolderLines folderText;
  std::vector<double> order;
  const bool read = folderText.read(files.clients) && files.clients.numbersInKeyOrder(order);
  // Far enough ahead for the line to have arrived when it is reached.
  constexpr std::size_t Ahead = 12;
  for (std::size_t at = 0; read && at < order.size();) {
    if (at + Ahead < order.size()) folderText.prefetch(static_cast<std::size_t>(order[at + Ahead]));
    const std::string_view line = folderText.line(static_cast<std::size_t>(order[at++]));
    if (!line.empty()) {
      writeLine(line);
      ++count;
    }
    const Select next = askOnKey(tk);
    if (next == Select::Quit) break;
    if (next == Select::Restart) {
      out.formFeed();
      page = lines = 0;
      count = 0;
      at = 0;
    }
  }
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
