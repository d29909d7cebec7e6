#pragma once
// One record file of the office and its index, as the screens use them:
// open and close the pair, read records by number, find them by key, walk
// them in key order or in record order, and save them with their index
// entry. Every failure is shown on the record-file error screen here; the
// caller learns from the result what happened and shows nothing more.
//
// A save changes the data file and the index together: a record and its
// entry are both changed or both as they were, also when the disk is full or
// the office cannot be written. A run cut short in the middle of a save is
// mended when the pair is next opened (the index is rebuilt from the file).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/record.h"

namespace records {

class RecordFiles;

enum class Outcome {
  Done,
  Missing,    // find: no entry with that key (the index stands before the next greater one)
  End,        // a move past either end of the index
  Duplicate,  // save: another record holds the key of a unique index; nothing written
  Failed,     // shown on the error screen
};

struct Step {
  Outcome outcome = Outcome::Failed;
  Record record;  // when Done
  explicit operator bool() const { return outcome == Outcome::Done; }
};

struct SaveResult {
  Outcome outcome = Outcome::Failed;
  std::string oldKey;  // the key the index held for the record ("" for a new one)
  std::string newKey;
  explicit operator bool() const { return outcome == Outcome::Done; }
  bool keyMoved() const { return outcome == Outcome::Done && oldKey != newKey; }
};

enum class Move { First = -2, Previous = -1, Next = 1, Last = 2 };

class RecordFile {
 public:
  // baseName: CLIENTS, PROVIDER, SERVICES, CALENDAR, EXPORT, an archive's
  // name, or a side file's.
  RecordFile(RecordFiles& files, std::string baseName);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // The index (made or rebuilt when missing, damaged or stale), then the
  // data file (made when missing, re-shaped when of an older layout). False
  // when either failed; nothing is then open.
  bool open();
  // The data file alone, for kinds without an index and for record-order work.
  bool openData();
  // Both closed; false when closing failed (shown). Nothing is open after.
  bool close();
  bool isOpen() const { return data_ != 0; }
  bool hasIndex() const { return index_ != 0; }

  const std::string& baseName() const { return baseName_; }
  std::string fileName() const;   // as shown: CLIENTS.DBF, or CLIENTS.DBS with the sample set
  double count() const;
  int recordLength() const;
  int fieldCount() const { return fields_ ? static_cast<int>(fields_->size()) : 0; }
  const FieldList& fields() const;
  // Field n (1-based) of the file; nullptr when it has no such field.
  const FieldSpec* spec(int n) const { return RecordView(fields_.get(), {}, 0).spec(n); }

  // A new record of blanks (number 0) for add().
  Record blank() const;
  // The index key of a record, as the kind's key expression makes it.
  std::string keyOf(const RecordView& record) const;
  std::string keyOf(const Record& record) const { return keyOf(record.view()); }

  // Record n (1 ... count). Quiet: a failure is not shown, for a reader
  // that passes over what it cannot read.
  enum class Report { Shown, Quiet };
  Step read(double n, Report report = Report::Shown);
  // Record n as a view that copies nothing, lasting until the next read,
  // view, walk or close of this file: for a reader that takes a few fields
  // of many records in any order and keeps none. Empty (number 0) on a
  // failure, which is shown unless Quiet.
  RecordView view(double n, Report report = Report::Shown);
  // A hint that record n is viewed soon; a reader that knows its next
  // records names them a few ahead, and waits for memory once, not per record.
  // A reader that reads no field after `lastField` says so (0: any field).
  void prefetch(double n, int lastField = 0);
  // The views taken so far end, and the memory they held goes back: a
  // reader that viewed much of a large file (a walk of every folder) calls
  // it when done, so the program does not go on holding the file.
  void letGoOfViews();
  // The records from `first` to `last` in record order, each as a view that
  // lasts until visit returns; visit returns false to stop. False when a
  // read failed (shown).
  bool forEach(double first, double last, const std::function<bool(const RecordView&)>& visit);

  // The record numbers of every entry in key order, each checked against
  // the file's records. False when the walk failed (shown).
  bool numbersInKeyOrder(std::vector<double>& numbers);
  // Every record in key order, each as a view that lasts until visit
  // returns; visit returns false to stop. False when the walk or a read
  // failed (shown). The pages viewed stay mapped for the next walk until
  // letGoOfViews. A visit that reads no field after `lastField` says so
  // (0: any field), and less of each record is fetched ahead.
  bool forEachInKeyOrder(const std::function<bool(const RecordView&)>& visit, int lastField = 0);

  // The first record whose key begins with `key`: Done or Missing.
  Step find(std::string_view key);
  Step move(Move how);
  // Puts the index on this record's own entry, as a find of it would,
  // stepping past equal keys of lower record numbers, so the next move goes
  // on from it. False when the record has no entry.
  bool placeOn(const RecordView& record);
  bool placeOn(const Record& record) { return placeOn(record.view()); }

  // The box of a find that found nothing, for the screens that show one.
  void showNotFound();
  // The box of a move past the end, for the screens that show one.
  void showEnd();

  // Appends a record as a new one (its number is set) with its entry.
  SaveResult add(Record& record);
  // Writes a record over the one of its number; the entry moves from the
  // key of the record as it was stored to its new key. A missing old entry
  // (a damaged index) does not keep the record out of the index.
  SaveResult save(const Record& record);
  // The same, for a caller that has just read the stored record.
  SaveResult save(const Record& record, const RecordView& stored);
  // A record of this file from a view of it (a copy it owns).
  Record copyOf(const RecordView& view) const { return Record(fields_, std::string(view.raw()), view.number()); }

 private:
  friend class RecordFiles;  // the end of a run closes every handle at once
  bool attach();
  void fail(int status, bool index);
  Step stepTo(int rc, double number);
  std::size_t bytesThrough(int lastField) const;

  RecordFiles& files_;
  std::string baseName_;
  int data_ = 0;
  int index_ = 0;
  std::shared_ptr<const FieldList> fields_;
  struct Key;
  std::unique_ptr<Key> key_;
};

}  // namespace records
