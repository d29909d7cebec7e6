#pragma once
// The test office on 12/22/26 for the maintenance screens, its terminal
// failing a test whose screen waits past the script, with helpers that put
// records into the files and read them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maintenance/maint_env.h"
#include "maintenance/maint_record.h"
#include "support/test_office.h"

namespace rixtest {

struct MaintOffice : ::testing::Test, TestOffice {
  maintenance::MaintenanceEnv env{tk, files, form, run, printer, client};

  MaintOffice()
      : TestOffice({.today = {2026, 12, 22},
                    .time = {10, 0, 0, 0},
                    .whenEmpty = platform::ScriptedTerminal::WhenEmpty::Fail}) {}

  // A pause long enough for a box that waits up to `seconds`.
  void boxTimesOut(int seconds) { term.pause(seconds * 18 + 1); }

  // Appends records (full raw texts: deletion flag, then the fields) to a
  // base's data file, made when missing, then rebuilds its index.
  void addRecords(const std::string& base, const std::vector<std::string>& raw) {
    if (!std::filesystem::exists(office / files.dataFileName(base))) {
      ASSERT_TRUE(files.CreateDataFile(base));
    }
    appendRecords(office / files.dataFileName(base), raw);
    ASSERT_TRUE(files.RebuildIndex(base)) << base;
  }

  // A provider record: code, name and schedule 1 (AM start, AM end, PM start, PM end).
  static std::string provider(const std::string& code, const std::string& name,
                              const std::vector<std::string>& schedule1 = {"08:00a", "12:00p", "01:00p", "05:00p"}) {
    std::string r = " " + padded(code, 4) + padded(name, 20) + padded("", 13) + padded("", 9);
    for (int s = 0; s < 20; ++s) r += padded(s < 4 && s < int(schedule1.size()) ? schedule1[std::size_t(s)] : "", 6);
    return r;
  }
  // A calendar record: code, YYMM, the day values ("" = all blank).
  static std::string calendar(const std::string& code, const std::string& yymm, const std::string& days = "",
                              char flag = ' ') {
    return std::string(1, flag) + padded(code, 4) + yymm + padded(days, 31);
  }
  static std::string service(const std::string& code, const std::string& description, const std::string& length,
                             const std::string& hcfa) {
    return " " + padded(code, 3) + padded(description, 15) + (std::string(3, ' ') + length).substr(length.size()) +
           padded(hcfa, 5);
  }

  // Every record of a base's data file, raw, in record-number order.
  std::vector<std::string> records(const std::string& base) { return recordsOf(base); }
  // The index walked in key order: (key, record number).
  std::vector<std::pair<std::string, double>> indexEntries(const std::string& base) {
    const auto walked = indexIfOpens(office / files.indexFileName(base));
    EXPECT_TRUE(walked) << base;
    return walked.value_or(std::vector<std::pair<std::string, double>>{});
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
};

}  // namespace rixtest
