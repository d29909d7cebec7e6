// Indexes through the layer's operations: moves and seeks, duplicates and
// the unique flag, thousands of random changes checked against a plain
// ordered model (in memory, on disk, and on disk in the middle of a run),
// the header written, and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "dbase/record_layer.h"
#include "support/temp_office.h"
#include "unit/dbase/header_fields.h"

namespace {

using dbase::Handle;
using dbase::RecordLayer;
using rixtest::fileBytes;
namespace st = dbase::status;

using Model = std::set<std::pair<std::string, std::uint32_t>>;

// Fixture shared by the index tests. No record file is opened: the tests hand over keys and record
// numbers themselves.
struct Ndx : ::testing::Test {
  rixtest::TempOffice office;
  RecordLayer layer{[] { return platform::CivilDate{2026, 12, 22}; }};

  // The index stays open and is built away from the disk until it is closed, so a test that needs
  // the file must close or reopen it first.
  Handle create(const std::string& name, int keyLength = 6, bool unique = false) {
    Handle h = 0;
    EXPECT_EQ(layer.NdxCreate(office / name, "UPPER(NAME)", keyLength, unique, h), 0);
    return h;
  }
  // Closing writes a created index to its file; opening it again makes later calls work on what
  // was stored. h is updated in place as well as returned.
  Handle reopen(Handle& h, const std::string& name) {
    EXPECT_EQ(layer.NdxClose(h), 0);
    EXPECT_EQ(layer.NdxOpen(office / name, h), 0);
    return h;
  }
  // Every entry by moving next from the first.
  std::vector<std::pair<std::string, std::uint32_t>> walk(Handle h) {
    std::vector<std::pair<std::string, std::uint32_t>> out;
    std::string key;
    double rec = 0;
    // The move codes are -2 for the first entry, 2 for the last, 1 for the next and -1 for the
    // previous. The walk stops at any status other than 0, so a failure half way shows as a list
    // that is too short.
    for (int rc = layer.NdxMove(h, key, rec, -2); rc == 0; rc = layer.NdxMove(h, key, rec, 1))
      out.emplace_back(key, std::uint32_t(rec));
    return out;
  }
  std::vector<std::pair<std::string, std::uint32_t>> walkBack(Handle h) {
    std::vector<std::pair<std::string, std::uint32_t>> out;
    std::string key;
    double rec = 0;
    for (int rc = layer.NdxMove(h, key, rec, 2); rc == 0; rc = layer.NdxMove(h, key, rec, -1))
      out.emplace_back(key, std::uint32_t(rec));
    // Turned round, so that a backward walk can be compared directly with the same ascending list.
    return {out.rbegin(), out.rend()};
  }
};

// The set sorts by key and then by record number, which is the order the index has to keep.
std::vector<std::pair<std::string, std::uint32_t>> listOf(const Model& m) { return {m.begin(), m.end()}; }

TEST_F(Ndx, MovesAndSeeks) {
  Handle h = create("N.NDX");
  // Added out of order. The index should hold ADAMS 2, BAKER 1, BAKER 4, BAKERS 5, CLARK 3, and
  // the steps below move through that list.
  const std::pair<const char*, int> entries[] = {{"BAKER", 4}, {"ADAMS", 2}, {"BAKER", 1}, {"CLARK", 3}, {"BAKERS", 5}};
  for (auto [k, r] : entries) ASSERT_EQ(layer.NdxAdd(h, k, r), 0);
  struct Step {
    // 0 is a seek for the text; the other values are moves relative to the ends or to the current
    // place.
    int move;
    const char* text;  // for a seek
    int status;
    const char* key;   // after the move (unchanged on failure)
    double record;
  };
  // One run of moves; each step starts where the last one left the index.
  const Step steps[] = {
      {-1, "", st::EndOfIndex, "", 0},           // fresh index: before the first entry
      {1, "", 0, "ADAMS ", 2},
      {-1, "", st::EndOfIndex, "ADAMS ", 2},     // past the start: nothing changes
      {1, "", 0, "ADAMS ", 2},                   // one step back in lands on the end entry
      {1, "", 0, "BAKER ", 1},                   // equal keys by record number
      {1, "", 0, "BAKER ", 4},
      {0, "BAK", 0, "BAKER ", 1},                // prefix seek: the first of the run
      {0, "BAKERS", 0, "BAKERS", 5},             // full length: only an equal key
      {0, "BAKERX", st::KeyNotFound, "BAKERS", 5},
      {1, "", 0, "CLARK ", 3},                   // after a failed seek: the first greater key
      {1, "", st::EndOfIndex, "CLARK ", 3},
      {1, "", st::EndOfIndex, "CLARK ", 3},
      {-1, "", 0, "CLARK ", 3},
      {0, "", 0, "ADAMS ", 2},                   // empty text: the first entry
      {0, "ZZ", st::KeyNotFound, "ADAMS ", 2},
      {-1, "", 0, "CLARK ", 3},                  // failed seek past the end: previous is the last
      {0, "AA", st::KeyNotFound, "CLARK ", 3},
      {-1, "", st::EndOfIndex, "AA", 3},         // failed seek before the first: nothing before it
      {2, "", 0, "CLARK ", 3},
      {-2, "", 0, "ADAMS ", 2},
      {0, "baker", st::KeyNotFound, "ADAMS ", 2}, // keys are compared as stored
  };
  std::string key;
  double rec = 0;
  int i = 0;
  for (const Step& s : steps) {
    // A seek takes its text from the same variable that receives the key.
    if (s.move == 0) key = s.text;
    EXPECT_EQ(layer.NdxMove(h, key, rec, s.move), s.status) << "step " << i;
    // After a failed seek key is not checked, as it went in as the search text. That is why the
    // move that fails after the seek for AA still shows AA.
    if (s.move != 0 || s.status == 0) {
      EXPECT_EQ(key, s.key) << "step " << i;
    }
    EXPECT_EQ(rec, s.record) << "step " << i;
    ++i;
  }
  EXPECT_EQ(layer.NdxMove(h, key, rec, 3), 1);
  layer.NdxClose(h);
}

TEST_F(Ndx, EmptyIndexEndsAtOnce) {
  Handle h = create("E.NDX");
  std::string key = "X";
  double rec = 9;
  // Neither a move nor a seek in an empty index may touch the record number, which is still 9 at
  // the end.
  for (int move : {-2, -1, 1, 2}) EXPECT_EQ(layer.NdxMove(h, key, rec, move), st::EndOfIndex) << move;
  EXPECT_EQ(layer.NdxMove(h, key, rec, 0), st::KeyNotFound);
  EXPECT_EQ(rec, 9);
  // An index without entries must also survive being written and opened.
  reopen(h, "E.NDX");
  EXPECT_EQ(layer.NdxMove(h, key, rec, -2), st::EndOfIndex);
  layer.NdxClose(h);
}

TEST_F(Ndx, UniqueIndexRefusesAnEqualKeyAndDeleteTellsDuplicatesApart) {
  Handle u = create("U.NDX", 4, true);
  EXPECT_EQ(layer.NdxAdd(u, "AB", 1), 0);
  // Keys are filled with blanks to the key length of 4, so AB and AB with two blanks are the same
  // key, while ABC is another.
  EXPECT_EQ(layer.NdxAdd(u, "AB  ", 2), st::DuplicateKey);
  EXPECT_EQ(layer.NdxAdd(u, "ABC", 3), 0);
  reopen(u, "U.NDX");
  // The unique flag comes back from the file and is still enforced.
  EXPECT_EQ(layer.NdxAdd(u, "AB", 4), st::DuplicateKey);
  EXPECT_EQ(walk(u), (std::vector<std::pair<std::string, std::uint32_t>>{{"AB  ", 1}, {"ABC ", 3}}));
  layer.NdxClose(u);

  Handle d = create("D.NDX", 4, false);
  for (std::uint32_t r = 1; r <= 40; ++r) ASSERT_EQ(layer.NdxAdd(d, "SAME", r), 0);
  reopen(d, "D.NDX");
  // An entry is named by key and record number together: 17 goes, the 39 others with the same key
  // stay, and deleting 17 again finds nothing.
  EXPECT_EQ(layer.NdxDelete(d, "SAME", 17), 0);
  EXPECT_EQ(layer.NdxDelete(d, "SAME", 17), st::KeyNotFound);
  EXPECT_EQ(layer.NdxDelete(d, "OTHR", 18), st::KeyNotFound);
  auto entries = walk(d);
  ASSERT_EQ(entries.size(), 39u);
  // Places 0 to 15 hold records 1 to 16; from place 16 on the missing 17 shifts the numbers by
  // one, up to 40 at place 38.
  for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].second, i < 16 ? i + 1 : i + 2);
  layer.NdxClose(d);
}

TEST_F(Ndx, HeaderAndNodesAsOtherSoftwareReadsThem) {
  Handle h = 0;
  ASSERT_EQ(layer.NdxCreate(office / "C.NDX", "UCASE$(LASTNAME+LEFT$(FIRSTNAME,4))", 24, false, h), 0);
  for (std::uint32_t r = 1; r <= 100; ++r) {
    char key[25];
    // The remainder gives 37 different keys for 100 entries, so equal keys also end up spread over
    // the leaves.
    std::snprintf(key, sizeof key, "NAME%04u", r % 37);
    layer.NdxAdd(h, key, r);
  }
  layer.NdxClose(h);
  const std::string b = fileBytes(office / "C.NDX");
  ASSERT_EQ(b.size() % 512, 0u);
  // The file is made of 512-byte blocks, the header being block 0, and this field counts them all.
  EXPECT_EQ(rixtest::le32(b, 4), b.size() / 512);
  EXPECT_EQ(rixtest::le16(b, 12), 24);
  // An entry is a 4-byte child, a 4-byte record number and the key: 8 + 24 = 32. A node has 512 -
  // 4 bytes left after its count, and 508 / 32 gives 15 whole entries.
  EXPECT_EQ(rixtest::le16(b, 14), 15);
  EXPECT_EQ(rixtest::le16(b, 16), 0);
  EXPECT_EQ(rixtest::le16(b, 18), 32);
  EXPECT_EQ(b[23], 0);
  EXPECT_EQ(std::string(b.c_str() + 24), "UCASE$(LASTNAME+LEFT$(FIRSTNAME,4))");
  // The root of 100 keys in leaves of at most 15 is an interior node: n
  // keys, n + 1 children, the entry keys being each child's greatest key.
  const std::size_t root = rixtest::le32(b, 0) * 512;
  const std::uint32_t n = rixtest::le32(b, root);
  ASSERT_GE(n, 1u);
  for (std::uint32_t i = 0; i <= n; ++i) {
    // Runs to i = n inclusive, because the last child stands after the last key as a child number
    // without a key.
    const std::size_t child = rixtest::le32(b, root + 4 + i * 32) * 512;
    ASSERT_NE(child, 0u);
    EXPECT_EQ(rixtest::le32(b, child + 4), 0u) << "leaf entries have no child";
    const std::uint32_t m = rixtest::le32(b, child);
    ASSERT_LE(m, 15u);
    if (i < n) {
      // Compares the key beside the child with the key of the child's last entry, number m - 1.
      // The last child has no key beside it and is left out.
      EXPECT_EQ(b.substr(root + 4 + i * 32 + 8, 24), b.substr(child + 4 + (m - 1) * 32 + 8, 24));
    }
  }
  Handle u = 0;
  ASSERT_EQ(layer.NdxCreate(office / "P.NDX", "UCASE$(CODE)", 4, true, u), 0);
  layer.NdxClose(u);
  const std::string p = fileBytes(office / "P.NDX");
  // The header block and one empty root node. With 4-byte keys an entry is 12 bytes, and 508 / 12
  // gives 42 to a node.
  EXPECT_EQ(p.size(), 1024u);
  EXPECT_EQ(p[23], 1);
  EXPECT_EQ(rixtest::le16(p, 18), 12);
  EXPECT_EQ(rixtest::le16(p, 14), 42);
  dbase::NdxInfoResult info;
  ASSERT_EQ(layer.NdxOpen(office / "P.NDX", u), 0);
  ASSERT_EQ(layer.NdxInfo(u, info), 0);
  EXPECT_EQ(info.expression, "UCASE$(CODE)");
  EXPECT_EQ(info.keyLength, 4);
  EXPECT_TRUE(info.unique);
  layer.NdxClose(u);
}

// Random adds and deletes with many equal keys; small keys so that nodes
// split at every level. The index must agree with the model in memory, on
// disk after closing, and on disk at any moment while open (the file is
// copied and opened by a second handle between changes).
void randomRun(Ndx& t, bool startFresh, unsigned seed) {
  // The seed is fixed and mt19937 gives the same numbers everywhere, so a failing run can be
  // repeated.
  std::mt19937 rng(seed);
  Model model;
  Handle h = 0;
  const std::string name = "R.NDX";
  if (startFresh) {
    h = t.create(name, 3);
  } else {
    h = t.create(name, 3);
    // Once opened from its file, the index writes its changes there as they happen; a created one
    // would not be on disk before it is closed.
    t.reopen(h, name);
  }
  auto randomKey = [&] {
    std::string k(3, ' ');
    // Six letters in three places make only 216 keys, so thousands of entries bring long runs of
    // equal ones.
    for (char& c : k) c = static_cast<char>('A' + rng() % 6);
    return k;
  };
  std::uint32_t nextRecord = 1;
  for (int step = 0; step < 6000; ++step) {
    // Two steps out of three add, so the index keeps growing while it is being deleted from. An
    // empty model can only be added to.
    if (model.empty() || rng() % 3 != 0) {
      std::string k = randomKey();
      ASSERT_EQ(t.layer.NdxAdd(h, k, nextRecord), 0);
      // Record numbers are never used twice, so every pair of key and number is unique even when
      // the key repeats.
      model.emplace(k, nextRecord++);
    } else {
      auto it = model.begin();
      std::advance(it, rng() % model.size());
      ASSERT_EQ(t.layer.NdxDelete(h, it->first, it->second), 0);
      model.erase(it);
    }
    // The full comparison walks the whole index, so it is made only four times, at steps 1499,
    // 2999, 4499 and 5999.
    if (step % 1500 == 1499) {
      ASSERT_EQ(t.walk(h), listOf(model)) << "step " << step;
      if (!startFresh) {
        // The copy is taken with h still open; opening it shows whether the file is complete at
        // that moment, without help from what h holds in memory.
        std::filesystem::copy_file(t.office / name, t.office / "COPY.NDX",
                                   std::filesystem::copy_options::overwrite_existing);
        Handle copy = 0;
        ASSERT_EQ(t.layer.NdxOpen(t.office / "COPY.NDX", copy), 0);
        ASSERT_EQ(t.walk(copy), listOf(model)) << "on disk at step " << step;
        t.layer.NdxClose(copy);
      }
    }
  }
  EXPECT_EQ(t.walkBack(h), listOf(model));
  // Seeks land on the model's first key not below the text.
  for (int i = 0; i < 300; ++i) {
    std::string text = randomKey().substr(0, 1 + rng() % 3);
    std::string key = text;
    double rec = 0;
    // Record numbers start at 1, so the pair with 0 sorts before every entry with that key. A
    // shorter text sorts before all keys that begin with it, so this finds the first of them.
    auto it = model.lower_bound({text, 0});
    // The first key not below the text counts as found only if it begins with the text; otherwise
    // the seek must fail.
    const bool found = it != model.end() && it->first.compare(0, text.size(), text) == 0;
    ASSERT_EQ(t.layer.NdxMove(h, key, rec, 0), found ? 0 : st::KeyNotFound) << text;
    if (found) {
      EXPECT_EQ(std::make_pair(key, std::uint32_t(rec)), *it) << text;
    }
  }
  t.reopen(h, name);
  EXPECT_EQ(t.walk(h), listOf(model));
  // The file does not grow without bound: blocks given up are used again.
  EXPECT_LT(std::filesystem::file_size(t.office / name), 512u * (model.size() + 40));
  t.layer.NdxClose(h);
}

TEST_F(Ndx, RandomChangesOnACreatedIndex) { randomRun(*this, true, 1); }
TEST_F(Ndx, RandomChangesOnAnOpenedIndexAreOnDiskAtEveryMoment) { randomRun(*this, false, 2); }

// A bulk build gives the very file that adding the same entries one at a
// time in record order gives, whatever order the entries come in: equal
// keys by record number, a unique index keeping the first of equal keys.
TEST_F(Ndx, BuildFromAllEntriesWritesTheFileThatAddingThemOneByOneWrites) {
  struct Case {
    int keyLength;
    bool unique;
    std::uint32_t records;
    unsigned alphabet;  // few letters: many equal keys
  };
  // With 24-byte keys a leaf holds 15 entries, so 15 fills one and 16 forces a second. A root has
  // at most 16 children, which makes 240 entries in two levels, and 241 needs a third. Key length
  // 1 with three letters leaves just three different keys for 300 records.
  const Case cases[] = {
      {24, false, 0, 4},    {24, false, 1, 4},    {24, false, 15, 26},   {24, false, 16, 26},
      {24, false, 241, 3},  {24, false, 5000, 8}, {24, true, 5000, 8},   {3, false, 4000, 4},
      {3, true, 4000, 5},   {9, true, 226, 26},   {100, false, 900, 2},  {1, false, 300, 3},
  };
  std::mt19937 rng(11);
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.keyLength) + (c.unique ? " unique " : " ") + std::to_string(c.records);
    auto randomKey = [&] {
      std::string k;
      for (int i = 0; i < std::min(c.keyLength, 4); ++i) k.push_back(char('A' + rng() % c.alphabet));
      return k;
    };
    std::vector<std::pair<std::string, std::uint32_t>> all;
    // Numbered in ascending order, so adding one by one meets equal keys by record number, and a
    // unique index keeps the lowest.
    for (std::uint32_t r = 1; r <= c.records; ++r) all.emplace_back(randomKey(), r);

    Handle added = 0;
    ASSERT_EQ(layer.NdxCreate(office / "ADDED.NDX", "UPPER(NAME)", c.keyLength, c.unique, added), 0);
    // The records the unique index turned away; the bulk build has to report the same ones in the
    // same order.
    std::vector<std::uint32_t> refused;
    for (const auto& [k, r] : all) {
      const int rc = layer.NdxAdd(added, k, r);
      if (rc == st::DuplicateKey) refused.push_back(r);
      else ASSERT_EQ(rc, 0) << what;
    }
    ASSERT_EQ(layer.NdxClose(added), 0);

    // The build must do its own ordering, so it is given the entries in no order at all.
    std::shuffle(all.begin(), all.end(), rng);
    dbase::NdxEntries entries(c.keyLength);
    for (const auto& [k, r] : all) entries.add(k, r);
    Handle built = 0;
    ASSERT_EQ(layer.NdxCreate(office / "BUILT.NDX", "UPPER(NAME)", c.keyLength, c.unique, built), 0);
    std::vector<std::uint32_t> dropped;
    ASSERT_EQ(layer.NdxBuild(built, entries, dropped), 0) << what;
    EXPECT_EQ(dropped, refused) << what;
    // The built index can be walked before it is closed, and lacks only the dropped records.
    ASSERT_EQ(walk(built).size(), c.records - refused.size()) << what;
    ASSERT_EQ(layer.NdxClose(built), 0);
    // Compared byte by byte, so the way nodes are split and numbered has to match, not just the
    // entries.
    EXPECT_EQ(fileBytes(office / "BUILT.NDX"), fileBytes(office / "ADDED.NDX")) << what;
  }
}

TEST_F(Ndx, BuildIsOnlyForANewEmptyIndexAndChangesGoOnAfterIt) {
  dbase::NdxEntries entries(6);
  // Ten keys, K0 to K9, with ten records each; K3 has 3, 13, 23 and so on up to 93.
  for (std::uint32_t r = 1; r <= 100; ++r) entries.add("K" + std::to_string(r % 10), r);
  std::vector<std::uint32_t> dropped;
  Handle h = create("B.NDX");
  ASSERT_EQ(layer.NdxAdd(h, "FIRST", 1), 0);
  EXPECT_EQ(layer.NdxBuild(h, entries, dropped), st::InvalidHandle) << "not empty";
  layer.NdxClose(h);
  ASSERT_EQ(layer.NdxOpen(office / "B.NDX", h), 0);
  EXPECT_EQ(layer.NdxBuild(h, entries, dropped), st::InvalidHandle) << "opened from its file";
  layer.NdxClose(h);
  // The entries were collected for keys of 6 and the index takes 8, so they do not fit it.
  h = create("B.NDX", 8);
  EXPECT_EQ(layer.NdxBuild(h, entries, dropped), st::BufferLength) << "another key length";
  EXPECT_EQ(layer.NdxBuild(99, entries, dropped), st::InvalidHandle);
  layer.NdxClose(h);

  h = create("B.NDX");
  ASSERT_EQ(layer.NdxBuild(h, entries, dropped), 0);
  EXPECT_EQ(layer.NdxBuild(h, entries, dropped), st::InvalidHandle) << "built already";
  // The seek for the prefix K3 lands on the lowest record number with that key.
  std::string key = "K3";
  double rec = 0;
  ASSERT_EQ(layer.NdxMove(h, key, rec, 0), 0);
  EXPECT_EQ(key, "K3    ");
  EXPECT_EQ(rec, 3);
  ASSERT_EQ(layer.NdxAdd(h, "K3", 1000), 0);
  // Deletes the very entry the index stands on. The next move must go to the entry that followed
  // it, record 13; the added 1000 sorts behind 93.
  ASSERT_EQ(layer.NdxDelete(h, "K3", 3), 0);
  ASSERT_EQ(layer.NdxMove(h, key, rec, 1), 0);
  EXPECT_EQ(key, "K3    ");
  EXPECT_EQ(rec, 13);
  reopen(h, "B.NDX");
  const auto entriesAfter = walk(h);
  // One hundred built, one added, one deleted. K0 begins with record 10, as there is no record 0.
  ASSERT_EQ(entriesAfter.size(), 100u);
  EXPECT_EQ(entriesAfter.front(), (std::pair<std::string, std::uint32_t>{"K0    ", 10}));
  EXPECT_EQ(entriesAfter.back(), (std::pair<std::string, std::uint32_t>{"K9    ", 99}));
  layer.NdxClose(h);
}

TEST_F(Ndx, DeletingEverythingAndAddingAgain) {
  Handle h = create("A.NDX", 3);
  for (std::uint32_t r = 1; r <= 500; ++r) layer.NdxAdd(h, std::to_string(r % 97), r);
  reopen(h, "A.NDX");
  // Deleted in the opposite order to the adding, until no entry is left. The loop ends when the
  // unsigned r reaches 0.
  for (std::uint32_t r = 500; r >= 1; --r) ASSERT_EQ(layer.NdxDelete(h, std::to_string(r % 97), r), 0) << r;
  EXPECT_TRUE(walk(h).empty());
  reopen(h, "A.NDX");
  EXPECT_TRUE(walk(h).empty());
  // An index emptied by deletes must still take a new entry after being written and opened.
  ASSERT_EQ(layer.NdxAdd(h, "X", 7), 0);
  reopen(h, "A.NDX");
  EXPECT_EQ(walk(h), (std::vector<std::pair<std::string, std::uint32_t>>{{"X  ", 7}}));
  layer.NdxClose(h);
}

TEST_F(Ndx, PositionSurvivesChangesElsewhere) {
  Handle h = create("P.NDX", 3);
  // The keys run from 101 to 150, each with its own record number.
  for (std::uint32_t r = 1; r <= 50; ++r) layer.NdxAdd(h, std::to_string(100 + r), r);
  std::string key = "120";
  double rec = 0;
  ASSERT_EQ(layer.NdxMove(h, key, rec, 0), 0);
  // Both changes are beside the place held at 120: one entry goes in before it and the one right
  // after it disappears. The next move therefore gives 122.
  layer.NdxAdd(h, "001", 99);
  layer.NdxDelete(h, "121", 21);
  EXPECT_EQ(layer.NdxMove(h, key, rec, 1), 0);
  EXPECT_EQ(key, "122");
  layer.NdxDelete(h, "122", 22);
  EXPECT_EQ(layer.NdxMove(h, key, rec, 1), 0);  // the entry it was on is gone: the next one
  EXPECT_EQ(key, "123");
  layer.NdxClose(h);
}

TEST_F(Ndx, CreatedIndexReachesTheDiskOnlyWhenClosed) {
  Handle h = create("K.NDX");
  layer.NdxAdd(h, "OLD", 1);
  layer.NdxClose(h);
  const std::string before = fileBytes(office / "K.NDX");
  // Created over an index that already exists under this name.
  h = create("K.NDX");
  layer.NdxAdd(h, "NEW", 1);
  EXPECT_EQ(fileBytes(office / "K.NDX"), before) << "a build in progress leaves the old index";
  layer.NdxClose(h);
  ASSERT_EQ(layer.NdxOpen(office / "K.NDX", h), 0);
  // Closing puts the new index in place of the old one, so OLD is gone, and no K.ND$ stays behind.
  EXPECT_EQ(walk(h), (std::vector<std::pair<std::string, std::uint32_t>>{{"NEW   ", 1}}));
  EXPECT_FALSE(std::filesystem::exists(office / "K.ND$"));
  layer.NdxClose(h);
}

TEST_F(Ndx, DamagedFilesGiveStatusesNotCrashes) {
  Handle h = create("G.NDX", 4);
  // With 42 entries to a node, 60 need more than one leaf. The root is then an interior node,
  // which the cases with a damaged child rely on.
  for (std::uint32_t r = 1; r <= 60; ++r) layer.NdxAdd(h, std::to_string(1000 + r), r);
  layer.NdxClose(h);
  const std::string good = fileBytes(office / "G.NDX");
  const std::uint32_t root = rixtest::le32(good, 0);
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    int expected;
  };
  // Most cases spoil one header or node field. The root past the file also raises the stated block
  // count to 6000, so that root 5000 lies within it and only the real file length contradicts it.
  // A child that is the root would make a walk go round for ever. For the key order, the first key
  // byte in block 1 becomes 'z', above the digits.
  const Case cases[] = {
      {"empty", [](std::string& b) { b.clear(); }, st::NotNdx},
      {"half a header", [](std::string& b) { b.resize(300); }, st::NotNdx},
      {"key length 0", [](std::string& b) { rixtest::setLe16(b, 12, 0); }, st::NotNdx},
      {"key length 101", [](std::string& b) { rixtest::setLe16(b, 12, 101); }, st::NotNdx},
      {"entry size too small", [](std::string& b) { rixtest::setLe16(b, 18, 8); }, st::NotNdx},
      {"keys per node too many", [](std::string& b) { rixtest::setLe16(b, 14, 100); }, st::NotNdx},
      {"numeric keys", [](std::string& b) { rixtest::setLe16(b, 16, 1); }, st::WrongFileType},
      {"expression without end", [](std::string& b) { std::fill(b.begin() + 24, b.begin() + 512, 'X'); }, st::NotNdx},
      {"root 0", [](std::string& b) { rixtest::setLe32(b, 0, 0); }, st::NotNdx},
      {"root past the file", [](std::string& b) { rixtest::setLe32(b, 0, 5000); rixtest::setLe32(b, 4, 6000); }, st::IndexBlockRange},
      {"child past the file", [root](std::string& b) { rixtest::setLe32(b, root * 512 + 4, 4000); }, st::IndexBlockRange},
      {"child is the root", [root](std::string& b) { rixtest::setLe32(b, root * 512 + 4, root); }, st::IndexDamaged},
      {"node count too large", [root](std::string& b) { rixtest::setLe32(b, root * 512, 1000); }, st::IndexDamaged},
      {"keys out of order", [](std::string& b) { b[512 + 4 + 8] = 'z'; }, st::IndexDamaged},
      {"leaf record 0", [](std::string& b) { rixtest::setLe32(b, 512 + 4 + 4, 0); }, st::IndexDamaged},
      {"file cut", [](std::string& b) { b.resize(b.size() - 512); }, st::IndexBlockRange},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    c.damage(bytes);
    rixtest::writeBytes(office / "D.NDX", bytes);
    Handle d = 0;
    // Damage inside the nodes is also reported by the open itself, not by a later move, and no
    // handle is given out.
    EXPECT_EQ(layer.NdxOpen(office / "D.NDX", d), c.expected) << c.what;
    EXPECT_EQ(d, 0) << c.what;
  }
  EXPECT_EQ(layer.NdxOpen(office / "MISSING.NDX", h), st::FileNotFound);
}

}  // namespace
