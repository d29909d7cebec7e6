#pragma once
// The appointment store: the whole appointment book and the reference tables
// (providers with their standard schedules, month calendars, services) held
// in memory for the run, the operations that keep the book in order, and
// loading and saving.
//
// Indexing is 1-based throughout, as the book file and the record files
// number their records: ApptTable[0], ProviderTable[0] and ServiceTable[0]
// exist but are never used.
//
// The book itself is private to the tables: screens and reports read it
// through entry() and the counts, and change it only through addAppt,
// deleteAppt and the flag operations. Invariants kept by every operation:
//   - entries 1 .. apptCount are in use, the last of them the terminator;
//     entries 1 .. apptCount - 1 are ordered by provider, date, startTime,
//     a group at one time standing newest first;
//   - provider p's entries are exactly firstAppt(p) .. lastAppt(p) when
//     lastAppt(p) > 0; otherwise firstAppt(p) is where its first entry would
//     go; the ranges of 1, 2, ... follow one another without gaps;
//   - entries of providers that are not loaded (numbers above
//     providerCount()) lie after the loaded ranges and are never changed.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dates/dates.h"
#include "platform/files.h"

namespace ui { class Toolkit; }
namespace records { class RecordFiles; }
namespace settings { struct RunState; }

namespace book {

using dates::Minutes;
using dates::PackedDate;

// ---------------------------------------------------------------------------
// The 23-byte appointment record (file record and table element alike).

using PackedName = std::array<std::uint8_t, 12>;

inline constexpr std::uint8_t NoShowFlag = 0x01;      // shown "N/S"
inline constexpr std::uint8_t PrintLaterFlag = 0x02;  // shown "P/L"

struct ApptEntry {
  static constexpr std::size_t Size = 23;
  using Bytes = std::array<std::uint8_t, Size>;

  std::uint8_t provider = 0;      // 1 .. 16, record number in the provider file
  PackedDate date{};
  std::int16_t startTime = 0;     // minutes after midnight
  std::uint8_t length = 0;        // minutes
  PackedName packedName{};
  std::int16_t clientRecord = 0;  // 0 for a not-available block
  std::uint8_t service1 = 0;      // 1-based row of ServiceTable, 0 = none
  std::uint8_t service2 = 0;
  std::uint8_t flags = 0;         // NoShowFlag | PrintLaterFlag

  bool noShow() const { return (flags & NoShowFlag) != 0; }
  bool printLater() const { return (flags & PrintLaterFlag) != 0; }
  // A not-available block: the unpacked name starts with "  NOT ".
  bool isBlock() const;

  // Little-endian layout: provider @0, date @1, startTime @3, length @5,
  // packedName @6, clientRecord @18, service1 @20, service2 @21, flags @22.
  Bytes toBytes() const;
  static ApptEntry fromBytes(const std::uint8_t* bytes);

  friend bool operator==(const ApptEntry&, const ApptEntry&) = default;
};

// ---------------------------------------------------------------------------
// Changes to the book.
struct BookStep {
  enum class Kind : std::uint8_t { Insert = 'I', Remove = 'R', Flags = 'F' };
  Kind kind = Kind::Insert;
  int index = 0;           // entry index acted at, 1-based
  ApptEntry entry;         // Insert: the entry put in; Remove: the one taken out; Flags: the entry before
  std::uint8_t flags = 0;  // Flags: the entry's flags afterwards

  // The step that takes this one back.
  BookStep inverse() const {
    switch (kind) {
      case Kind::Insert: return {Kind::Remove, index, entry, 0};
      case Kind::Remove: return {Kind::Insert, index, entry, 0};
      case Kind::Flags: break;
    }
    ApptEntry after = entry;
    after.flags = flags;
    return {Kind::Flags, index, after, entry.flags};
  }
  // The entry as the book holds it after the step (for a removal, the one removed).
  ApptEntry result() const {
    ApptEntry e = entry;
    if (kind == Kind::Flags) e.flags = flags;
    return e;
  }
  friend bool operator==(const BookStep&, const BookStep&) = default;
};

// What identifies a book's contents cheaply: its entry count and a sum of
// a hash of every entry, kept up to date by each step. The journal records
// it before and after its changes, so the next start knows whether the
// book file already holds them.
struct BookFingerprint {
  std::uint32_t entries = 0;
  std::uint64_t sum = 0;
  friend bool operator==(const BookFingerprint&, const BookFingerprint&) = default;
};

std::uint64_t entryHash(const ApptEntry& e);

// "  NOT AVAILA" + six blanks, packed: the name of every not-available block.
PackedName notAvailableName();
// A block of provider p on date at time for length minutes.
ApptEntry makeBlock(int provider, PackedDate date, Minutes time, int length);

// 12 characters of the last name + 6 of the first name, blank-padded and
// upper-cased, each as a 5-bit code (character - 64; below 64 and above "_"
// give 0, a blank), three codes to a big-endian 16-bit pair.
PackedName packName(std::string_view firstName, std::string_view lastName);
// "SMITH,JOHN" + blanks: 19 characters, the last name without its trailing
// blanks, a comma, the six characters of the first name.
std::string unpackName(const PackedName& packed);

// ---------------------------------------------------------------------------
// Reference tables.

struct ProviderEntry {
  std::string code;  // 4 characters as stored (field CODE)
  std::string name;  // first 15 characters of field NAME
  int firstAppt = 1;
  int lastAppt = 0;  // 0 = no entries
};

// Schedule s = 1 .. 5 (0 is all 0), time k = 0 .. 3: AM start, AM end,
// PM start, PM end in minutes; 0 = not set.
using ProviderSchedules = std::array<std::array<Minutes, 4>, 6>;

struct CalendarRow {
  int provider = 0;                  // 0 = no loaded provider has the code
  PackedDate month{};                // packed month (day 0)
  std::array<std::uint8_t, 32> dayCode{};  // 1 .. 31: 0 = off, 1 .. 5 = schedule
};

struct ServiceRow {
  std::string code;         // SERV_CODE, 3 characters
  std::string lengthText;   // LENGTH as stored, 3 characters
  std::string description;  // DESCRIPTON, 15 characters
};

struct WorkHours {
  Minutes amStart = 0, amEnd = 0, pmStart = 0, pmEnd = 0;
  bool contains(Minutes t) const { return (amStart <= t && t < amEnd) || (pmStart <= t && t < pmEnd); }
  friend bool operator==(const WorkHours&, const WorkHours&) = default;
};

struct DayRange {
  int dayFirst = 0;
  int dayLast = 0;  // 0 = no entry that day
};

struct LocateResult {
  int insertPos = 0;
  bool exactTimeMatch = false;
};

inline constexpr int ApptCapacity = 2800;   // ceiling of "Max appts"
inline constexpr int MaxServices = 255;     // one byte in the record

// ---------------------------------------------------------------------------
// The tables and the operations on them that touch no file or screen.

class BookTables {
 public:
  virtual ~BookTables() = default;
  // --- the book, read-only (changed by the operations further down) ---
  // Entries in use, the terminator included (0 before a book is loaded).
  int apptCount() const { return apptCount_; }
  // Changes not saved yet; saveBook clears it.
  bool apptsChanged() const { return apptsChanged_; }
  // Entries the table has room for, the terminator included.
  int tableEntries() const { return ApptTable.empty() ? 0 : static_cast<int>(ApptTable.size()) - 1; }
  int maxAppts = ApptCapacity;        // configured capacity of the last load

  // --- reference tables ---
  std::vector<ProviderEntry> ProviderTable;        // index 0 unused
  std::vector<ProviderSchedules> ProviderHours;    // index 0 unused
  std::vector<CalendarRow> CalendarTable;          // 0-based rows
  std::vector<ServiceRow> ServiceTable;            // index 0 unused

  int providerCount() const { return ProviderTable.empty() ? 0 : static_cast<int>(ProviderTable.size()) - 1; }
  int serviceCount() const { return ServiceTable.empty() ? 0 : static_cast<int>(ServiceTable.size()) - 1; }
  int calendarCount() const { return static_cast<int>(CalendarTable.size()); }
  // Appointments and blocks in the book (the terminator not counted).
  int apptsInBook() const { return apptCount_ > 0 ? apptCount_ - 1 : 0; }
  // "Appts full": a new entry may be added only while apptCount < maxAppts - 1.
  bool apptsFull() const { return apptsRoom() == 0; }
  // How many more entries may be added before the book is full.
  int apptsRoom() const { return apptCount_ >= maxAppts - 1 ? 0 : maxAppts - 1 - apptCount_; }

  // Entry i of the book, 1 .. apptCount() (the last is the terminator).
  const ApptEntry& entry(int i) const { return ApptTable[static_cast<std::size_t>(i)]; }
  const ProviderEntry& providerEntry(int p) const { return ProviderTable[static_cast<std::size_t>(p)]; }

  // A book with room for `entries` entries holding only the terminator, and
  // every loaded provider without entries (a new office, a test's book).
  void createEmptyBook(int entries);
  // The provider ranges computed from the book (entries 1 .. apptCount).
  void computeProviderRanges();

  WorkHours computeWorkHours(int provider, PackedDate date) const;
  DayRange computeDayRange(int provider, PackedDate date) const;
  // Where an entry of the provider at date and time stands or would go:
  // before the first entry at that time (or, with matchClient in a group,
  // at that client's entry); exactTimeMatch when an entry starts then.
  LocateResult locateAppt(int provider, PackedDate date, Minutes time, bool matchClient = false,
                          int client = 0) const;

  // --- changing the book: each keeps the order and the provider ranges,
  // marks the book changed and is one step (stepMade) ---
  // Inserts the entry at its sorted place (a group at one time stands newest
  // first). Returns its index, or 0 and changes nothing when the table has
  // no room or the provider is not loaded (callers test apptsFull() first).
  int addAppt(const ApptEntry& entry);
  // Removes the first entry of that client at that time of the provider's
  // day. Returns false (and changes nothing) when there is none.
  bool deleteAppt(int provider, PackedDate date, Minutes time, int client);
  // Sets or clears flag bits (NoShowFlag, PrintLaterFlag) of entry i, or
  // flips them. The order is not affected. False when the change was
  // refused (stepMade) or i is no entry.
  bool setApptFlags(int i, std::uint8_t flags, bool on);
  bool flipApptFlags(int i, std::uint8_t flags);
  // Applies a step exactly as it says, when it fits the book: an insert at
  // a place that keeps the order and the ranges (or a group's order as it
  // was), a removal or flag change of the very entry it names. False, and
  // nothing changed, otherwise. Replay and undo use it; it is no new step.
  bool applyStep(const BookStep& step);
  // What the book holds, as the journal records it.
  BookFingerprint fingerprint() const { return {static_cast<std::uint32_t>(apptCount_), hashSum_}; }
  // The book holds changes to save (a save that failed leaves it so too).
  void markBookChanged() { apptsChanged_ = true; }
  // The book is what its file holds: after a save, or for a book built in
  // memory to stand for a loaded one.
  void markBookSaved() { apptsChanged_ = false; }

  // Drops every table (before maintenance and the time-analysis program).
  void clearTables();

  // The serialised book: apptCount records from entry 1.
  std::string bookBytes() const;

  // Takes the bytes of a book file as the whole book (whole records only)
  // and computes the provider ranges; the table gets at least maxAppts
  // entries, more when the file holds more (up to ApptCapacity entries and
  // the terminator).
  // A book without a terminator (an empty file, or a last record of a
  // loaded provider) gets an all-zero one, so no entry is taken for it.
  // Refused, leaving the tables unchanged: more than ApptCapacity entries,
  // or entries out of order (provider 0, or not by provider, date, time).
  enum class BookCheck { Ok, TooLarge, OutOfOrder };
  BookCheck loadBookBytes(std::string_view bytes, int maxAppts);

  // Reference records as read from their files, each the record's field
  // texts in schema order (field 1 first), full width.
  // Provider records in record-number order; those past maxProviders are
  // not loaded. Leaves every provider without entries (ranges come with
  // the book).
  void setProviders(const std::vector<std::vector<std::string>>& records, int maxProviders);
  // One calendar record (not marked deleted); providers must be set first.
  void addCalendar(const std::vector<std::string>& fields);
  // Service records in index order; those past MaxServices are not loaded.
  void setServices(const std::vector<std::vector<std::string>>& records);

 protected:
  // Every change the operations above make, right after it is made in the
  // tables. False takes it back (the operation then reports a refusal):
  // the store refuses a change it cannot journal.
  virtual bool stepMade(const BookStep&) { return true; }

 private:
  ApptEntry& slot(int i) { return ApptTable[static_cast<std::size_t>(i)]; }
  // Applies the step and offers it to stepMade; a refused step is undone.
  bool makeStep(const BookStep& step);
  // Opens a zeroed entry at pos for the provider, the ranges moved.
  void openSlotAt(int provider, int pos);
  // Closes entry pos of the provider, the ranges moved.
  void closeSlotAt(int provider, int pos);
  void rehash();
  // A fresh table of `entries` entries (plus the unused entry 0), all zero,
  // holding no entries (apptCount 0).
  void createApptTable(int entries);
  // Where a new entry of the provider at date and time goes (before any
  // entry of the same time); 0 when the table has no room left or the
  // provider is not loaded.
  int insertApptSlot(int provider, PackedDate date, Minutes time);

  std::vector<ApptEntry> ApptTable;   // index 0 unused; size = table entries + 1
  int apptCount_ = 0;
  bool apptsChanged_ = false;
  std::uint64_t hashSum_ = 0;         // entryHash of entries 1 .. apptCount
};

// ---------------------------------------------------------------------------
// The store of a run: the tables plus loading and saving through the record
// files, the toolkit's boxes and the office directory.

// Idle-save period of the day screen: 90 seconds.
inline constexpr double IdleSaveSeconds = 90.0;
inline constexpr const char* IdleSaveTimerName = "idle save";

class Journal;
class ChangeLog;
class BookChange;

// What an undo or redo did: the change it took back or made again and
// where (the first entry it acted on), for the day screen to move there.
struct UndoResult {
  bool done = false;
  std::string what;  // the change's name: "booking", "delete", ...
  ApptEntry at;
};

class Store : public BookTables {
 public:
  // officeDir: the directory holding APPTS.SCH (the record files are
  // found by the record-file layer). The store keeps references to the
  // toolkit and the run state for its whole life.
  Store(ui::Toolkit& toolkit, settings::RunState& run, std::filesystem::path officeDir);
  ~Store() override;

  // Builds every table from the provider, calendar and service files and
  // the book. maxAppts is the configured "Max appts" (values above 2800 are
  // lowered to it). False after a failure already shown (the caller ends
  // the run: nothing has been written, and a book that could not be read is
  // never overwritten, as the tables stay empty).
  bool loadTables(records::RecordFiles& files, int maxAppts);
  // The book as last saved, for a run that only reads beside another run
  // holding the office: its journal is neither applied nor touched.
  void readSavedFilesOnly() { savedFilesOnly_ = true; }

  // The reference files as loading reads them: each call fills rows with
  // the field texts of every record to load (providers in record-number
  // order, calendars not marked deleted, services in index order) and
  // fileRecords with the file's record count, and returns true, or false
  // after a failure already shown. The file is closed again before it
  // returns.
  enum class ReferenceFile { Provider, Calendar, Services };
  struct ReferenceRecords {
    // Records in the file, deleted ones included: only a file without any
    // sends the user to maintenance (a calendar file of deleted records
    // loads no calendar, which the appointment screens then say).
    double fileRecords = 0;
    std::vector<std::vector<std::string>> rows;
  };
  using ReferenceReader = std::function<bool(ReferenceFile, ReferenceRecords& records)>;
  // loadTables over any reader (the record files, or a test's rows).
  bool loadTablesFrom(const ReferenceReader& read, int maxAppts);

  // Writes the whole book (APPTS.SCS in sample mode, else APPTS.SCH keeping
  // the previous one as APPTS.BAK), crash-safe. On a failure the message is
  // shown and the run goes on with apptsChanged still set. Returns success.
  bool saveBook();
  bool saveBookIfChanged();

  // Before maintenance and the time-analysis program: unsaved changes are
  // saved first, then every table is dropped; loadTables rebuilds them.
  // When the save fails nothing is dropped and the result is false: the
  // caller must not load again, which would lose the changes.
  bool releaseTables();

  // The day screen's idle save: (re)starts the 90 seconds after which
  // saveBookIfChanged runs (and the timer restarts); stopIdleSave ends it.
  void armIdleSave();
  void stopIdleSave();

  // "Yes" to the missing-reference-data question: runs the maintenance
  // screen; true when the user left the program from there, which ends the
  // load. Installed by the program; without it, "Yes" ends the load as a
  // maintenance exit does.
  std::function<bool()> runMaintenance;

  const std::filesystem::path& officeDir() const { return officeDir_; }
  // The book file of this mode (APPTS.SCS in sample mode, else APPTS.SCH).
  std::filesystem::path bookPath() const;
  // The previous book (APPTS.BKS in sample mode, else APPTS.BAK).
  std::filesystem::path backupPath() const;
  // The journal (APPTS.JNL, APPTS.JNS in sample mode) and the change log
  // (APPTS.LOG, APPTS.LGS).
  std::filesystem::path journalPath() const;
  std::filesystem::path logPath() const;

  // --- changes (book_changes.cpp) ---
  // Every operation that changes the book is journaled (flushed to the
  // disk) before it returns; one the journal cannot take is not made, the
  // message says why, and the operation reports a refusal. Several
  // operations are one change inside a BookChange.
  //
  // Undo takes back the last change of this run not taken back yet, back
  // to the start of the run; redo makes the last undone one again (a new
  // change forgets what redo had). Both are changes of their own, journaled
  // and logged. Nothing is done (done false) when there is nothing to take
  // back or make again, or when the journal refuses.
  UndoResult undo();
  UndoResult redo();
  bool canUndo() const { return !done_.empty(); }
  bool canRedo() const { return !undone_.empty(); }

  // Runs before every call that changes the book file or the journal
  // (tests stop the run there); empty in a normal run.
  platform::FileCallHook fileCallHook;

 protected:
  bool stepMade(const BookStep& step) override;

 private:
  friend class BookChange;
  struct DoneChange {
    std::string what;
    std::vector<BookStep> steps;
  };
  // Journals and logs a change already made in the tables; on a refusal
  // says why (the caller takes the steps back). undoable: it joins the undo history
  // (a change that cannot be taken back, such as Delete old with its
  // archive, ends the history instead).
  enum class Origin { New, Undo, Redo };
  bool commitChange(const std::string& what, const std::vector<BookStep>& steps, Origin origin, bool undoable = true);
  void takeBack(const std::vector<BookStep>& steps);
  UndoResult replayHistory(std::vector<DoneChange>& from, std::vector<DoneChange>& to, Origin origin);
  // After the book is loaded: the journal's changes applied over it.
  void replayJournal();
  // A journal that cannot be used is renamed APPTS.JNX (never applied in
  // part, never replaced by a new one) and the start says why, once.
  void setJournalAside(const std::string& why);

  ui::Toolkit& toolkit_;
  settings::RunState& run_;
  std::filesystem::path officeDir_;
  bool partialBookReported_ = false;  // a cut book is said once a run
  bool journalReported_ = false;      // so is a cut or foreign journal
  bool savedFilesOnly_ = false;       // another run owns the journal
  std::unique_ptr<Journal> journal_;
  std::unique_ptr<ChangeLog> log_;
  BookChange* openChange_ = nullptr;
  std::vector<DoneChange> done_;    // undo takes the last
  std::vector<DoneChange> undone_;  // redo takes the last
};

// Several operations on the book as one change: one journal entry, one
// line each in the log, one undo. Made like this:
//
//   book::BookChange change(store, "series");
//   store.addAppt(first);            // each operation as usual; the screen
//   store.addAppt(second);           // shows nothing before commit
//   if (!change.commit()) return;    // refused: the book is as before, the
//                                    // message has been shown
//
// An operation refused inside it (no room) leaves the others standing.
// Leaving the scope without commit() takes every step back. A BookChange
// opened inside another one joins it.
class BookChange {
 public:
  // what: the change's name in the log and in undo's message (lower case,
  // a few words). undoable false: a change undo must not take back (it
  // went with files of its own, as Delete old's archive); it ends the
  // undo history.
  BookChange(Store& store, std::string what, bool undoable = true);
  ~BookChange();
  BookChange(const BookChange&) = delete;
  BookChange& operator=(const BookChange&) = delete;
  // Journals the steps made since it opened. False: refused, every step
  // taken back and the reason shown.
  bool commit();

 private:
  friend class Store;
  Store& store_;
  std::string what_;
  bool undoable_;
  bool joined_;  // opened inside another change, which takes its steps
  bool open_ = true;
  std::vector<BookStep> steps_;
};

}  // namespace book
