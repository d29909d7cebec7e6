// The store of a run: saving the book, releasing the tables and the day
// screen's idle save. Loading is in load_tables.cpp.
#include <cerrno>
#include <cmath>

#include "settings/run_state.h"
#include "book/store/store.h"
#include "book/store/change_log.h"
#include "book/store/journal.h"
#include "platform/dos_error.h"
#include "platform/files.h"
#include "records/record_files.h"
#include "ui/boxes.h"
#include "ui/toolkit.h"

namespace book {

namespace {

// Whether a failed replace failed while making the new file (refused by the
// directory or the system) rather than while writing it (full disk, I/O).
bool isCreateError(int error) {
  switch (error) {
    case EACCES: case EPERM: case EROFS: case ENOENT: case ENOTDIR: case EISDIR:
    case EMFILE: case ENFILE: case ENAMETOOLONG: case EEXIST: case ELOOP:
      return true;
    default:
      return false;
  }
}

}  // namespace

Store::Store(ui::Toolkit& toolkit, settings::RunState& run, std::filesystem::path officeDir)
    : toolkit_(toolkit),
      run_(run),
      officeDir_(std::move(officeDir)),
      journal_(std::make_unique<Journal>(fileCallHook)),
      log_(std::make_unique<ChangeLog>()) {}

Store::~Store() = default;

std::filesystem::path Store::bookPath() const {
  return officeDir_ / (run_.sampleMode ? "APPTS.SCS" : "APPTS.SCH");
}
std::filesystem::path Store::journalPath() const {
  return officeDir_ / (run_.sampleMode ? "APPTS.JNS" : "APPTS.JNL");
}
std::filesystem::path Store::backupPath() const {
  return officeDir_ / (run_.sampleMode ? "APPTS.BKS" : "APPTS.BAK");
}
std::filesystem::path Store::logPath() const {
  return officeDir_ / (run_.sampleMode ? "APPTS.LGS" : "APPTS.LOG");
}

bool Store::saveBook() {
  // Its own copy of the screen: the idle save runs inside any key wait, so
  // a numbered slot could be one the waiting screen is using.
  ui::ScreenBuffer under;
  toolkit_.SaveScreen(under);
  // A save inside a field puts the field's cursor back with the screen.
  const platform::CursorState cursor = toolkit_.cursor();
  auto restore = [&] {
    toolkit_.RestoreScreen(under);
    toolkit_.SetCursor(cursor.row, cursor.column);
    toolkit_.ShowCursor(cursor.visible);
  };
  ui::MessageBox(toolkit_, " Saving ", {.wait = -1, .save = false});
  // The previous file is kept as APPTS.BAK, the sample book's as
  // APPTS.BKS (a sample run never touches the real book or its backup).
  // Either way the book file is whole after a crash at any moment.
  const platform::FileResult result = platform::writeFileAtomically(bookPath(), bookBytes(), backupPath(), fileCallHook);
  if (!result.ok()) {
    // The book stays in memory and apptsChanged stays set, so the next save
    // point tries again; the files on disk are as they were.
    toolkit_.ClearScreen();
    // The number with its leading blank (or minus sign) and a trailing blank.
    const std::string n = records::NumberText(platform::dosErrorFromErrno(result.error, true)) + " ";
    const std::string text = isCreateError(result.error) ? "Appt file create error# :" + n + "press a key "
                                                         : "Appt file write error# " + n + ". Press a key ";
    toolkit_.PutText(text, 1, 1, toolkit_.normalAttribute());
    toolkit_.ReadKey();
    restore();
    return false;
  }
  markBookSaved();
  // The journal's changes are in the book now. Should emptying it fail, its
  // changes are known to be in the book by its fingerprints, and the next
  // start passes over them.
  journal_->reset(fingerprint());
  log_->flush();
  restore();
  return true;
}

bool Store::saveBookIfChanged() { return apptsChanged() ? saveBook() : true; }

bool Store::releaseTables() {
  // Reloading reads the file again: what is only in memory would be lost,
  // so a book that cannot be saved keeps its tables.
  if (!saveBookIfChanged()) return false;
  clearTables();
  return true;
}

void Store::armIdleSave() {
  const auto period = static_cast<platform::Ticks>(std::lround(IdleSaveSeconds * platform::TicksPerSecond));
  toolkit_.setTimer(IdleSaveTimerName, toolkit_.now() + period, [this] {
    saveBookIfChanged();
    armIdleSave();
  });
}

void Store::stopIdleSave() { toolkit_.clearTimer(IdleSaveTimerName); }

}  // namespace book
