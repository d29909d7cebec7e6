#pragma once
// The test office for the journal's tests: two providers working on
// 08/08/88, one service, a book file, and stores that load it as a start does.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "book/store/store.h"
#include "support/appt_builder.h"
#include "support/test_book.h"

namespace rixtest {

inline std::vector<book::ApptEntry> entriesOf(const book::BookTables& t) {
  std::vector<book::ApptEntry> out;
  for (int i = 1; i <= t.apptCount(); ++i) out.push_back(t.entry(i));
  return out;
}

struct JournalOffice : TestBook {
  using File = book::Store::ReferenceFile;

  JournalOffice() {
    for (const char* code : {"AB  ", "CD  "}) {
      std::vector<std::string> p{code, std::string("Dr. ") + code + " Jones         ", "(555)555-1212", "GENERAL  "};
      for (int i = 0; i < 20; ++i) p.push_back(i % 4 == 0 ? "08:00a" : i % 4 == 1 ? "12:00p" : i % 4 == 2 ? "01:00p" : "05:00p");
      reference[File::Provider].push_back(p);
      std::vector<std::string> c{code, "8808"};
      c.resize(33, "1");
      reference[File::Calendar].push_back(c);
    }
    reference[File::Services] = {{"OV ", "Office visit   ", " 30", "99213"}};
  }

  // A start: loads the reference rows, the book file and the journal.
  bool load(book::Store& s) {
    return s.loadTablesFrom(
        [this](File f, book::Store::ReferenceRecords& got) {
          got.rows = reference[f];
          got.fileRecords = static_cast<double>(reference[f].size());
          return true;
        },
        2800);
  }
  // The book the next start of the office has.
  std::vector<book::ApptEntry> restart() {
    book::Store next{tk, run, office.dir};
    EXPECT_TRUE(load(next));
    return entriesOf(next);
  }

  std::map<File, std::vector<std::vector<std::string>>> reference;  // the rows each reference file gives
};

}  // namespace rixtest
