/*
 * Sends one stream of text to a screen area, a print job, a file or a string. OutputChannel owns
 * the column arithmetic: it cuts text into pieces that fit the line and passes them, with line
 * ends and form feeds, to the one target it owns. Each target only turns those calls into its
 * device's form. A channel without a target, because opening failed or it was closed, ignores
 * writes, so callers can print a whole layout and look at the result of close() once.
 */
#include "ui/output_channel.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/files.h"
#include "platform/side_file.h"
#include "ui/boxes.h"
#include "ui/failure/device_checks.h"

namespace ui {

namespace {

// Writes into the toolkit's page and keeps its own row and column, so output goes on at the right
// place even if other code moves the cursor between two calls.
class ScreenTarget : public OutputTarget {
 public:
  ScreenTarget(Toolkit& tk, ScreenArea area)
      : tk_(tk),
        first_(std::clamp(area.firstRow, 1, platform::ScreenRows)),
        last_(std::clamp(area.lastRow, first_, platform::ScreenRows)) {
    // A cursor outside the area is brought to the nearest row in it, so the first line cannot land
    // on rows the channel must leave alone.
    row_ = std::clamp(tk.cursor().row, first_, last_);
    column_ = std::clamp(tk.cursor().column, 1, platform::ScreenColumns);
  }

  void text(std::string_view cp437) override {
    tk_.PutText(cp437, row_, column_, tk_.normalAttribute());
    column_ += static_cast<int>(cp437.size());
    follow();
  }
  void lineEnd() override {
    column_ = 1;
    if (row_ < last_) {
      ++row_;
    } else {
      scroll();
    }
    follow();
  }
  void formFeed() override {
    const std::string blanks(platform::ScreenColumns, ' ');
    for (int r = first_; r <= last_; ++r) tk_.PutText(blanks, r, 1, tk_.normalAttribute());
    row_ = first_;
    column_ = 1;
    follow();
  }
  bool close() override { return true; }
  int error() const override { return 0; }

 private:
  // Rows first_ + 1 to last_ of a page copy move up by one, and the last row is then blanked. The
  // copy runs forwards, which is right for overlapping ranges only because the destination lies
  // before the source.
  void scroll() {
    ScreenBuffer page;
    tk_.SaveScreen(page);
    const auto rowStart = [](int row) { return static_cast<std::size_t>(platform::cellIndex(row, 1)); };
    std::copy(page.begin() + static_cast<std::ptrdiff_t>(rowStart(first_ + 1)),
              page.begin() + static_cast<std::ptrdiff_t>(rowStart(last_) + platform::ScreenColumns),
              page.begin() + static_cast<std::ptrdiff_t>(rowStart(first_)));
    tk_.RestoreScreen(page);
    tk_.PutText(std::string(platform::ScreenColumns, ' '), last_, 1, tk_.normalAttribute());
  }
  // After a full line column_ is one past the screen's width; the cursor then waits on the last
  // column until the line ends.
  void follow() { tk_.SetCursor(row_, std::min(column_, platform::ScreenColumns)); }

  Toolkit& tk_;
  int first_, last_;
  int row_ = 1, column_ = 1;
};

class PrinterTarget : public OutputTarget {
 public:
  explicit PrinterTarget(platform::Printer& printer) : printer_(printer) {}
  void text(std::string_view cp437) override { printer_.writeCp437(cp437); }
  void lineEnd() override { printer_.writeCp437("\n"); }
  void formFeed() override { printer_.writeCp437("\f"); }
  bool close() override { return printer_.endJob(); }
  int error() const override { return printer_.error(); }

 private:
  platform::Printer& printer_;
};

// UTF-8 written under the file's side name as it comes, a block at a time
// with its writeback started at once, so the flush at the end waits for
// little; only the complete, flushed file is renamed over the file. Text
// is converted straight into the block.
class FileTarget : public OutputTarget {
 public:
  explicit FileTarget(std::filesystem::path path)
      : path_(std::move(path)), side_(platform::temporaryNameFor(path_)), block_(BlockBytes, '\0') {}
  // A side file that was begun but not renamed into place is removed, so a failed or abandoned
  // listing leaves the old file as it was.
  ~FileTarget() override {
    if (file_.isOpen()) file_.flush();
    if (opened_ && !placed_) platform::removeFile(side_);
  }
  void text(std::string_view cp437) override {
    // The room is asked for before converting because writePrinted gets only a start pointer and
    // no end of the block.
    room(platform::cp437::PrintedRoom(cp437.size()));
    used_ = static_cast<std::size_t>(platform::cp437::writePrinted(block_.data() + used_, cp437) - block_.data());
  }
  void lineEnd() override { put('\n'); }
  void formFeed() override { put('\f'); }
  // The order matters: the last block is written and flushed before the rename, and the directory
  // is synced after it so that the new name is on disk too. The first error stops the later steps
  // and is the one kept.
  bool close() override {
    writeBlock();
    if (error_ == 0) error_ = file_.flush().error;
    if (error_ == 0) error_ = platform::renameFile(side_, path_).error;
    if (error_ == 0) {
      placed_ = true;
      error_ = platform::syncDirectory(path_.parent_path().empty() ? "." : path_.parent_path()).error;
    }
    block_ = std::string();
    return error_ == 0;
  }
  int error() const override { return error_; }

 private:
  static constexpr std::size_t BlockBytes = 256 * 1024;

  void put(char c) {
    room(1);
    block_[used_++] = c;
  }
  // Room for n more bytes in the block: a block without it goes to the file.
  void room(std::size_t n) {
    if (used_ + n <= block_.size()) return;
    writeBlock();
    // Needed for a single piece larger than the whole block; writeBlock has just set used_ to 0,
    // so nothing pending is in the way.
    if (n > block_.size()) block_.resize(n);
  }
  void writeBlock() {
    const std::string_view bytes(block_.data(), used_);
    // Reset even after an error, so later text is dropped and the block does not grow.
    used_ = 0;
    if (error_ != 0) return;
    // The first write creates the side file even when there are no bytes, so an empty listing
    // still produces an empty file.
    if (!opened_) {
      opened_ = true;
      error_ = file_.write(side_, bytes).error;
    } else if (!bytes.empty()) {
      error_ = file_.append(bytes).error;
    }
  }

  std::filesystem::path path_;
  std::filesystem::path side_;
  platform::SideFile file_;
  std::string block_;
  std::size_t used_ = 0;
  bool opened_ = false;
  bool placed_ = false;
  int error_ = 0;
};

class TextTarget : public OutputTarget {
 public:
  explicit TextTarget(std::string& out) : out_(out) {}
  void text(std::string_view cp437) override { out_ += cp437; }
  void lineEnd() override { out_ += '\n'; }
  void formFeed() override { out_ += '\f'; }
  bool close() override { return true; }
  int error() const override { return 0; }

 private:
  std::string& out_;
};

}  // namespace

OutputChannel OutputChannel::toScreen(Toolkit& tk, ScreenArea area) {
  // Clamped the same way as in ScreenTarget, so the channel and its target start from the same
  // column.
  const int column = std::clamp(tk.cursor().column, 1, platform::ScreenColumns);
  return OutputChannel(Kind::Screen, std::make_unique<ScreenTarget>(tk, area), platform::ScreenColumns, column);
}

OutputChannel OutputChannel::toPrinter(platform::Printer& printer, int width) {
  const bool begun = printer.beginJob(width);
  OutputChannel channel(Kind::Printer, std::make_unique<PrinterTarget>(printer), width);
  if (!begun) {
    channel.failed_ = true;
    channel.error_ = printer.error();
    // Dropping the target turns the later writes into no-ops and keeps close() from ending a job
    // that was not begun.
    channel.target_.reset();
  }
  return channel;
}

OutputChannel OutputChannel::toFile(const std::filesystem::path& path, int width) {
  OutputChannel channel(Kind::File, std::make_unique<FileTarget>(path), width);
  // The file is written whole at the end; a place that cannot take it is
  // said now, before any work is shown as under way.
  if (const platform::FileResult probe = platform::checkReplaceable(path); !probe.ok()) {
    channel.failed_ = true;
    channel.error_ = probe.error;
    channel.target_.reset();
  }
  return channel;
}

OutputChannel OutputChannel::toText(std::string& out, int width) {
  return OutputChannel(Kind::Text, std::make_unique<TextTarget>(out), width);
}

// A width below 1 is raised to 1, since print() would otherwise find no room on a fresh line and
// loop forever.
OutputChannel::OutputChannel(Kind kind, std::unique_ptr<OutputTarget> target, int width, int startColumn)
    : kind_(kind), target_(std::move(target)), width_(std::max(width, 1)),
      column_(std::clamp(startColumn, 1, width_)) {}

// The moved-from channel is left without a target, so its destructor closes nothing.
OutputChannel::OutputChannel(OutputChannel&&) noexcept = default;
OutputChannel& OutputChannel::operator=(OutputChannel&& other) noexcept {
  if (this != &other) {
    // Output still held by this channel is handed over before its target is replaced.
    close();
    kind_ = other.kind_;
    target_ = std::move(other.target_);
    width_ = other.width_;
    column_ = other.column_;
    failed_ = other.failed_;
    error_ = other.error_;
  }
  return *this;
}

// The result is lost here; a caller that must report a failure calls close() itself.
OutputChannel::~OutputChannel() { close(); }

OutputChannel& OutputChannel::print(std::string_view text) {
  if (!target_) return *this;
  while (!text.empty()) {
    // The line ends only when another character arrives. At width 80 and column 79, "ABCDE" puts
    // "AB" on this line, leaving column_ at 81, then "CDE" on the next, leaving it at 4.
    if (column_ > width_) {
      target_->lineEnd();
      column_ = 1;
    }
    const std::size_t room = static_cast<std::size_t>(width_ - column_ + 1);
    const std::string_view piece = text.substr(0, room);
    target_->text(piece);
    column_ += static_cast<int>(piece.size());
    text.remove_prefix(piece.size());
  }
  return *this;
}

OutputChannel& OutputChannel::tab(int column) {
  if (!target_) return *this;
  column = std::clamp(column, 1, width_);
  // From column 40, tab(37) ends the line and writes 36 blanks; from column 37 it writes nothing.
  if (column_ > column) {
    target_->lineEnd();
    column_ = 1;
  }
  if (column_ < column) {
    target_->text(std::string(static_cast<std::size_t>(column - column_), ' '));
    column_ = column;
  }
  return *this;
}

OutputChannel& OutputChannel::lineEnd(int count) {
  if (!target_) return *this;
  for (int i = 0; i < count; ++i) target_->lineEnd();
  column_ = 1;
  return *this;
}

OutputChannel& OutputChannel::formFeed() {
  if (!target_) return *this;
  if (column_ > 1) target_->lineEnd();
  target_->formFeed();
  column_ = 1;
  return *this;
}

bool OutputChannel::close() {
  // failed_ outlives the target, which is how a second close repeats the first result.
  if (!target_) return !failed_;
  if (!target_->close()) {
    failed_ = true;
    error_ = target_->error();
  }
  target_.reset();
  return !failed_;
}

std::string printedNumber(long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

void reportOutputFailure(Toolkit& tk, const OutputChannel& channel) {
  // The printer gets a fixed text; for the others the errno becomes a DOS error number, so 5 would
  // read "File write error# 5 ".
  if (channel.kind() == OutputChannel::Kind::Printer) {
    ErrorBox(tk, PrinterNotReadyText);
    return;
  }
  const int number = platform::dosErrorFromErrno(channel.error(), true);
  ErrorBox(tk, "File write error#" + printedNumber(number));
}

}  // namespace ui
