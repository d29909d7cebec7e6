#pragma once
// APPTS.LOG (APPTS.LGS in sample mode): one plain line for every step of
// every change to the book, appended and never rewritten, for reading with
// less or any text viewer: when (the machine's local time), what was done,
// provider, date, time, client, services, length, and for a flag change
// the flags before. Lines are written as the changes are made and flushed
// to the disk with each save of the book (the journal, not the log, is
// what a crash recovers from).
#include <filesystem>
#include <string>

#include "book/store/journal.h"
#include "platform/append_file.h"

namespace book {

// The line of one step of a change, without its line end.
std::string changeLogLine(const BookTables& tables, const LocalTime& when, const std::string& what,
                          const BookStep& step);

class ChangeLog {
 public:
  void useFile(std::filesystem::path path);
  // Appends the lines of a change. A log that cannot be written does not
  // stop the change (the journal holds it): the first failure of a run is
  // returned, later ones are not.
  platform::FileResult write(const BookTables& tables, const JournalChange& change);
  platform::FileResult flush() { return file_.flush(); }

 private:
  std::filesystem::path path_;
  platform::AppendFile file_;
  bool failed_ = false;
};

}  // namespace book
