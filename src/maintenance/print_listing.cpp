/*
 * Prints a maintenance file as a table, one line per record. PrintListing settles the conditions
 * first (records present, the user's consent, a ready printer) and only then opens the channel
 * that writeListing fills. Heading and record lines take their column widths from the same field
 * list by the same rule, which keeps them aligned.
 */
#include "maintenance/print_listing.h"

#include <algorithm>

#include "maintenance/maint_text.h"
#include "ui/boxes.h"
#include "ui/failure/device_checks.h"
#include "ui/popup_menu.h"

namespace maintenance {


std::string listingHeading(const std::vector<ListingField>& fields) {
  std::string line;
  for (const ListingField& f : fields)
    line += " " + fitted(f.name, std::max(f.width, static_cast<int>(f.name.size())));
  return line;
}

std::string listingLine(const std::vector<ListingField>& fields, const std::string& record) {
  std::string line;
  std::size_t at = 1;  // after the deletion flag
  for (const ListingField& f : fields) {
    // A record too short to reach this field prints blanks; substr past the end would throw.
    const std::string text = at < record.size() ? record.substr(at, static_cast<std::size_t>(f.width)) : "";
    line += " " + fitted(text, std::max(f.width, static_cast<int>(f.name.size())));
    // Moves on by the stored width, not the printed one: a 2-wide field named CODE takes 4 columns
    // but 2 bytes.
    at += static_cast<std::size_t>(f.width);
  }
  return line;
}

void writeListing(MaintSession& s, ui::OutputChannel& out) {
  std::vector<ListingField> fields;
  for (const records::FieldSpec& f : s.pair.fields()) fields.push_back({f.name, f.shown});
  out.print(listingHeading(fields)).lineEnd();
  out.print(std::string(130, '_')).lineEnd();
  s.pair.forEachInKeyOrder([&](const records::RecordView& record) {
    // The record as the program's widths hold it: a file another program
    // wrote wider prints as the same office would with ours.
    std::string cut(1, record.raw()[0]);
    // Fields are numbered from 1; byte 0 of cut holds the deletion flag, which listingLine skips.
    for (int n = 1; n <= record.fieldCount(); ++n) cut += record.field(n);
    out.print(listingLine(fields, cut)).lineEnd();
    return true;
  });
  out.formFeed();
}

void PrintListing(MaintSession& s) {
  ui::Toolkit& tk = s.tk();
  tk.DrawScreenFrame("MAINTENANCE / PRINT REPORT / " + s.fileName);
  if (s.recordCount < 1) {
    ui::ErrorBox(tk, "No records to print", {.wait = 2});
    return;
  }
  ui::ScreenBuffer saved;
  tk.SaveScreen(saved);
  ui::MessageBox(tk, "Make printer ready - 132 col", {.row = 8, .wait = -1, .save = false});
  const ui::Answer answer = ui::AskYesNo(tk, 14, 0, " CONTINUE?", false, false);
  tk.RestoreScreen(saved);
  if (answer == ui::Answer::No) return;
  if (!ui::CheckPrinterReady(tk, s.env.printer, "1").empty()) return;
  ui::MessageBox(tk, "   Printing ...  ", {.wait = -1, .save = false});
  ui::OutputChannel out = ui::OutputChannel::toPrinter(s.env.printer, ui::WidePrintWidth);
  writeListing(s, out);
  // An output failure is reported once, after the close, not line by line.
  if (!out.close()) ui::reportOutputFailure(tk, out);
}

}  // namespace maintenance
