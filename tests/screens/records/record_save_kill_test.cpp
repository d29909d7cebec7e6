// A record save of every kind, cut short before each of its file-changing
// calls in turn (the process killed there, or that one call failing as on a
// full disk): at the next open every record and its index agree, the
// record is whole as before or as after, and a failed save says why and
// leaves both files as they were.
//
// The save runs in this test program started again under a preloaded shim
// that counts the calls (tests/shim); RecordSaveDriver.OneSave is that run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "records/record_files.h"
#include "screens/records/record_files_fixture.h"

namespace {

using rixtest::padded;
namespace fs = std::filesystem;

// One kind of save: the file, the record it changes (0 for a new one), the
// field whose new value moves its key, and that value.
struct SaveKind {
  const char* name;
  const char* base;
  double record;
  const char* field;
  const char* value;
};

constexpr SaveKind Kinds[] = {
    {"folder-new", "CLIENTS", 0, "LASTNAME", "Young"},
    {"folder-edit", "CLIENTS", 1, "LASTNAME", "Young"},
    {"provider-new", "PROVIDER", 0, "CODE", "QQ"},
    {"provider-edit", "PROVIDER", 1, "CODE", "QQ"},
    {"service-new", "SERVICES", 0, "SERV_CODE", "QQ1"},
    {"service-edit", "SERVICES", 1, "SERV_CODE", "QQ1"},
    {"calendar-new", "CALENDAR", 0, "PROVIDER", "QQ"},
    {"calendar-edit", "CALENDAR", 1, "PROVIDER", "QQ"},
};

const SaveKind* kindNamed(const std::string& name) {
  for (const SaveKind& k : Kinds)
    if (name == k.name) return &k;
  return nullptr;
}

// The save itself, as a screen makes it: what came of it on stdout, then
// every text the screen showed.
TEST(RecordSaveDriver, OneSave) {
  const char* kindName = std::getenv("RIX_SAVE_KIND");
  const char* office = std::getenv("RIX_SAVE_OFFICE");
  if (kindName == nullptr || office == nullptr) GTEST_SKIP() << "run by the tests below";
  const SaveKind* kind = kindNamed(kindName);
  ASSERT_NE(kind, nullptr);
  rixtest::UiRig rig;
  std::string shown;
  rig.term.onPresent = [&](const platform::Page&) {
    for (int r = 1; r <= 25; ++r) shown += rig.presentedRowText(r) + "\n";
  };
  records::RecordFiles files(office, rig.tk, false);
  records::RecordFile& file = files.fileOf(kind->base);
  std::string outcome = "open failed";
  try {
    if (file.open()) {
      records::Record record = kind->record == 0 ? file.blank() : file.read(kind->record).record;
      record.set(kind->field, kind->value);
      const records::SaveResult saved = kind->record == 0 ? file.add(record) : file.save(record);
      outcome = saved ? "saved" : "failed";
      file.close();
    }
  } catch (const platform::ProgramEnd&) {
    outcome = "ended";
  }
  std::printf("OUTCOME %s\n%s", outcome.c_str(), shown.c_str());
}

struct RecordSaveCutShort : rixtest::RecordFilesTest {
  // Three records of each file, with their indexes.
  void makeOffice() {
    auto schema = [](char letter) {
      return std::vector<records::SchemaField>(records::SchemaOf(letter).begin(), records::SchemaOf(letter).end());
    };
    makeFile("CLIENTS.DBF", schema('L'), {client("Smith", "John"), client("Adams", "Eve"), client("Smith", "Jo")});
    auto provider = [](const std::string& code) {
      return " " + padded(code, 4) + padded("Dr " + code, 20) + std::string(142, ' ');
    };
    makeFile("PROVIDER.DBF", schema('R'), {provider("AA"), provider("BB"), provider("CC")});
    auto service = [](const std::string& code) {
      return " " + padded(code, 3) + padded("Visit", 15) + " 30" + padded("", 5);
    };
    makeFile("SERVICES.DBF", schema('E'), {service("AB1"), service("CD2"), service("EF3")});
    auto calendar = [](const std::string& code, const std::string& yymm) {
      return " " + padded(code, 4) + yymm + std::string(31, '1');
    };
    makeFile("CALENDAR.DBF", schema('A'), {calendar("AA", "9403"), calendar("BB", "9403"), calendar("AA", "9404")});
    for (const char* base : {"CLIENTS", "PROVIDER", "SERVICES", "CALENDAR"}) ASSERT_TRUE(files.RebuildIndex(base));
    for (const auto& f : fs::directory_iterator(office.dir)) pristine.emplace_back(f.path().filename(), rixtest::fileBytes(f.path()));
  }
  void restore() {
    for (const auto& f : fs::directory_iterator(office.dir)) fs::remove(f.path());
    for (const auto& [name, bytes] : pristine) rixtest::writeBytes(office / name.string(), bytes);
  }

  struct Run {
    bool finished = false;  // the process ended by itself
    std::string output;     // the driver's outcome line and what it showed
    std::string outcome() const {
      const std::size_t at = output.find("OUTCOME ");
      if (at == std::string::npos) return {};
      return output.substr(at + 8, output.find('\n', at) - at - 8);
    }
  };
  // The driver under the shim, with the N-th file-changing call killed or failed.
  Run runSave(const SaveKind& kind, long at, const char* what) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::setenv("LD_PRELOAD", RIX_FILE_CALL_SHIM, 1);
      ::setenv("RIX_SHIM_AT", std::to_string(at).c_str(), 1);
      ::setenv("RIX_SHIM_DO", what, 1);
      ::setenv("RIX_SAVE_KIND", kind.name, 1);
      ::setenv("RIX_SAVE_OFFICE", office.dir.c_str(), 1);
      ::execl("/proc/self/exe", "record_save_driver", "--gtest_filter=RecordSaveDriver.OneSave", "--gtest_brief=1",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    Run run;
    char buffer[4096];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, std::size_t(got));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.finished = WIFEXITED(status);
    return run;
  }

  // What the index must hold: every record's key, in key order.
  std::vector<std::pair<std::string, double>> expectedEntries(records::RecordFile& file) {
    std::vector<std::pair<std::string, double>> out;
    EXPECT_TRUE(file.forEach(1, file.count(), [&](const records::RecordView& r) {
      out.emplace_back(file.keyOf(r), r.number());
      return true;
    }));
    std::sort(out.begin(), out.end());
    return out;
  }

  // After a run: the next open mends what the run left, every record and
  // its entry agree, and the record saved is whole as before or as after.
  // True when the save is in the files.
  bool checkAfter(const SaveKind& kind, const std::string& before) {
    records::RecordFiles next(office.dir, tk, false);
    records::RecordFile& file = next.fileOf(kind.base);
    EXPECT_TRUE(file.open());
    EXPECT_EQ(rixtest::indexOnDisk(office / next.indexFileName(kind.base)), expectedEntries(file));
    bool saved = false;
    if (kind.record == 0) {
      saved = file.count() == 4;
      if (saved) EXPECT_EQ(file.read(4).record.field(kind.field).substr(0, std::string(kind.value).size()), kind.value);
      else EXPECT_EQ(file.count(), 3);
    } else {
      const records::Record r = file.read(kind.record).record;
      saved = r.raw() != before;
      if (saved) {
        records::Record changed = file.copyOf(records::RecordView(&file.fields(), before, kind.record));
        changed.set(kind.field, kind.value);
        EXPECT_EQ(r.raw(), changed.raw()) << "the record as saved, whole";
      }
    }
    file.close();
    EXPECT_FALSE(fs::exists(office / "RECSAVE.INT")) << "the open finished what the save left";
    return saved;
  }

  std::string recordBefore(const SaveKind& kind) {
    if (kind.record == 0) return {};
    records::RecordFiles look(office.dir, tk, false);
    records::RecordFile& file = look.fileOf(kind.base);
    EXPECT_TRUE(file.open());
    return file.read(kind.record).record.raw();
  }

  std::vector<std::pair<fs::path, std::string>> pristine;
};

TEST_F(RecordSaveCutShort, KilledBeforeEachFileCallTheRecordAndItsIndexAgree) {
  makeOffice();
  for (const SaveKind& kind : Kinds) {
    SCOPED_TRACE(kind.name);
    int before = 0, after = 0;
    for (long at = 1;; ++at) {
      SCOPED_TRACE("killed before call " + std::to_string(at));
      restore();
      const std::string old = recordBefore(kind);
      const Run run = runSave(kind, at, "kill");
      const bool saved = checkAfter(kind, old);
      (saved ? after : before) += 1;
      if (run.finished) {
        EXPECT_EQ(run.outcome(), "saved") << run.output;
        EXPECT_TRUE(saved);
        break;
      }
      ASSERT_LT(at, 100) << "the save never finished";
      if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(before, 0);
  }
}

TEST_F(RecordSaveCutShort, AFailedFileCallSaysWhyAndLeavesBothAsTheyWere) {
  makeOffice();
  for (const SaveKind& kind : Kinds) {
    SCOPED_TRACE(kind.name);
    for (long at = 1;; ++at) {
      SCOPED_TRACE("call " + std::to_string(at) + " fails");
      restore();
      const std::string old = recordBefore(kind);
      const Run run = runSave(kind, at, "enospc");
      ASSERT_TRUE(run.finished) << run.output;
      EXPECT_EQ(run.output.find("KEY NOT FOUND IN INDEX"), std::string::npos) << run.output;
      const bool saved = checkAfter(kind, old);
      const std::string outcome = run.outcome();
      if (outcome == "failed" || outcome == "ended") {
        EXPECT_FALSE(saved) << "a refused save changed nothing";
      }
      // A call failing after the save was whole (the close, say) is said, and the save stands.
      if (outcome == "saved") {
        EXPECT_TRUE(saved);
      }
      if (outcome == "saved" && run.output.find("ERROR") == std::string::npos) break;
      ASSERT_LT(at, 100) << "the save never went through";
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

}  // namespace
