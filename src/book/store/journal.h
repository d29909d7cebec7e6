#pragma once
// APPTS.JNL (APPTS.JNS in sample mode): every change to the book since its
// last save, appended and flushed to the disk before the screen shows the
// change, so a killed run loses nothing it had shown. The next start
// applies the changes again over the book it loads; each save of the book
// empties the journal again.
//
// Layout (integers little-endian; the README has the same table):
//   header, 24 bytes: "RIXJNL", version 1, 0, the book's fingerprint when
//     the journal was started (entry count u32, hash sum u64), CRC-32 of
//     the 20 bytes before it.
//   then one record per change: body length u32, body, CRC-32 of the body.
//   body: 'C'; local time (year u16, month, day, hour, minute, second u8);
//     what was done (length u8, text); the book's fingerprint after the
//     change (u32, u64); step count u16; per step: kind 'I' insert,
//     'R' remove or 'F' flags (u8), entry index u16, the 23-byte entry,
//     the new flags u8.
// A record that is cut or fails its CRC ends the journal: what follows it
// is not read.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "book/store/store.h"
#include "platform/append_file.h"
#include "platform/files.h"

namespace book {

struct LocalTime {
  int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

struct JournalChange {
  LocalTime when;
  std::string what;  // "booking", "delete", "undo booking", ... (at most 255 bytes)
  BookFingerprint after;
  std::vector<BookStep> steps;
};

inline constexpr std::size_t JournalHeaderSize = 24;

std::string encodeJournalHeader(BookFingerprint base);
std::string encodeJournalChange(const JournalChange& change);

struct JournalContents {
  bool header = false;         // a whole, valid header
  BookFingerprint base;
  std::vector<JournalChange> changes;
  std::uint64_t wholeBytes = 0;  // header and whole records
  bool cutEnd = false;           // bytes after them that are no whole record
};
JournalContents decodeJournal(std::string_view bytes);

// The journal file of a run. Every call that changes the file goes through
// hook first (tests stop the writer there).
class Journal {
 public:
  explicit Journal(platform::FileCallHook& hook) : hook_(hook) {}

  // Appends go to path, after its first `wholeBytes` bytes (0: the file is
  // missing or unusable, and is made anew with the first change).
  void startAt(std::filesystem::path path, std::uint64_t wholeBytes);
  // One change, flushed to the disk: one write and one flush once the
  // journal exists. base is the book's fingerprint before the change, for a
  // journal made anew.
  platform::FileResult append(const JournalChange& change, BookFingerprint base);
  // After a save: the journal holds no change, only the saved book's
  // fingerprint. Whole after a crash at any moment.
  platform::FileResult reset(BookFingerprint base);
  const std::filesystem::path& path() const { return path_; }

 private:
  platform::FileCallHook& hook_;
  std::filesystem::path path_;
  std::uint64_t wholeBytes_ = 0;
  platform::AppendFile file_;
};

}  // namespace book
