// Our side of the maintenance interop tests: `maintenance_peer DIR` types
// providers, services and calendars into the maintenance screens in DIR (a
// code changed, a calendar marked deleted, Fill Standard and Copy Week) and
// writes DIR/MAINT.TXT with what the files must hold:
//   FILE name                            then, for that file,
//   REC flag hex-of-field ...            in record order ("-" for blank)
//   KEY hex-of-key recno                 in index order
// The peers compare PROVIDER, SERVICES and CALENDAR (.DBF and .NDX) with it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "maintenance/calendar_screens.h"
#include "maintenance/form_screens.h"
#include "maintenance/maint_file.h"
#include "support/test_office.h"

#include "peer_hex.h"

namespace {

namespace keys = platform::keys;
using rixtest::hex;

struct Expected {
  std::string name;
  std::vector<std::pair<char, std::vector<std::string>>> records;  // flag, field texts
  std::vector<std::pair<std::string, int>> keys;                   // in index order
};

// The maintenance screens in the office DIR, on 03/15/94; DIR is kept for
// the peers.
struct MaintenancePeer : rixtest::TestOffice {
  explicit MaintenancePeer(const std::filesystem::path& folder)
      : TestOffice({.today = {1994, 3, 15},
                    .time = {10, 0, 0, 0},
                    .whenEmpty = platform::ScriptedTerminal::WhenEmpty::Fail,
                    .folder = folder}) {}
  int typeRecords();
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: maintenance_peer DIR\n";
    return 2;
  }
  return MaintenancePeer(argv[1]).typeRecords();
}

int MaintenancePeer::typeRecords() {
  tk.HelpFileBase.clear();
  const maintenance::MaintenanceEnv env{tk, files, form, run, printer, client};
  auto typeText = [&](std::string_view text) { term.type(text); };
  auto saved = [&] { term.pause(19); };  // "Saving Data"

  auto runOn = [&](const maintenance::MaintFile& file, auto screen, bool providerPair) {
    if (providerPair && !files.providers.open()) return false;
    if (!files.fileOf(file.baseName).open()) return false;
    form.resize(34);
    tk.DuplicateValues.assign(34, std::string());
    maintenance::MaintSession s(env, file);
    screen(s);
    files.CloseMaintenanceFiles();
    return term.keysLeft() == 0;
  };

  // Providers: code, name, phone, speciality, schedule 1; the second with
  // "=" taking the name of the first and a schedule 2.
  typeText("dr1");
  term.press(keys::Enter);
  typeText("Dr. M\x81ller");
  term.press(keys::Enter);
  typeText("2125551234");
  term.press(keys::Enter);
  typeText("Dentist");
  term.press(keys::Enter);
  for (const char* t : {"0830a", "1200p", "0100p", "0530p"}) {
    typeText(t);
    term.press(keys::Enter);
  }
  term.press(keys::F10);
  saved();
  typeText("ab");
  term.press(keys::Enter);
  typeText("Dr. Baker");
  term.press({keys::Enter, keys::Enter, keys::Enter});
  typeText("0900a");
  term.press({keys::Enter, keys::Enter, keys::Enter});
  typeText("0400p");
  term.press(keys::Enter);
  typeText("0700a");
  term.press(keys::F10);
  saved();
  term.press(keys::Esc);
  if (!runOn(maintenance::ProviderFile(), maintenance::NewFormRecords, false)) return 1;

  // Services.
  for (const auto& [code, description, length, hcfa] :
       {std::tuple{"ex", "Exam", "30", "90801"}, {"EX", "Exam long", "60", "90802"}, {"co", "Consult", "5", ""}}) {
    typeText(code);
    term.press(keys::Enter);
    typeText(description);
    term.press(keys::Enter);
    typeText(length);
    term.press(keys::Enter);
    typeText(hcfa);
    term.press(keys::F10);
    saved();
  }
  term.press(keys::Esc);
  if (!runOn(maintenance::ServicesFile(), maintenance::NewFormRecords, false)) return 1;

  // Calendars: March 94 of both providers by Fill Standard (AB comes first
  // in the index), April of DR1 with 2 on day 3 copied over the month.
  term.press({keys::Enter, keys::F5, keys::F10});
  saved();
  term.pause(37);  // the month is shown again: "Already exists"
  term.press(keys::End);
  term.press({keys::Enter, keys::F5, keys::F10});
  saved();
  term.pause(37);
  term.press({keys::PgDn, keys::Enter, keys::Enter, keys::Enter});
  typeText("2");
  term.press({keys::Enter, keys::F6, keys::F10});
  saved();
  term.pause(37);
  term.press(keys::Esc);
  if (!runOn(maintenance::CalendarFile(), maintenance::NewCalendars, true)) return 1;

  // The AB calendar marked deleted; then DR1 becomes DR2, its calendars along.
  term.press(keys::F8);
  saved();
  term.press(keys::Esc);
  if (!runOn(maintenance::CalendarFile(), maintenance::ViewEditDeleteCalendars, true)) return 1;
  term.press(keys::End);
  term.press(keys::Enter);
  typeText("DR2");
  term.press(keys::F10);
  saved();
  term.press(keys::Esc);
  if (!runOn(maintenance::ProviderFile(), maintenance::ViewEditFormRecords, false)) return 1;
  files.CloseAllRecordFiles();

  const std::string march = "1111001111100111110011111001111";  // 03/01/94 was a Tuesday
  std::string april(31, ' ');
  for (int d = 3; d <= 30; d += 7) april[std::size_t(d - 1)] = '2';
  std::vector<std::string> able{"AB", "Dr. Baker", "", "", "09:00a", "", "", "04:00p", "07:00a"};
  std::vector<std::string> muller{"DR2", "Dr. M\x81ller", "(212)555-1234", "Dentist", "08:30a", "12:00p", "01:00p",
                                  "05:30p"};
  able.resize(24);
  muller.resize(24);
  auto calendarFields = [](const std::string& code, const std::string& yymm, const std::string& days) {
    std::vector<std::string> f{code, yymm};
    for (int d = 0; d < 31; ++d) f.push_back(std::string(1, days[std::size_t(d)]));
    return f;
  };
  const std::vector<Expected> expected{
      {"PROVIDER", {{' ', muller}, {' ', able}}, {{"AB  ", 2}, {"DR2 ", 1}}},
      {"SERVICES",
       {{' ', {"EX", "Exam", " 30", "90801"}}, {' ', {"EX", "Exam long", " 60", "90802"}}, {' ', {"CO", "Consult", "  5", ""}}},
       {{"CO      ", 3}, {"EX 90801", 1}, {"EX 90802", 2}}},
      {"CALENDAR",
       {{'*', calendarFields("AB", "9403", march)}, {' ', calendarFields("DR2", "9403", march)},
        {' ', calendarFields("DR2", "9404", april)}},
       {{"AB  9403*", 1}, {"DR2 9403 ", 2}, {"DR2 9404 ", 3}}},
  };
  std::ofstream out(dir / "MAINT.TXT", std::ios::binary);
  for (const Expected& e : expected) {
    out << "FILE " << e.name << "\n";
    for (const auto& [flag, fields] : e.records) {
      out << "REC " << (flag == '*' ? 1 : 0);
      for (const std::string& f : fields) {
        std::string trimmed = f;
        trimmed.erase(trimmed.find_last_not_of(' ') + 1);
        out << " " << hex(trimmed);
      }
      out << "\n";
    }
    for (const auto& [key, rec] : e.keys) out << "KEY " << hex(key) << " " << rec << "\n";
  }
  return out ? 0 : 1;
}
