#pragma once
// A temporary office for the maintenance screens: the record files over a
// scripted terminal that remembers what it showed, the shared form table,
// and helpers that put records into the files and read them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maintenance/maint_env.h"
#include "maintenance/maint_record.h"
#include "platform/environment.h"
#include "platform/fake_clock.h"
#include "records/record_files.h"
#include "support/recording_terminal.h"
#include "support/temp_office.h"

namespace rixtest {

struct MaintOffice : ::testing::Test {
  TempOffice office;
  platform::FakeClock clock{{2026, 12, 22}, {10, 0, 0, 0}};
  RecordingTerminal term{clock, platform::ScriptedTerminal::WhenEmpty::Fail};
  ui::Toolkit tk{term, clock};
  records::RecordFiles files{office.dir, tk, false};
  // The files as another program sees them, for putting records in and
  // reading them back past the program's own routines.
  dbase::RecordLayer peer{[this] { return clock.systemDate(); }};
  ui::FormTable form;
  settings::RunState run;
  platform::Environment environment{{{"RIX_LPT1", (office.dir / "LPT1.PRN").string()}}};
  platform::Printer printer{environment, office.dir};
  clients::CurrentClient client;
  maintenance::MaintenanceEnv env{tk, files, form, run, printer, client};

  MaintOffice() { tk.InitScreenAndKeys(); }

  // A pause long enough for a box that waits up to `seconds`.
  void boxTimesOut(int seconds) { term.pause(seconds * 18 + 1); }

  // Appends records (full raw texts: deletion flag, then the fields) to a
  // base's data file, made when missing, then rebuilds its index.
  void addRecords(const std::string& base, const std::vector<std::string>& raw) {
    if (!std::filesystem::exists(office / files.dataFileName(base))) ASSERT_TRUE(files.CreateDataFile(base));
    dbase::Handle h = 0;
    ASSERT_EQ(peer.DbOpen(office / files.dataFileName(base), h), 0);
    for (const std::string& r : raw) {
      double n = 0;
      ASSERT_EQ(peer.DbWrite(h, n, r), 0) << r;
    }
    peer.DbClose(h);
    ASSERT_TRUE(files.RebuildIndex(base));
  }

  static std::string pad(const std::string& s, std::size_t width) {
    return (s + std::string(width, ' ')).substr(0, width);
  }
  // A provider record: code, name and schedule 1 (AM start, AM end, PM start, PM end).
  static std::string provider(const std::string& code, const std::string& name,
                              const std::vector<std::string>& schedule1 = {"08:00a", "12:00p", "01:00p", "05:00p"}) {
    std::string r = " " + pad(code, 4) + pad(name, 20) + pad("", 13) + pad("", 9);
    for (int s = 0; s < 20; ++s) r += pad(s < 4 && s < int(schedule1.size()) ? schedule1[std::size_t(s)] : "", 6);
    return r;
  }
  // A calendar record: code, YYMM, the day values ("" = all blank).
  static std::string calendar(const std::string& code, const std::string& yymm, const std::string& days = "",
                              char flag = ' ') {
    return std::string(1, flag) + pad(code, 4) + yymm + pad(days, 31);
  }
  static std::string service(const std::string& code, const std::string& description, const std::string& length,
                             const std::string& hcfa) {
    return " " + pad(code, 3) + pad(description, 15) + (std::string(3, ' ') + length).substr(length.size()) +
           pad(hcfa, 5);
  }

  // Every record of a base's data file, raw, in record-number order.
  std::vector<std::string> records(const std::string& base) {
    std::vector<std::string> out;
    dbase::Handle h = 0;
    EXPECT_EQ(peer.DbOpen(office / files.dataFileName(base), h), 0);
    dbase::DbFileInfo info;
    peer.DbInfo(h, info);
    std::string r;
    for (double n = 1; n <= info.recordCount; ++n) {
      peer.DbRead(h, n, r);
      out.push_back(r);
    }
    peer.DbClose(h);
    return out;
  }
  // The index walked in key order: (key, record number).
  std::vector<std::pair<std::string, double>> indexEntries(const std::string& base) {
    std::vector<std::pair<std::string, double>> out;
    dbase::Handle h = 0;
    EXPECT_EQ(peer.NdxOpen(office / files.indexFileName(base), h), 0);
    std::string key;
    double rec = 0;
    for (int rc = peer.NdxMove(h, key, rec, -2); rc == 0; rc = peer.NdxMove(h, key, rec, 1)) out.emplace_back(key, rec);
    peer.NdxClose(h);
    return out;
  }

  // Opens a file's pair as the maintenance menu does and runs a screen on it.
  template <typename Screen>
  void runOn(const maintenance::MaintFile& file, Screen screen) {
    ASSERT_TRUE(files.fileOf(file.baseName).open());
    form.resize(34);
    tk.DuplicateValues.assign(34, std::string());
    maintenance::MaintSession session(env, file);
    screen(session);
    files.CloseMaintenanceFiles();
    EXPECT_EQ(term.keysLeft(), 0u) << "the screen ended before its script did";
  }

  // Text of a row of the page (1-based), trailing blanks removed.
  std::string rowText(int row) const {
    std::string out = tk.textAt(row, 1, 80);
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
  }
};

}  // namespace rixtest
