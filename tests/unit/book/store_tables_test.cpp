// The appointment record, name packing and the operations that keep the
// book in order, checked without files or screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "book/store/store.h"
#include "support/appt_builder.h"

namespace {

using rixtest::appt;
using book::ApptEntry;
using book::BookTables;
using book::PackedDate;

PackedDate day(int month, int d, int year = 1988) { return dates::makeDate(year, month, d); }

// Tables of `providers` providers over the given entries (already in order),
// terminator appended, ranges computed as loading does.
BookTables tablesWith(int providers, const std::vector<ApptEntry>& entries, int maxAppts = 2800) {
  // The provider tables must be sized before the book is taken in, since the ranges are worked out
  // for the providers present. The entries must already be in order by provider, date and time, or
  // the load check reports a failure.
  BookTables t;
  t.maxAppts = maxAppts;
  // Providers are numbered from 1, so one element more is needed and index 0 stays unused.
  t.ProviderTable.assign(static_cast<std::size_t>(providers) + 1, book::ProviderEntry{});
  t.ProviderHours.assign(static_cast<std::size_t>(providers) + 1, book::ProviderSchedules{});
  // Taken in as a book file is, terminator last.
  std::string bytes;
  for (const ApptEntry& e : entries) {
    const ApptEntry::Bytes b = e.toBytes();
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  // A record of zeros is the terminator; it counts in apptCount() but is no appointment.
  bytes.append(ApptEntry::Size, '\0');
  EXPECT_EQ(t.loadBookBytes(bytes, maxAppts), BookTables::BookCheck::Ok);
  return t;
}

// Writes all ranges as one text, "first-last" for each provider, so a single comparison covers
// them. A last of 0 marks a provider without entries: "1-2 3-0 3-3" says that provider 2 has none
// and that its place would be position 3.
std::string ranges(const BookTables& t) {
  std::string out;
  for (int p = 1; p <= t.providerCount(); ++p)
    out += (p > 1 ? " " : "") + std::to_string(t.providerEntry(p).firstAppt) + "-" +
           std::to_string(t.providerEntry(p).lastAppt);
  return out;
}

// --- the record ------------------------------------------------------------

TEST(ApptEntryBytes, FieldsSitAtTheirOffsetsLittleEndian) {
  // Every field gets a value whose bytes can be told apart, so a wrong offset or byte order shows.
  // The sizes add up to 1 + 2 + 2 + 1 + 12 + 2 + 1 + 1 + 1 = 23 bytes.
  ApptEntry e;
  e.provider = 7;
  e.date = PackedDate{0x1108};
  e.startTime = 0x021C;  // 540
  e.length = 45;
  // The name's bytes are copied in their own order; only the two-byte numbers are turned low byte
  // first.
  for (std::size_t i = 0; i < 12; ++i) e.packedName[i] = static_cast<std::uint8_t>(0xA0 + i);
  e.clientRecord = -2;  // 0xFFFE
  e.service1 = 3;
  e.service2 = 255;
  e.flags = book::NoShowFlag | book::PrintLaterFlag;
  const ApptEntry::Bytes b = e.toBytes();
  // Date 0x1108 becomes 08 11, start 0x021C becomes 1C 02 and client -2 becomes FE FF. The last
  // byte is 3 because the two flags are the two lowest bits.
  const ApptEntry::Bytes want{7, 0x08, 0x11, 0x1C, 0x02, 45, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5,
                              0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xFE, 0xFF, 3, 255, 3};
  EXPECT_EQ(b, want);
  EXPECT_EQ(ApptEntry::fromBytes(b.data()), e);
  EXPECT_TRUE(e.noShow());
  EXPECT_TRUE(e.printLater());
}

// --- names ---------------------------------------------------------------

TEST(NamePacking, UnpacksAsTheProgramShowsIt) {
  // The shown form is the last name without its trailing blanks, a comma, the first name, and
  // blanks up to 19 characters. Leading and inner blanks of the last name stay, which block names
  // depend on.
  struct Case {
    const char* first;
    const char* last;
    const char* shown;
  };
  const Case cases[] = {
      {"John", "Smith", "SMITH,JOHN         "},
      {"Mary", "O'Neil", "O NEIL,MARY        "},
      {"Paul", "St. John", "ST  JOHN,PAUL      "},
      {"Al3x", "R2D2", "R D,AL X           "},
      {"Alexandra", "Montgomery-Smithson", "MONTGOMERY S,ALEXAN"},  // 12 + 6, cut to 19
      {"", "", ",                  "},
      {"j", "[\\]^_@`{", "[\\]^_,J            "},  // "[" .. "_" keep codes 27-31; "@`{" give blanks
      {"\x84mil", "M\x81ller", "M LLER, MIL        "},  // CP437 accented letters: no code, a blank
      {"      ", "  NOT AVAILA", "  NOT AVAILA,      "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.last);
    // The round trip loses information: small letters come back as capitals, and characters
    // without a code come back as blanks.
    const std::string shown = book::unpackName(book::packName(c.first, c.last));
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(shown.size(), 19u);
  }
}

// Twelve bytes make six pairs of three characters, so 18 in all: the first 12 belong to the last
// name and the other 6 to the first name.
TEST(NamePacking, ThreeCodesPerBigEndianPairBit15Clear) {
  // "SMI" = 19, 13, 9 -> 19*1024 + 13*32 + 9 = 19881 = 0x4DA9.
  const book::PackedName p = book::packName("John", "Smith");
  // The high byte comes first here, unlike the record's two-byte numbers, which are stored low
  // byte first.
  EXPECT_EQ(p[0], 0x4D);
  EXPECT_EQ(p[1], 0xA9);
  // "@@@" would be all zero; "___" is the largest triple, 31*1024+31*32+31.
  const book::PackedName top = book::packName("______", "____________");
  // Three codes of five bits fill 15 bits, so even the largest triple, 32767, is 0x7FFF and leaves
  // the top bit clear.
  for (std::size_t i = 0; i < 12; i += 2) {
    EXPECT_EQ(top[i], 0x7F);
    EXPECT_EQ(top[i + 1], 0xFF);
  }
}

TEST(NamePacking, BlocksAreToldByTheirName) {
  // A block is an ordinary entry whose packed name begins with "  NOT ". It has no client and no
  // flags, but those play no part in the test for a block: the entry below has client 5 and still
  // becomes one through its name alone.
  ApptEntry block = book::makeBlock(1, day(8, 8), 600, 60);
  EXPECT_TRUE(block.isBlock());
  EXPECT_EQ(block.clientRecord, 0);
  EXPECT_EQ(block.flags, 0);
  ApptEntry notBlock = appt().on(day(8, 8)).at(600).client(5);
  notBlock.packedName = book::packName("X", "  NOTE");  // "  NOTE" is not "  NOT "
  EXPECT_FALSE(notBlock.isBlock());
  notBlock.packedName = book::packName("X", "  NOT FOUND");
  EXPECT_TRUE(notBlock.isBlock());  // only the first six characters count
  // Bit 15 of a pair is no part of the name: it unpacks as a block, so it is one.
  ApptEntry stray = block;
  // Bytes 0 and 2 are the high bytes of the first two pairs, and those two pairs hold the six
  // characters that decide. Comparing raw bytes would miss this entry; the top bit has to be
  // masked first.
  stray.packedName[0] |= 0x80;
  stray.packedName[2] |= 0x80;
  ASSERT_EQ(book::unpackName(stray.packedName).substr(0, 6), "  NOT ");
  EXPECT_TRUE(stray.isBlock());
}

// --- provider ranges, locate, insert, delete --------------------------------

TEST(ProviderRanges, FromTheBookAsLoaded) {
  struct Case {
    const char* what;
    int providers;
    // Only the provider of each entry matters here; the loop below gives the rest, with starts 30
    // minutes apart so that the entries of one provider stay in order.
    std::vector<int> entryProviders;
    const char* want;
  };
  // Follow the gap: entries 1 and 2 are provider 1's, giving 1-2. Provider 2 has none, so its
  // first is the next free place, 3, and its last is 0. Provider 3 then owns entry 3, giving 3-3.
  const Case cases[] = {
      {"terminator alone", 3, {}, "1-0 1-0 1-0"},
      {"gap in the middle", 3, {1, 1, 3}, "1-2 3-0 3-3"},
      {"first provider empty", 2, {2, 2}, "1-0 1-2"},
      {"entries of a provider not loaded stay after", 2, {1, 2, 5, 5}, "1-1 2-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ApptEntry> es;
    for (std::size_t i = 0; i < c.entryProviders.size(); ++i)
      es.push_back(appt().provider(c.entryProviders[i]).on(day(8, 8)).at(540 + static_cast<int>(i) * 30).client(1));
    EXPECT_EQ(ranges(tablesWith(c.providers, es)), c.want);
  }
}

TEST(LocateAppt, FindsItsPlaceInsideTheProvidersOwnEntries) {
  // Provider 1: 08/08 09:00, 08/08 10:00 (group of clients 7 and 8), 08/09 09:00.
  // Provider 2: 08/08 10:00.
  BookTables t = tablesWith(3, {appt().on(day(8, 8)).at(540).client(5), appt().on(day(8, 8)).at(600).client(8),
                                appt().on(day(8, 8)).at(600).client(7), appt().on(day(8, 9)).at(540).client(9),
                                appt().provider(2).on(day(8, 8)).at(600).client(4)});
  struct Case {
    const char* what;
    int provider;
    PackedDate date;
    int time;
    // When this is false the client number is ignored and the first entry at that time is the
    // answer.
    bool matchClient;
    int client;
    int pos;
    bool exact;
  };
  // The position is the entry found or, without a match, the place where a new one would keep the
  // order. Provider 1 at 570 falls between 540 and 600, so it gets position 2. A position one past
  // the provider's last entry is a valid answer and may hold another provider's entry or the
  // terminator.
  const Case cases[] = {
      {"exact first entry", 1, day(8, 8), 540, false, 0, 1, true},
      {"between times", 1, day(8, 8), 570, false, 0, 2, false},
      {"group: first of it", 1, day(8, 8), 600, false, 0, 2, true},
      {"group: that client's", 1, day(8, 8), 600, true, 7, 3, true},
      {"group without that client: after it", 1, day(8, 8), 600, true, 99, 4, true},
      {"later than the day's last", 1, day(8, 8), 700, false, 0, 4, false},
      {"day before all", 1, day(8, 7), 540, false, 0, 1, false},
      {"day after all: end of the range", 1, day(8, 10), 540, false, 0, 5, false},
      // The next entry is provider 2's at the same date and time: not a match.
      {"past the range at another provider's equal entry", 1, day(8, 9), 600, false, 0, 5, false},
      {"provider without entries, next provider's equal entry", 3, day(8, 8), 600, false, 0, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The search must stay within the provider's own range: the entry at the returned position may
    // be read as this provider's only when exactTimeMatch is true.
    book::LocateResult r = t.locateAppt(c.provider, c.date, c.time, c.matchClient, c.client);
    EXPECT_EQ(r.insertPos, c.pos);
    EXPECT_EQ(r.exactTimeMatch, c.exact);
  }
}

// An empty day is told by dayLast being 0. The search has to stop at the provider's range, because
// the next provider's entries may carry the same date.
TEST(DayRange, ExactlyTheEntriesOfThatDay) {
  BookTables t =
      tablesWith(3, {appt().on(day(8, 8)).at(540).client(5), appt().on(day(8, 8)).at(600).client(8),
                     appt().on(day(8, 9)).at(540).client(9), appt().provider(3).on(day(8, 9)).at(540).client(4)});
  struct Case {
    int provider;
    PackedDate date;
    int first;
    int last;
  };
  const Case cases[] = {
      {1, day(8, 8), 1, 2}, {1, day(8, 9), 3, 3}, {1, day(8, 7), 0, 0}, {1, day(8, 10), 0, 0},
      {2, day(8, 9), 0, 0},  // no entries, although the next entry has that date
      {3, day(8, 9), 4, 4},  // followed by the terminator
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.provider) + " " + dates::screenDate(c.date));
    book::DayRange r = t.computeDayRange(c.provider, c.date);
    EXPECT_EQ(r.dayLast, c.last);
    // The first position is checked only for a day that has entries; callers should look at
    // dayLast before they use dayFirst.
    if (c.last > 0) { EXPECT_EQ(r.dayFirst, c.first); }
  }
}

TEST(InsertAppt, BetweenProvidersWithEntries) {
  BookTables t =
      tablesWith(3, {appt().on(day(8, 8)).at(540).client(1), appt().provider(3).on(day(8, 8)).at(540).client(3)});
  // Provider 2 starts as 2-0, so its empty range already names the place for the new entry. The
  // insertion makes it 2-2 and moves provider 3 from 2-2 to 3-3; without that shift provider 3's
  // range would point at provider 2's entry.
  const int pos = t.addAppt(appt().provider(2).on(day(8, 8)).at(600).client(2));
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(ranges(t), "1-1 2-2 3-3");
  // Two entries, the new one and the terminator.
  EXPECT_EQ(t.apptCount(), 4);
  EXPECT_TRUE(t.apptsChanged());
  EXPECT_EQ(t.entry(3).clientRecord, 3);
  EXPECT_EQ(t.entry(4), ApptEntry{});  // terminator still last
}

TEST(InsertAppt, SecondEntryAtTheSameTimeGoesFirst) {
  BookTables t = tablesWith(1, {appt().on(day(8, 8)).at(600).client(1)});
  // The new entry takes the place of the first one with an equal key, so the later booking is
  // listed first. The model below follows the same rule.
  EXPECT_EQ(t.addAppt(appt().on(day(8, 8)).at(600).client(2)), 1);
  EXPECT_EQ(t.entry(1).clientRecord, 2);
  EXPECT_EQ(t.entry(2).clientRecord, 1);
  EXPECT_EQ(ranges(t), "1-2");
}

TEST(DeleteAppt, OnlyEntryLeavesFirstApptAtTheNextProvider) {
  BookTables t =
      tablesWith(2, {appt().on(day(8, 8)).at(600).client(1), appt().provider(2).on(day(8, 8)).at(600).client(2)});
  EXPECT_TRUE(t.deleteAppt(1, day(8, 8), 600, 1));
  // Provider 1 becomes empty but keeps first 1, where provider 2's entry has moved up from
  // position 2. The same place serves the next insertion for provider 1.
  EXPECT_EQ(ranges(t), "1-0 1-1");
  EXPECT_EQ(t.entry(1).clientRecord, 2);
  EXPECT_EQ(t.apptCount(), 2);
}

// A deletion that finds nothing has to leave the count, the ranges and the changed flag as they
// were; a flag set here would cause a save without a change.
TEST(DeleteAppt, RemovesNothingWithoutAMatch) {
  struct Case {
    const char* what;
    int provider;
    PackedDate date;
    int time;
    int client;
  };
  // Provider 1: a group at 10:00 of clients 1 and 2; provider 2: 09:00.
  const Case cases[] = {
      {"no entry at that time", 1, day(8, 8), 630, 1},
      {"group without that client", 1, day(8, 8), 600, 3},
      {"another provider's entry", 1, day(8, 9), 540, 0},
      {"provider without entries", 3, day(8, 9), 540, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets fresh tables, so the changed flag starts out false and one case cannot
    // disturb the next.
    BookTables t = tablesWith(3, {appt().on(day(8, 8)).at(600).client(2), appt().on(day(8, 8)).at(600).client(1),
                                  appt().provider(2).on(day(8, 9)).at(540).client(5)});
    EXPECT_FALSE(t.deleteAppt(c.provider, c.date, c.time, c.client));
    EXPECT_EQ(t.apptCount(), 4);
    EXPECT_FALSE(t.apptsChanged());
    EXPECT_EQ(ranges(t), "1-2 3-3 4-0");
  }
}

TEST(Capacity, LastEntryAcceptedAt2798AndRefusedAt2799) {
  // An empty book already counts 1 for its terminator, so the loop stops with 2797 appointments at
  // a count of 2798.
  BookTables t = tablesWith(1, {});
  while (t.apptCount() < 2798) ASSERT_GT(t.addAppt(appt().on(day(8, 8)).at(540).client(t.apptCount())), 0);
  EXPECT_FALSE(t.apptsFull());
  EXPECT_GT(t.addAppt(appt().on(day(8, 8)).at(540).client(1)), 0);
  EXPECT_EQ(t.apptCount(), 2799);
  // apptsInBook() leaves out the terminator, which is why it is one less than apptCount().
  EXPECT_EQ(t.apptsInBook(), 2798);
  EXPECT_TRUE(t.apptsFull());
  // The table itself still has one spare entry; past that, insertion refuses.
  EXPECT_GT(t.addAppt(appt().on(day(8, 8)).at(540).client(1)), 0);
  // The result 0 means refused, as positions start at 1. Since addAppt() still took an entry after
  // apptsFull() became true, callers that want to keep the spare entry must ask apptsFull() first.
  EXPECT_EQ(t.addAppt(appt().on(day(8, 8)).at(540).client(1)), 0);
  EXPECT_EQ(t.apptCount(), 2800);
}

// --- random operations against a plain model --------------------------------

// The model: the book as a sorted list; insertion before equal keys, deletion
// of the client's entry in a group or of a lone entry at that time.
struct Model {
  std::vector<ApptEntry> entries;
  // The book's sort order: provider, then date, then start time. The client is no part of it, so
  // several entries may have equal keys and their order depends on the insertion rule.
  static auto key(const ApptEntry& e) { return std::make_tuple(e.provider, e.date.value, e.startTime); }
  void insert(const ApptEntry& e) {
    // Stopping at the first key that is not smaller puts the new entry before its equals. With
    // keys 540, 600, 600, a new 600 goes to index 1; a strict comparison would put it at the end.
    auto it = std::find_if(entries.begin(), entries.end(), [&](const ApptEntry& x) { return key(x) >= key(e); });
    entries.insert(it, e);
  }
  // Collects every entry with the key first, because the rule depends on how many there are.
  bool remove(int p, PackedDate d, int t, int client) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (key(entries[i]) == std::make_tuple(static_cast<std::uint8_t>(p), d.value, static_cast<std::int16_t>(t)))
        at.push_back(i);
    if (at.empty()) return false;
    // A lone entry is removed whatever client was given. For a group the value starts as the
    // list's size, meaning none found, and stays so if no entry has that client.
    std::size_t victim = at.size() == 1 ? at[0] : entries.size();
    for (std::size_t i : at)
      if (at.size() > 1 && entries[i].clientRecord == client) { victim = i; break; }
    if (victim == entries.size()) return false;
    entries.erase(entries.begin() + static_cast<long>(victim));
    return true;
  }
};

// Compares the whole book with the model after a step. Its ASSERTs leave only this function, so
// the caller has to look for a fatal failure itself.
void expectMatches(const BookTables& t, const Model& m, int step) {
  SCOPED_TRACE("step " + std::to_string(step));
  ASSERT_EQ(t.apptCount(), static_cast<int>(m.entries.size()) + 1);
  for (int i = 1; i < t.apptCount(); ++i) ASSERT_EQ(t.entry(i), m.entries[static_cast<std::size_t>(i - 1)]) << i;
  ASSERT_EQ(t.entry(t.apptCount()), ApptEntry{});
  // Ranges: provider p's entries exactly, following one another.
  int next = 1;
  // The next expected first position is carried along. With counts 2, 0 and 1 the providers must
  // have 1-2, 3-0 and 3-3: an empty provider leaves the position unchanged.
  for (int p = 1; p <= t.providerCount(); ++p) {
    const book::ProviderEntry& pe = t.providerEntry(p);
    ASSERT_EQ(pe.firstAppt, next) << "provider " << p;
    int count = static_cast<int>(std::count_if(m.entries.begin(), m.entries.end(),
                                               [&](const ApptEntry& e) { return e.provider == p; }));
    ASSERT_EQ(pe.lastAppt, count == 0 ? 0 : pe.firstAppt + count - 1) << "provider " << p;
    next += count;
  }
}

TEST(BookOperations, RandomInsertsAndDeletesKeepOrderAndRanges) {
  // The fixed seed repeats the same run, so a reported step number can be reached again.
  std::mt19937 rng(20260101);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int providers = 6;
  BookTables t = tablesWith(providers, {}, 400);
  Model m;
  // Six providers, four days and six times make only 144 keys for up to 398 appointments, so equal
  // keys, groups and repeated clients come up often.
  for (int step = 0; step < 20000; ++step) {
    const int p = pick(1, providers);
    const PackedDate d = day(8, pick(1, 4));
    const int time = 540 + 30 * pick(0, 5);
    const int client = pick(1, 4);
    // When the table is full the step becomes a deletion, so each insertion tried here has to
    // succeed.
    if (pick(0, 99) < 55 && !t.apptsFull()) {
      // The varied length helps to tell apart entries with the same key and client, so a wrong
      // order among equals shows in the comparison.
      ApptEntry e = appt().provider(p).on(d).at(time).length(pick(1, 90)).client(client);
      ASSERT_GT(t.addAppt(e), 0);
      m.insert(e);
    } else {
      // Both sides delete within this comparison, and they have to agree on whether anything was
      // removed.
      ASSERT_EQ(t.deleteAppt(p, d, time, client), m.remove(p, d, time, client)) << "step " << step;
    }
    expectMatches(t, m, step);
    // Without this the loop would go on with tables that no longer match and report the same fault
    // at each later step.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// --- working hours ---------------------------------------------------------

TEST(WorkHours, FromCalendarAndStandardSchedule) {
  auto tm = [](const char* text) { return dates::timeToMinutes(text); };
  struct Case {
    const char* what;
    std::array<const char*, 4> schedule1;  // START1A END1A START1P END1P
    int dayOfMonth;
    book::WorkHours want;
  };
  // A blank morning end lets the first period run to the evening end, 480-1020, with the second
  // period inside it. A blank afternoon start takes the morning end, so 540-720 is followed by
  // 720-990. Codes outside 1 to 5 mean a day off.
  const Case cases[] = {
      {"two periods", {"08:00a", "12:00p", "01:00p", "05:00p"}, 8, {480, 720, 780, 1020}},
      {"END1A blank: one period to the PM end", {"08:00a", "      ", "01:00p", "05:00p"}, 8, {480, 1020, 780, 1020}},
      {"START1P blank: PM starts at the AM end", {"09:00a", "12:00p", "      ", "04:30p"}, 8, {540, 720, 720, 990}},
      {"day code 0: not working", {"08:00a", "12:00p", "01:00p", "05:00p"}, 9, {0, 0, 0, 0}},
      {"day code 7 counts as 0", {"08:00a", "12:00p", "01:00p", "05:00p"}, 15, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BookTables t = tablesWith(2, {});
    // The indexes are provider, schedule and time, so this fills schedule 1 of provider 1, which
    // day code 1 selects.
    for (int k = 0; k < 4; ++k) t.ProviderHours[1][1][static_cast<std::size_t>(k)] = tm(c.schedule1[static_cast<std::size_t>(k)]);
    book::CalendarRow row;
    row.provider = 1;
    // The row is found by its month, so the date is reduced to the month before it is stored.
    row.month = dates::monthOf(day(8, 1));
    // Day codes are indexed by the day of the month itself. Day 9 is not set and keeps the default
    // 0, which the day-off case uses.
    row.dayCode[8] = 1;
    row.dayCode[15] = 7;
    t.CalendarTable.push_back(row);
    EXPECT_EQ(t.computeWorkHours(1, day(8, c.dayOfMonth)), c.want);
  }
  BookTables t = tablesWith(2, {});
  // Provider 1 has a full schedule here, so only the lack of a calendar row can make its hours
  // empty.
  t.ProviderHours[1][1] = {480, 720, 780, 1020};
  book::CalendarRow other;
  other.provider = 2;  // another provider's calendar, and no month of provider 1
  other.month = dates::monthOf(day(8, 1));
  other.dayCode[8] = 1;
  t.CalendarTable.push_back(other);
  EXPECT_EQ(t.computeWorkHours(1, day(8, 8)), book::WorkHours{});
  // September has no row for any provider; this too gives empty hours and not the standard
  // schedule.
  EXPECT_EQ(t.computeWorkHours(1, day(9, 8)), book::WorkHours{});
}

TEST(WorkHours, ContainsHalfOpenPeriods) {
  const book::WorkHours h{480, 720, 780, 1020};
  // A start belongs to its period and an end does not, so 720 is already outside and 1019 is the
  // last minute of the day.
  EXPECT_TRUE(h.contains(480));
  EXPECT_FALSE(h.contains(720));
  EXPECT_FALSE(h.contains(750));
  EXPECT_TRUE(h.contains(1019));
  EXPECT_FALSE(h.contains(1020));
}

}  // namespace

namespace {

// Fills schedule 1 from the argument and leaves schedules 2 to 5 blank, so that the tests can tell
// an unset schedule from a set one.
std::vector<std::string> providerRecord(const std::string& code, const std::string& name,
                                        const std::array<const char*, 4>& schedule1) {
  std::vector<std::string> f{code, name, "(555)123-4567", "GENERAL  "};
  for (int s = 1; s <= 5; ++s)
    for (int k = 0; k < 4; ++k) f.push_back(s == 1 ? schedule1[static_cast<std::size_t>(k)] : "      ");
  return f;
}

// The text gives one day code per character from day 1 on. Days past its end get '0', so "2" means
// code 2 on the first and no work on the other days.
std::vector<std::string> calendarRecord(const std::string& provider, const std::string& yymm,
                                        const std::string& days) {
  std::vector<std::string> f{provider, yymm};
  for (std::size_t d = 0; d < 31; ++d) f.push_back(std::string(1, d < days.size() ? days[d] : '0'));
  return f;
}

TEST(ReferenceRows, ProvidersPastTheSixteenthAreNotLoaded) {
  std::vector<std::vector<std::string>> records;
  // Adding 100 and dropping the first digit pads the number to two digits: 1 gives 101, then "01"
  // and the code "P01 ".
  for (int i = 1; i <= 20; ++i)
    records.push_back(providerRecord("P" + std::to_string(100 + i).substr(1) + " ", "Doctor Number Twenty-" + std::to_string(i),
                                     {"08:00a", "12:00p", "01:00p", "05:30p"}));
  book::BookTables t;
  t.setProviders(records, 16);
  EXPECT_EQ(t.providerCount(), 16);
  EXPECT_EQ(t.providerEntry(16).code, "P16 ");
  EXPECT_EQ(t.providerEntry(1).name, "Doctor Number T");  // first 15 characters
  // The times are held in minutes since midnight: 05:30p is 17 * 60 + 30 = 1050.
  EXPECT_EQ(t.ProviderHours[3][1], (std::array<int, 4>{480, 720, 780, 1050}));
  EXPECT_EQ(t.ProviderHours[3][2], (std::array<int, 4>{0, 0, 0, 0}));
  // Schedule 0 has no fields in the record and stays zero, in line with day code 0 for a day off.
  EXPECT_EQ(t.ProviderHours[3][0], (std::array<int, 4>{0, 0, 0, 0}));
  // Appointments of providers 17 ... 20 cannot be booked.
  t.createEmptyBook(100);
  // The ranges have to be computed after both the providers and the book are in place, because
  // addAppt() relies on them.
  t.computeProviderRanges();
  // Only 16 providers were taken, so number 17 has no range to insert into and the result is 0.
  EXPECT_EQ(t.addAppt(appt().provider(17).on(dates::makeDate(1988, 8, 8)).at(540).client(1)), 0);
  EXPECT_GT(t.addAppt(appt().provider(16).on(dates::makeDate(1988, 8, 8)).at(540).client(1)), 0);
}

TEST(ReferenceRows, CalendarsFindTheirProviderWithoutCaseAndReadDayCodes) {
  book::BookTables t;
  t.setProviders({providerRecord("abc ", "A", {"08:00a", "12:00p", "01:00p", "05:00p"}),
                  providerRecord("XY  ", "B", {"09:00a", "      ", "      ", "05:00p"})},
                 16);
  t.addCalendar(calendarRecord("ABC ", "8808", "1234567089"));
  t.addCalendar(calendarRecord("xy  ", "9202", "2"));
  t.addCalendar(calendarRecord("ZZZ ", "8808", "1111"));
  t.addCalendar(calendarRecord("XY  ", "0101", "1"));  // 2001
  ASSERT_EQ(t.calendarCount(), 4);
  EXPECT_EQ(t.CalendarTable[0].provider, 1);
  // A month is kept as a date with day 0. The year has two digits in the record: 88 becomes 1988
  // and 01 becomes 2001.
  EXPECT_EQ(t.CalendarTable[0].month, dates::makeDate(1988, 8, 0));
  // Index 0 is unused, so the slice from 1 up to 11 covers days 1 to 10.
  const std::vector<int> codes(t.CalendarTable[0].dayCode.begin() + 1, t.CalendarTable[0].dayCode.begin() + 11);
  EXPECT_EQ(codes, (std::vector<int>{1, 2, 3, 4, 5, 0, 0, 0, 0, 0}));  // 6, 7, 8, 9 count as 0
  EXPECT_EQ(t.CalendarTable[1].provider, 2);
  // The row is kept with provider 0, which no real provider has, so it counts in calendarCount()
  // but serves nobody.
  EXPECT_EQ(t.CalendarTable[2].provider, 0);  // no loaded provider has that code
  EXPECT_EQ(t.CalendarTable[3].month, dates::makeDate(2001, 1, 0));
  // Working hours through the calendar: schedule 2 of provider 2 is unset.
  EXPECT_EQ(t.computeWorkHours(1, dates::makeDate(1988, 8, 3)), book::WorkHours{});
  // Both inner times of provider 2 are blank. The morning end becomes the evening end, 1020, and
  // the afternoon start then takes that morning end, so the first period is 540-1020 and the
  // second is empty.
  EXPECT_EQ(t.computeWorkHours(2, dates::makeDate(2001, 1, 1)), (book::WorkHours{540, 1020, 1020, 1020}));
}

TEST(ReferenceRows, ServicesKeepIndexOrderUpTo255) {
  std::vector<std::vector<std::string>> records;
  // The codes repeat after 100 records, S00 to S99, so the table also has to accept duplicates.
  for (int i = 0; i < 300; ++i) records.push_back({"S" + std::to_string(100 + i % 100).substr(1), "Service        ", " 30", "99213"});
  book::BookTables t;
  t.setServices(records);
  // An appointment stores each service number in one byte, so 255 is the highest that an entry can
  // refer to.
  EXPECT_EQ(t.serviceCount(), 255);
  // Services are numbered from 1 in the order of the records; the first record is entry 1.
  EXPECT_EQ(t.ServiceTable[1].code, "S00");
  // The length is kept as the record's text, with its leading blank, and is not turned into a
  // number here.
  EXPECT_EQ(t.ServiceTable[1].lengthText, " 30");
  EXPECT_EQ(t.ServiceTable[1].description, "Service        ");
}

}  // namespace
