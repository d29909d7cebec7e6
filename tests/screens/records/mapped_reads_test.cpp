// The client file read through its mapping and, where a file system cannot
// map, through transfers: every reader sees the same records either way,
// and another program that cuts the file short under an open record file
// makes a read past the new end a record-file error, never a crash.
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors.h"
#include "screens/records/record_files_fixture.h"

namespace {

// This test program's file mappings can be refused, as a file system that
// cannot map refuses them; the other maps (the C library's own) go through.
struct MapRefusal {
  bool on = false;
  long refused = 0;
};
MapRefusal& mapRefusal() {
  static MapRefusal r;
  return r;
}

}  // namespace

extern "C" void* mmap(void* at, size_t length, int protection, int flags, int fd, off_t offset) {
  using Mmap = void* (*)(void*, size_t, int, int, int, off_t);
  static const auto real = reinterpret_cast<Mmap>(::dlsym(RTLD_NEXT, "mmap"));
  if (fd >= 0 && mapRefusal().on) {
    ++mapRefusal().refused;
    errno = ENODEV;
    return MAP_FAILED;
  }
  return real(at, length, protection, flags, fd, offset);
}
extern "C" void* mmap64(void*, size_t, int, int, int, off_t) __attribute__((alias("mmap")));

namespace {

constexpr int Clients = 300;

struct MappedReads : rixtest::RecordFilesTest {
  std::vector<std::string> rows;

  MappedReads() {
    const auto schema = records::SchemaOf('L');
    for (int i = 0; i < Clients; ++i)
      rows.push_back(client("LAST" + std::to_string(1000 + (i * 37) % Clients), "F" + std::to_string(i)));
    makeFile("CLIENTS.DBF", {schema.begin(), schema.end()}, rows);
  }
  ~MappedReads() override { mapRefusal() = {}; }

  std::string stored(int n) const { return rows[static_cast<std::size_t>(n - 1)]; }
  // Every record read by number, in key order and in record order, against
  // what was written.
  void expectEveryRecord(records::RecordFile& clients) {
    std::vector<double> order;
    ASSERT_TRUE(clients.numbersInKeyOrder(order));
    ASSERT_EQ(order.size(), rows.size());
    for (double n : order) {
      const records::Step s = clients.read(n);
      ASSERT_TRUE(s) << n;
      EXPECT_EQ(s.record.raw(), stored(static_cast<int>(n)));
    }
    int seen = 0;
    EXPECT_TRUE(clients.forEach(1, clients.count(), [&](const records::RecordView& r) {
      EXPECT_EQ(r.raw(), stored(static_cast<int>(r.number())));
      return ++seen > 0;
    }));
    EXPECT_EQ(seen, Clients);
    std::vector<double> viewed;
    EXPECT_TRUE(clients.forEachInKeyOrder([&](const records::RecordView& r) {
      EXPECT_EQ(r.raw(), stored(static_cast<int>(r.number())));
      viewed.push_back(r.number());
      return true;
    }));
    EXPECT_EQ(viewed, order);
  }
  bool shows(const std::string& text) const {
    for (int row = 1; row <= 25; ++row)
      if (presentedRowText(row).find(text) != std::string::npos) return true;
    return false;
  }
  void cutTo(int records) {
    const auto size = std::filesystem::file_size(office / "CLIENTS.DBF");
    const auto kept = size - 1 - std::uintmax_t(Clients - records) * rows[0].size();
    ASSERT_EQ(::truncate((office / "CLIENTS.DBF").c_str(), static_cast<off_t>(kept)), 0);
  }
};

TEST_F(MappedReads, WithoutMappingEveryReaderSeesTheRecordsAndTheWritesOfOthers) {
  for (bool mapping : {true, false}) {
    SCOPED_TRACE(mapping ? "mapped" : "by transfers");
    mapRefusal().on = !mapping;
    ASSERT_TRUE(files.clients.open());
    expectEveryRecord(files.clients);
    // A save through one handle is what another reads next, and so is an
    // append, whichever way each reads.
    records::RecordFile other(files, "CLIENTS");
    ASSERT_TRUE(other.openData());
    ASSERT_TRUE(other.read(7));
    const records::RecordView before = other.view(7);
    records::Record changed = files.clients.read(7).record;
    changed.set(3, "CHANGED");
    ASSERT_TRUE(files.clients.save(changed));
    EXPECT_EQ(other.read(7).record.raw(), changed.raw());
    // A view taken after a save through another handle sees the save.
    EXPECT_EQ(other.view(7).raw(), changed.raw());
    EXPECT_EQ(before.number(), 7);
    records::Record added = files.clients.blank();
    added.set(2, "ADDED");
    ASSERT_TRUE(files.clients.add(added));
    EXPECT_EQ(other.count(), Clients + 1);
    EXPECT_EQ(other.read(Clients + 1).record.raw(), added.raw());
    EXPECT_EQ(mapRefusal().refused > 0, !mapping);
    ASSERT_TRUE(other.close());
    ASSERT_TRUE(files.clients.close());
    // Back as it was for the next round.
    std::filesystem::remove(office / "CLIENTS.DBF");
    std::filesystem::remove(office / "CLIENTS.NDX");
    const auto schema = records::SchemaOf('L');
    makeFile("CLIENTS.DBF", {schema.begin(), schema.end()}, rows);
  }
}

TEST_F(MappedReads, AFileCutShortBehindAnOpenRecordFileIsAReadErrorNotACrash) {
  // Each way a reader meets the cut first: a read by number, a scan in
  // record order, a walk in key order viewing each record; mapped and by
  // transfers.
  enum class Reader { ByNumber, Scan, KeyOrder };
  struct Case {
    const char* what;
    bool mapping;
    Reader reader;
  };
  for (const Case c : {Case{"mapped, read by number", true, Reader::ByNumber}, Case{"mapped, scan", true, Reader::Scan},
                       Case{"mapped, key order", true, Reader::KeyOrder},
                       Case{"by transfers, read by number", false, Reader::ByNumber},
                       Case{"by transfers, scan", false, Reader::Scan},
                       Case{"by transfers, key order", false, Reader::KeyOrder}}) {
    SCOPED_TRACE(c.what);
    mapRefusal().on = !c.mapping;
    ASSERT_TRUE(files.clients.open());
    ASSERT_TRUE(files.clients.read(1));
    cutTo(100);
    if (c.reader == Reader::KeyOrder) {
      // Records before the cut are visited whole; the first one past it
      // stops the walk on the error box.
      int seen = 0;
      EXPECT_THROW(files.clients.forEachInKeyOrder([&](const records::RecordView& r) {
        EXPECT_LE(r.number(), 100);
        EXPECT_EQ(r.raw(), stored(static_cast<int>(r.number())));
        return ++seen > 0;
      }),
                   platform::ProgramEnd);
      EXPECT_LT(seen, 100);
    } else if (c.reader == Reader::Scan) {
      int seen = 0;
      long sum = 0;
      EXPECT_THROW(files.clients.forEach(1, Clients,
                                         [&](const records::RecordView& r) {
                                           for (char b : r.raw()) sum += b;
                                           return ++seen > 0;
                                         }),
                   platform::ProgramEnd);
      // Mapped, nothing past the cut is visited; by transfers, what the
      // first read brought ahead (a 64 KB block) is still visited from it.
      EXPECT_LE(seen, c.mapping ? 101 : 1 + 65536 / 519);
    } else {
      EXPECT_FALSE(files.clients.read(250, records::RecordFile::Report::Quiet));
      EXPECT_FALSE(files.clients.read(Clients, records::RecordFile::Report::Quiet));
      // What is still there reads as it was.
      for (int n : {1, 50, 100}) EXPECT_EQ(files.clients.read(n).record.raw(), stored(n)) << n;
      // Shown: the record-file box, and the run ends as for any read fault.
      EXPECT_THROW(files.clients.read(200), platform::ProgramEnd);
    }
    EXPECT_TRUE(shows("ERROR 30 has occurred"));
    EXPECT_TRUE(shows("READ FAULT"));
    EXPECT_TRUE(shows("FILE: CLIENTS.DBF"));
    files.clients.close();
    std::filesystem::remove(office / "CLIENTS.DBF");
    std::filesystem::remove(office / "CLIENTS.NDX");
    const auto schema = records::SchemaOf('L');
    makeFile("CLIENTS.DBF", {schema.begin(), schema.end()}, rows);
  }
}

TEST_F(MappedReads, ARecordWhoseTailIsCutAwayWithItsPageIsAReadErrorNotItsHead) {
  // The file cut where a record runs into its next page: the record's head,
  // deletion flag and all, is still there, its tail is not. A reader must
  // meet the cut at the view, never read the tail after it.
  ASSERT_TRUE(files.clients.open());
  ASSERT_TRUE(files.clients.read(1));
  const std::uint64_t header = std::filesystem::file_size(office / "CLIENTS.DBF") - 1 - Clients * rows[0].size();
  constexpr std::uint64_t Page = 4096;
  int n = Clients / 2;
  const auto startOf = [&](int r) { return header + std::uint64_t(r - 1) * rows[0].size(); };
  while (startOf(n) / Page == (startOf(n + 1) - 1) / Page) ++n;
  const std::uint64_t cut = (startOf(n + 1) - 1) / Page * Page;
  ASSERT_GT(cut, startOf(n));
  ASSERT_EQ(::truncate((office / "CLIENTS.DBF").c_str(), static_cast<off_t>(cut)), 0);
  EXPECT_EQ(files.clients.read(n - 1).record.raw(), stored(n - 1));
  EXPECT_FALSE(files.clients.read(n, records::RecordFile::Report::Quiet));
  EXPECT_EQ(files.clients.view(n, records::RecordFile::Report::Quiet).number(), 0);
  int seen = 0;
  EXPECT_THROW(files.clients.forEachInKeyOrder([&](const records::RecordView& r) {
    EXPECT_LT(r.number(), n);
    EXPECT_EQ(r.raw(), stored(static_cast<int>(r.number())));
    return ++seen > 0;
  }, 3),
               platform::ProgramEnd);
  EXPECT_TRUE(shows("READ FAULT"));
}

}  // namespace
