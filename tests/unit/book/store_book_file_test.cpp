// Book files as they come from disk: whole records only, a terminator made
// good where it is missing, damaged books refused before anything is shown
// or written.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "book/store/store.h"
#include "support/appt_builder.h"

namespace {

using rixtest::appt;
using book::ApptEntry;
using book::BookTables;
using Check = BookTables::BookCheck;

// Writes the entries in the order given, 23 bytes each, without sorting or adding a terminator,
// which lets the cases build books that are out of order or lack their end.
std::string bytesOf(const std::vector<ApptEntry>& entries) {
  std::string out;
  for (const ApptEntry& e : entries) {
    ApptEntry::Bytes b = e.toBytes();
    out.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return out;
}

// Provider numbers start at 1, so each table has one element more than there are providers and
// element 0 is not a provider. The tables must be there before a book is loaded, as loading fills
// in the providers' ranges.
BookTables withProviders(int n) {
  BookTables t;
  t.ProviderTable.assign(static_cast<std::size_t>(n) + 1, book::ProviderEntry{});
  t.ProviderHours.assign(static_cast<std::size_t>(n) + 1, book::ProviderSchedules{});
  return t;
}

const book::PackedDate D = rixtest::mdy(8, 8, 1988);

TEST(BookFile, LoadsWholeRecordsAndMakesGoodAMissingTerminator) {
  const ApptEntry term{};
  std::vector<ApptEntry> full(2800, appt().on(D).at(540));
  std::vector<ApptEntry> fullWithTerminator = full;
  fullWithTerminator.push_back(term);
  struct Case {
    const char* what;
    std::string bytes;
    // The terminator is counted too: an empty book has 1, and 2800 entries give 2801.
    int apptCount;
    // First and last entry of each provider, counted from 1. A provider without entries has last 0
    // and a first that points to where its entries would stand: "1-1 2-0" is one entry for
    // provider 1 and none for provider 2.
    std::string ranges;  // provider 1, 2
  };
  const Case cases[] = {
      {"terminator alone (23 bytes)", bytesOf({term}), 1, "1-0 1-0"},
      {"length not a multiple of 23",
       bytesOf({appt().on(D).at(540), appt().provider(2).on(D).at(540), term}) + "\x01\x02\x03", 3, "1-1 2-2"},
      {"empty file: a terminator is added", "", 1, "1-0 1-0"},
      {"a few stray bytes only", "\x05\x05", 1, "1-0 1-0"},
      {"last record is a real entry: kept, terminator added",
       bytesOf({appt().on(D).at(540), appt().provider(2).on(D).at(600)}), 3, "1-1 2-2"},
      {"terminator of another provider number",
       bytesOf({appt().on(D).at(540), appt().provider(9).on(book::PackedDate{}).at(0)}), 2, "1-1 2-0"},
      {"entries of a provider not loaded stay after",
       bytesOf({appt().on(D).at(540), appt().provider(5).on(D).at(540), term}), 3, "1-1 2-0"},
      {"2800 entries and the terminator", bytesOf(fullWithTerminator), 2801, "1-2800 2801-0"},
      {"2800 real entries: terminator added", bytesOf(full), 2801, "1-2800 2801-0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BookTables t = withProviders(2);
    ASSERT_EQ(t.loadBookBytes(c.bytes, 2800), Check::Ok);
    EXPECT_EQ(t.apptCount(), c.apptCount);
    EXPECT_EQ(std::to_string(t.providerEntry(1).firstAppt) + "-" + std::to_string(t.providerEntry(1).lastAppt) + " " +
                  std::to_string(t.providerEntry(2).firstAppt) + "-" + std::to_string(t.providerEntry(2).lastAppt),
              c.ranges);
    // Adding a missing terminator does not count as a change to the book.
    EXPECT_FALSE(t.apptsChanged());
    // What was read is what is written back (plus the terminator where it was missing).
    const std::string whole = c.bytes.substr(0, c.bytes.size() / 23 * 23);
    EXPECT_EQ(t.bookBytes().substr(0, whole.size()), whole);
  }
}

TEST(BookFile, RefusesDamagedBooksAndLeavesTheTablesAlone) {
  const ApptEntry term{};
  struct Case {
    const char* what;
    std::string bytes;
    Check want;
  };
  // These are 2801 real entries with no terminator.
  std::vector<ApptEntry> full(2801, appt().on(D).at(540));
  std::vector<ApptEntry> over(2802, appt().on(D).at(540));
  // Replacing the last of 2802 records leaves 2801 entries and a proper terminator, one entry over
  // the limit of 2800.
  over.back() = term;
  const Case cases[] = {
      {"providers out of order", bytesOf({appt().provider(2).on(D).at(540), appt().on(D).at(540), term}),
       Check::OutOfOrder},
      {"dates out of order", bytesOf({appt().on(rixtest::mdy(8, 9, 1988)).at(540), appt().on(D).at(540), term}),
       Check::OutOfOrder},
      {"times out of order", bytesOf({appt().on(D).at(600), appt().on(D).at(540), term}), Check::OutOfOrder},
      {"an entry of provider 0 before the end", bytesOf({appt().provider(0).on(D).at(540), appt().on(D).at(540), term}),
       Check::OutOfOrder},
      {"a real last entry out of order", bytesOf({appt().provider(2).on(D).at(540), appt().on(D).at(540)}),
       Check::OutOfOrder},
      {"2801 entries and the terminator", bytesOf(over), Check::TooLarge},
      {"2801 real entries", bytesOf(full), Check::TooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BookTables t = withProviders(2);
    // A good book with one entry at 700 goes in first, so that a refused load which had already
    // touched the tables would show below.
    ASSERT_EQ(t.loadBookBytes(bytesOf({appt().on(D).at(700), term}), 2800), Check::Ok);
    EXPECT_EQ(t.loadBookBytes(c.bytes, 2800), c.want);
    EXPECT_EQ(t.apptCount(), 2);
    EXPECT_EQ(t.entry(1).startTime, 700);
  }
}

TEST(BookFile, LargerThanMaxApptsIsLoadedWholeAndFull) {
  std::vector<ApptEntry> entries;
  // Fifty entries for each of three providers, with times rising throughout, keep the book in
  // order; provider 3 has entries 101 to 150.
  for (int i = 0; i < 150; ++i) entries.push_back(appt().provider(1 + i / 50).on(D).at(480 + i));
  entries.push_back(ApptEntry{});
  BookTables t = withProviders(3);
  // 150 entries load although the capacity given is 100, so passing the capacity does not make a
  // book TooLarge; it only counts as full.
  ASSERT_EQ(t.loadBookBytes(bytesOf(entries), 100), Check::Ok);
  EXPECT_EQ(t.apptCount(), 151);
  EXPECT_EQ(t.maxAppts, 100);
  EXPECT_TRUE(t.apptsFull());
  EXPECT_EQ(t.providerEntry(3).lastAppt, 150);
  // Deleting makes room only once the book is under the configured capacity again.
  ASSERT_TRUE(t.deleteAppt(1, D, 480, 1));
  EXPECT_TRUE(t.apptsFull());
  // 149 entries and the terminator are left, still well over the capacity of 100.
  EXPECT_EQ(t.bookBytes().size(), 150u * 23);
}

TEST(BookFile, RandomBytesNeverCrashAndLoadOnlyInOrder) {
  std::mt19937 rng(7);
  for (int round = 0; round < 2000; ++round) {
    // Up to 400 bytes make at most 17 whole records, often with a partial one at the end.
    std::string bytes(static_cast<std::size_t>(std::uniform_int_distribution<int>(0, 400)(rng)), '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xFF);
    // Small provider numbers, so that some random books are in order.
    for (std::size_t i = 0; i < bytes.size(); i += 23) bytes[i] = static_cast<char>(rng() % 3);
    BookTables t = withProviders(2);
    if (t.loadBookBytes(bytes, 2800) != Check::Ok) continue;
    // The terminator is at index apptCount and stays out of the loop, since its provider may be 0.
    for (int i = 2; i < t.apptCount(); ++i) {
      ASSERT_GE(t.entry(i).provider, t.entry(i - 1).provider);
      ASSERT_GE(t.entry(i).provider, 1);
    }
  }
}

}  // namespace
