// The store's changes: each journaled before it is shown, the log written,
// the undo history kept; the journal replayed over a loaded book.
#include <algorithm>
#include <cerrno>

#include "book/store/change_log.h"
#include "book/store/journal.h"
#include "book/store/store.h"
#include "platform/dos_error.h"
#include "records/record_files.h"
#include "settings/run_state.h"
#include "ui/boxes.h"
#include "ui/toolkit.h"

namespace book {

namespace {

// The name of a change of one step, as the log and undo say it.
std::string stepName(const BookTables& t, const BookStep& s) {
  switch (s.kind) {
    case BookStep::Kind::Insert: {
      if (s.entry.isBlock()) return "block";
      const bool group = s.index + 1 < t.apptCount() && t.entry(s.index + 1).provider == s.entry.provider &&
                         t.entry(s.index + 1).date == s.entry.date &&
                         t.entry(s.index + 1).startTime == s.entry.startTime;
      return group ? "group add" : "booking";
    }
    case BookStep::Kind::Remove:
      return "delete";
    case BookStep::Kind::Flags:
      break;
  }
  const std::uint8_t changed = s.entry.flags ^ s.flags;
  const std::uint8_t bit = (changed & PrintLaterFlag) ? PrintLaterFlag : NoShowFlag;
  return std::string(bit == PrintLaterFlag ? "print-later" : "no-show") + ((s.flags & bit) ? " on" : " off");
}

// The book's fingerprint before steps that led to `after`.
BookFingerprint fingerprintBefore(BookFingerprint f, const std::vector<BookStep>& steps) {
  for (const BookStep& s : steps) {
    switch (s.kind) {
      case BookStep::Kind::Insert: f.entries -= 1; f.sum -= entryHash(s.entry); break;
      case BookStep::Kind::Remove: f.entries += 1; f.sum += entryHash(s.entry); break;
      case BookStep::Kind::Flags: f.sum += entryHash(s.entry) - entryHash(s.result()); break;
    }
  }
  return f;
}

std::string fileName(const std::filesystem::path& p) { return p.filename().string(); }

}  // namespace

bool Store::stepMade(const BookStep& step) {
  if (openChange_) {
    openChange_->steps_.push_back(step);
    return true;
  }
  return commitChange(stepName(*this, step), {step}, Origin::New);
}

void Store::takeBack(const std::vector<BookStep>& steps) {
  for (auto s = steps.rbegin(); s != steps.rend(); ++s) applyStep(s->inverse());
}

bool Store::commitChange(const std::string& what, const std::vector<BookStep>& steps, Origin origin,
                         bool undoable) {
  if (steps.empty()) return true;
  // A book built in memory rather than loaded (a test's) starts its journal
  // with its first change.
  if (journal_->path().empty()) {
    journal_->startAt(journalPath(), 0);
    log_->useFile(logPath());
  }
  platform::Clock& clock = toolkit_.clock();
  const platform::CivilDate day = clock.machineDate();
  const platform::TimeOfDay time = clock.timeOfDay();
  const JournalChange change{{day.year, day.month, day.day, time.hour, time.minute, time.second},
                             what, fingerprint(), steps};
  const platform::FileResult written = journal_->append(change, fingerprintBefore(fingerprint(), steps));
  if (!written.ok()) {
    const int n = platform::dosErrorFromErrno(written.error, true);
    const std::string name = fileName(journalPath());
    const std::string why = n == platform::basicerror::DiskFull          ? "Disk full"
                            : n == platform::basicerror::PermissionDenied ? name + " cannot be written"
                                                                          : "Error in file " + name;
    ui::ErrorBox(toolkit_, why + " (error" + records::NumberText(n) + ") - change not made");
    return false;
  }
  if (const platform::FileResult logged = log_->write(*this, change); !logged.ok())
    ui::ErrorBox(toolkit_, fileName(logPath()) + " cannot be written (error" +
                               records::NumberText(platform::dosErrorFromErrno(logged.error, true)) + ")");
  if (origin == Origin::New) {
    if (undoable) done_.push_back({what, steps});
    else done_.clear();
    undone_.clear();
  }
  markBookChanged();
  return true;
}

UndoResult Store::replayHistory(std::vector<DoneChange>& from, std::vector<DoneChange>& to, Origin origin) {
  if (from.empty()) return {};
  const DoneChange change = from.back();
  std::vector<BookStep> steps;
  if (origin == Origin::Undo) {
    for (auto s = change.steps.rbegin(); s != change.steps.rend(); ++s) steps.push_back(s->inverse());
  } else {
    steps = change.steps;
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (applyStep(steps[i])) continue;
    // The book is not as the change left it (it cannot be while every
    // change goes through here); nothing is done.
    takeBack({steps.begin(), steps.begin() + static_cast<long>(i)});
    return {};
  }
  if (!commitChange((origin == Origin::Undo ? "undo " : "redo ") + change.what, steps, origin)) {
    takeBack(steps);
    return {};
  }
  from.pop_back();
  to.push_back(change);
  return {true, change.what, steps.front().result()};
}

UndoResult Store::undo() { return replayHistory(done_, undone_, Origin::Undo); }
UndoResult Store::redo() { return replayHistory(undone_, done_, Origin::Redo); }

void Store::setJournalAside(const std::string& why) {
  const std::filesystem::path path = journalPath();
  const std::filesystem::path aside = officeDir_ / (run_.sampleMode ? "APPTS.JXS" : "APPTS.JNX");
  const bool kept = platform::renameFile(path, aside).ok();
  if (!journalReported_) {
    journalReported_ = true;
    ui::ErrorBox(toolkit_, fileName(path) + " " + why + ": " + (kept ? "kept as " + fileName(aside) : std::string("not used")));
  }
  journal_->startAt(path, 0);
}

void Store::replayJournal() {
  done_.clear();
  undone_.clear();
  log_->useFile(logPath());
  const std::filesystem::path path = journalPath();
  // The journal of a run that has the office open is that run's to apply.
  if (savedFilesOnly_) return;
  const platform::ReadResult read = platform::readWholeFile(path);
  // Missing: made with the first change.
  if ((!read.ok() && read.error == ENOENT) || (read.ok() && read.bytes.empty())) {
    journal_->startAt(path, 0);
    return;
  }
  // One that cannot be read is not replaced by the next change's journal.
  if (!read.ok()) {
    setJournalAside("cannot be read");
    return;
  }
  const JournalContents j = decodeJournal(read.bytes);
  const BookFingerprint loaded = fingerprint();
  // The changes not yet in the book: all of them, or those after the last
  // one the book already holds (a run ended between a save and the
  // journal's emptying).
  std::optional<std::size_t> first;
  if (j.header && j.base == loaded) first = 0;
  for (std::size_t k = j.changes.size(); !first && k > 0; --k)
    if (j.header && j.changes[k - 1].after == loaded) first = k;

  std::vector<BookStep> applied;
  bool fits = first.has_value();
  for (std::size_t k = first.value_or(j.changes.size()); fits && k < j.changes.size(); ++k)
    for (const BookStep& s : j.changes[k].steps) {
      if (!applyStep(s)) {
        fits = false;
        break;
      }
      applied.push_back(s);
    }
  if (!fits) {
    // Not this book's journal (or damaged inside): the book stays as its
    // file has it, and the journal is kept aside, never applied in part.
    takeBack(applied);
    markBookSaved();
    setJournalAside("does not fit the book");
    return;
  }
  if (j.cutEnd && !journalReported_) {
    journalReported_ = true;
    const std::size_t replayed = j.changes.size() - *first;
    ui::ErrorBox(toolkit_, fileName(path) + " ends in a cut change: " + std::to_string(replayed) +
                               (replayed == 1 ? " change" : " changes") + " taken from it");
  }
  journal_->startAt(path, j.wholeBytes);
}

BookChange::BookChange(Store& store, std::string what, bool undoable)
    : store_(store), what_(std::move(what)), undoable_(undoable), joined_(store.openChange_ != nullptr) {
  if (!joined_) store_.openChange_ = this;
}

BookChange::~BookChange() {
  if (joined_ || !open_) return;
  store_.openChange_ = nullptr;
  store_.takeBack(steps_);
}

bool BookChange::commit() {
  if (joined_ || !open_) return true;
  open_ = false;
  store_.openChange_ = nullptr;
  if (store_.commitChange(what_, steps_, Store::Origin::New, undoable_)) return true;
  store_.takeBack(steps_);
  return false;
}

}  // namespace book
