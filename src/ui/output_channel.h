#pragma once
// The one text output channel of every report, slip and listing: the screen
// as a scrolling text stream, the printer LPT1, or a disk file. All three are
// printed the same way, so a layout's columns are the same on each:
//
//   ui::OutputChannel out = ui::OutputChannel::toPrinter(printer, 80);
//   out.tab(14).print(providerName).tab(37).print(date).lineEnd();
//   out.formFeed();
//   if (!out.close()) ui::reportOutputFailure(tk, out);
//
// Text is CP437 (the program's own bytes, box characters included); the
// printer and the file get UTF-8 (platform/cp437.h maps it at the edge).
// print() takes text without control codes: end lines with lineEnd() and
// pages with formFeed().
//
// Column rules (columns count from 1; column() is where the next character
// goes; width is 80, or 132 for the maintenance listings):
//   print(text)  writes from column(); a character that would pass the width
//                starts a new line first, so a long text continues at column
//                1 of the next line. A line filled exactly to the width and
//                then ended is one line, not one and an empty one (column()
//                is width + 1 until then).
//   tab(n)       blanks up to column n; when column() is already past n, the
//                output goes on at column n of the next line (the printer's
//                tab rule). n is taken within 1 .. width.
//   lineEnd()    ends the line; column 1 again.
//   formFeed()   ends the page (after ending an unfinished line); column 1.
//
// Targets:
//   screen   at the toolkit's cursor in NormalColours, width 80; a line end
//            goes to column 1 of the next row, and past the area's last row
//            the area scrolls up by a row. A form feed clears the area and
//            starts at its top left. The cursor follows the output.
//   printer  one job of platform::Printer, handed over whole by close().
//   file     UTF-8 with LF line ends (form feeds kept), written whole by
//            close() under a side name and renamed over the file, so a crash
//            never leaves half a listing; an existing file is replaced.
//   text     the CP437 bytes with '\n' and '\f', kept in a string the caller
//            owns (benchmarks, and tests of layouts that do not need a
//            device).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer.h"
#include "ui/toolkit.h"

namespace ui {

inline constexpr int PrintWidth = 80;
inline constexpr int WidePrintWidth = 132;  // maintenance listings

// Where the channel's text goes. The channel has already applied the column
// rules: text() never holds more than fits on the line.
class OutputTarget {
 public:
  virtual ~OutputTarget() = default;
  virtual void text(std::string_view cp437) = 0;
  virtual void lineEnd() = 0;
  virtual void formFeed() = 0;
  // True when everything reached the destination.
  virtual bool close() = 0;
  // errno of the failure; 0 when none.
  virtual int error() const = 0;
};

// Rows firstRow .. lastRow of the screen that a screen channel writes and
// scrolls (the status line below them stays).
struct ScreenArea {
  int firstRow = 1;
  int lastRow = 24;
};

class OutputChannel {
 public:
  enum class Kind { Screen, Printer, File, Text };

  static OutputChannel toScreen(Toolkit& tk, ScreenArea area = ScreenArea{1, 24});
  // Starts a print job; when that fails, failed() is true and the writes go
  // nowhere.
  static OutputChannel toPrinter(platform::Printer& printer, int width = PrintWidth);
  static OutputChannel toFile(const std::filesystem::path& path, int width = PrintWidth);
  static OutputChannel toText(std::string& out, int width = PrintWidth);

  OutputChannel(Kind kind, std::unique_ptr<OutputTarget> target, int width, int startColumn = 1);
  OutputChannel(OutputChannel&&) noexcept;
  OutputChannel& operator=(OutputChannel&&) noexcept;
  // Closes the channel when the caller did not.
  ~OutputChannel();

  OutputChannel& print(std::string_view cp437);
  OutputChannel& tab(int column);
  OutputChannel& lineEnd(int count = 1);
  OutputChannel& formFeed();

  int column() const { return column_; }
  int width() const { return width_; }
  Kind kind() const { return kind_; }

  // The target could not be opened, or closing it failed.
  bool failed() const { return failed_; }
  int error() const { return error_; }
  // Hands the output over (printer job, file); true when all of it arrived.
  // Later writes are dropped; closing again returns the first result.
  bool close();
  bool isOpen() const { return target_ != nullptr; }

 private:
  Kind kind_;
  std::unique_ptr<OutputTarget> target_;
  int width_;
  int column_;
  bool failed_ = false;
  int error_ = 0;
};

// A number as the program prints numbers: a blank (the sign place) before it
// and a blank after it, " 12 "; negative numbers with "-" in the sign place.
std::string printedNumber(long value);

// The error box for an output that did not reach its destination.
void reportOutputFailure(Toolkit& tk, const OutputChannel& channel);

}  // namespace ui
