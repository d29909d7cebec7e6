#pragma once
// One office for every test that runs screens or commands over the
// program's files: a temporary office folder, the fake clock, a scripted
// terminal that remembers every row it was shown and the toolkit over them
// (with the page readers of UiRig), the run's state and settings, the record
// files (none open), the form table, the current client and a printer that
// writes LPT1.PRN in the office. A per-area fixture adds only its own
// screen environment; TestBook (test_book.h) adds the book.
//
//   struct MyScreen : ::testing::Test, rixtest::TestOffice {
//     MyScreen() : TestOffice({.workingDate = rixtest::mdy(12, 22, 2026)}) {}
//   };
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "clients/current_client.h"
#include "dates/dates.h"
#include "platform/environment.h"
#include "platform/printer.h"
#include "records/record_files.h"
#include "settings/config_settings.h"
#include "settings/run_state.h"
#include "support/recording_terminal.h"
#include "support/record_rows.h"
#include "support/temp_office.h"
#include "support/ui_fixture.h"
#include "ui/forms/form_table.h"

namespace rixtest {

struct OfficeOptions {
  platform::CivilDate today{1988, 8, 8};  // the fake clock's date and time
  platform::TimeOfDay time{9, 0, 0, 0};
  platform::ScriptedTerminal::WhenEmpty whenEmpty = platform::ScriptedTerminal::WhenEmpty::Esc;
  // The run's working date; the clock's date when not given.
  std::optional<dates::PackedDate> workingDate;
  // The sample set: a "/S" run, the record files under their sample names.
  bool sample = false;
  // The office in this existing folder, kept afterwards; a new temporary
  // one when empty.
  std::filesystem::path folder;
};

class TestOffice : public BasicUiRig<RecordingTerminal> {
 public:
  explicit TestOffice(const OfficeOptions& options = {})
      : BasicUiRig(RigStart{options.today, options.time, options.whenEmpty}),
        office(options.folder),
        files(dir, tk, options.sample) {
    run.sampleMode = options.sample;
    run.workingDate = options.workingDate.value_or(
        dates::makeDate(options.today.year, options.today.month, options.today.day));
  }
  ~TestOffice() { files.CloseAllRecordFiles(); }
  TestOffice(const TestOffice&) = delete;
  TestOffice& operator=(const TestOffice&) = delete;

  // A new data file of a base's program layout (under its run name) holding
  // these raw records; whatever stood there before is gone. The index is
  // not touched.
  void writeRecords(const std::string& base, const std::vector<std::string>& rows) {
    std::filesystem::remove(office / files.dataFileName(base));
    ASSERT_TRUE(files.CreateDataFile(base)) << base;
    appendRecords(office / files.dataFileName(base), rows);
  }
  // Every raw record of a base's data file, in record-number order.
  std::vector<std::string> recordsOf(const std::string& base) const {
    return recordsIn(office / files.dataFileName(base));
  }

  TempOffice office;
  const std::filesystem::path dir = office.dir;
  settings::RunState run;
  settings::ConfigSettings config;
  records::RecordFiles files;
  ui::FormTable form;
  clients::CurrentClient client;
  platform::Environment environment{{{"RIX_LPT1", (dir / "LPT1.PRN").string()}}};
  platform::Printer printer{environment, dir};
};

}  // namespace rixtest
