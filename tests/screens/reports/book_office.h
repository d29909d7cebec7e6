#pragma once
// A small office for the commands that work over the whole book: two
// providers, three services with their index, a few client folders and a
// book built entry by entry, in a temporary directory.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "book/store/store.h"
#include "clients/current_client.h"
#include "records/record_files.h"
#include "records/schemas.h"
#include "settings/config_settings.h"
#include "settings/run_state.h"
#include "platform/fake_clock.h"
#include "support/recording_terminal.h"
#include "support/temp_office.h"

namespace rixtest {

// A folder by field name; fields not given are blank.
using FolderFields = std::map<std::string, std::string>;

inline std::string recordOf(char kind, const std::map<std::string, std::string>& values) {
  std::string r(1, ' ');
  for (const records::SchemaField& field : records::SchemaOf(kind)) {
    auto it = values.find(field.name);
    std::string v = it == values.end() ? "" : it->second;
    v.resize(static_cast<std::size_t>(field.width), ' ');
    r += v;
  }
  return r;
}

inline void require(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("office set-up failed: " + what);
}

// Usable outside a test too (the interop programs build their files with it).
struct BookOfficeRig {
  platform::FakeClock clock{{1994, 1, 10}, {10, 0, 0, 0}};
  RecordingTerminal term{clock};
  ui::Toolkit tk{term, clock};
  TempOffice office;
  records::RecordFiles files{office.dir, tk, false};
  settings::RunState run;
  settings::ConfigSettings config;
  clients::CurrentClient client;
  book::Store store{tk, run, office.dir};

  BookOfficeRig() {
    tk.InitScreenAndKeys();
    run.workingDate = dates::packDate("01/10/94");
    config.officeInfo = {"Harbor Street Clinic", "12 Harbor Street", "Portland, ME 04101", "(207)555-0100"};
    store.setProviders({{"DRA ", "Dr. Ames"}, {"DRB ", "Dr. Brook"}}, 16);
    store.setServices({{"X1 ", "Exam", "120"}, {"Y2 ", "Follow-up", " 30"}, {"Z3 ", "Gone", " 15"}});
    store.loadBookBytes("", 2800);
    writeServiceFile({{"X1 ", "99213"}, {"Y2 ", "90801"}});  // Z3 is no longer in the file
  }
  ~BookOfficeRig() { files.CloseAllRecordFiles(); }

  void writeServiceFile(const std::vector<std::pair<std::string, std::string>>& codes) {
    std::vector<std::string> rows;
    for (const auto& [code, hcfa] : codes)
      rows.push_back(recordOf('E', {{"SERV_CODE", code}, {"DESCRIPTON", "Service"}, {"LENGTH", " 30"}, {"HCFA_CODE", hcfa}}));
    writeFile("SERVICES", rows);
    files.RebuildIndex("SERVICES");
  }

  void writeFile(const std::string& base, const std::vector<std::string>& rows) {
    std::filesystem::remove(office / (base + ".DBF"));
    files.CreateDataFile(base);
    dbase::Handle h = 0;
    require(files.DbOpen(office / (base + ".DBF"), h) == 0, base);
    for (const std::string& r : rows) {
      double n = 0;
      require(files.DbWrite(h, n, r) == 0, base);
    }
    files.DbClose(h);
  }

  // CLIENTS.DBF with these folders in record order, opened for the run.
  void openClients(const std::vector<FolderFields>& folders) {
    std::vector<std::string> rows;
    for (const FolderFields& f : folders) rows.push_back(recordOf('L', f));
    writeFile("CLIENTS", rows);
    files.OpenClientFiles();
    require(files.RecordFileStatus == 0, "CLIENTS");
  }

  // A field of client record n as stored.
  std::string stored(int n, const std::string& field) {
    const records::Step read = files.clients.read(n);
    require(static_cast<bool>(read), "client record");
    return read.record.field(field);
  }

  static book::ApptEntry appt(int provider, dates::PackedDate date, int time, int length, int clientRecord,
                              const std::string& last, const std::string& first = "", int s1 = 0, int s2 = 0,
                              bool noShow = false) {
    book::ApptEntry e;
    e.provider = static_cast<std::uint8_t>(provider);
    e.date = date;
    e.startTime = static_cast<std::int16_t>(time);
    e.length = static_cast<std::uint8_t>(length);
    e.packedName = book::packName(first, last);
    e.clientRecord = static_cast<std::int16_t>(clientRecord);
    e.service1 = static_cast<std::uint8_t>(s1);
    e.service2 = static_cast<std::uint8_t>(s2);
    e.flags = noShow ? book::NoShowFlag : 0;
    return e;
  }
  // Characters of columns [column, column + length) of a row.
  std::string text(int row, int column, int length) const { return tk.textAt(row, column, length); }

  void book(const book::ApptEntry& e) { require(store.addAppt(e) > 0, "booking"); }
};

struct BookOffice : ::testing::Test, BookOfficeRig {};

inline dates::PackedDate day(int year, int month, int d) { return dates::makeDate(year, month, d); }

}  // namespace rixtest
