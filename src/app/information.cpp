/*
 * Draws the information screen and prints the page used to line up slip stationery. The alignment
 * page goes through an output channel, so its layout does not depend on where it ends up;
 * printAlignmentTest supplies the printer channel and reports a failure.
 */
#include "app/information.h"

#include "book/slips/client_appointments.h"
#include "platform/files.h"
#include "platform/memory_report.h"

namespace app {

namespace {

std::string number(double n) { return ui::printedNumber(static_cast<long>(n)); }

}  // namespace

void showInformation(const InformationEnv& env) {
  ui::Toolkit& tk = env.tk;
  tk.ClearScreen();
  tk.SetCursor(1, 1);
  tk.PrintCentred("INFORMATION/WHAT'S NEW");
  int row = 4;
  const std::uint8_t normal = tk.normalAttribute();
  auto line = [&](const std::string& text, int column = 1) { tk.PutText(text, row++, column, normal); };
  // Leaves row where it is, so the first office line shares this row, starting at column 8.
  tk.PutText("User:", row, 1, normal);
  for (const std::string& office : env.config.shownOfficeInfo()) line(office, 8);
  ++row;
  const platform::MemoryFigures memory = platform::measureMemory();
  const auto free = platform::freeSpace(env.officeDir);
  line("Release: " + env.run.releaseText);
  line("Providers:" + number(env.book.providerCount()));
  line("Clients  :" + number(env.files.clients.count()));
  line("Services :" + number(env.book.serviceCount()));
  line("Calendars:" + number(env.book.calendarCount()));
  line("Apptments:" + number(env.book.apptCount()));
  line("SM:" + number(static_cast<double>(memory.dgroupBytes)) + "MM:" + number(static_cast<double>(memory.farBytes)));
  // Free space that cannot be measured shows as 0.
  line("Disk space:" + number(free ? static_cast<double>(*free) : 0) + "bytes");
  ++row;
  line(" NOTE: For information on new or improved features, press F1 now...");
  tk.PressAnyKey();
}

void printAlignmentPage(ui::OutputChannel& out, const settings::ConfigSettings& config) {
  out.print("123456789 123456789 123456789 123456789").lineEnd();
  int line = 2;
  // Marks each row with the last digit of its number, so row 12 starts with 2.
  auto digit = [&] { out.print(std::string(1, static_cast<char>('0' + line % 10))); };
  // The positions as the slip uses them: within a page whatever RIX.CFG holds.
  const book::SlipPosition at = book::slipPosition(config);
  // Row 1 holds the column ruler, so the return block can start no higher than row 2.
  const int returnRow = std::max(at.returnRow, 2);
  // Fills the rows above the block: with a return row of 5, rows 2, 3 and 4 get only their digit.
  for (; line < returnRow; ++line) digit(), out.lineEnd();
  for (const std::string& office : config.shownOfficeInfo()) {
    digit();
    out.tab(at.returnCol).print(office).lineEnd();
    ++line;
  }
  // An address row inside the return block starts right after it.
  for (; line < at.addressRow; ++line) digit(), out.lineEnd();
  // Advances line along with n so that the row digits carry on through the address block.
  for (int n = 1; n <= 3; ++n, ++line) {
    digit();
    out.tab(at.addressCol).print("ADDRESS " + ui::printedNumber(n) + std::string(14, '.'));
    if (n == 1) out.tab(60).print("I.D.# 1234567890");
    out.lineEnd();
  }
  out.formFeed();
}

bool printAlignmentTest(ui::Toolkit& tk, platform::Printer& printer, const settings::ConfigSettings& config) {
  ui::OutputChannel out = ui::OutputChannel::toPrinter(printer);
  printAlignmentPage(out, config);
  // The job is closed before failed() is asked, so an error that shows up only at closing counts
  // too.
  if (out.close() && !out.failed()) return true;
  ui::reportOutputFailure(tk, out);
  return false;
}

}  // namespace app
