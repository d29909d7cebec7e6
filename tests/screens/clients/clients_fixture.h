#pragma once
// A client file of a few folders in a temporary office, the client form set
// up over it, and the environment the folder screens take.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clients/client_form.h"
#include "clients/client_search.h"
#include "clients/folder_env.h"
#include "dbase/record_layer.h"
#include "records/record_files.h"
#include "records/schemas.h"
#include "settings/config_settings.h"
#include "settings/run_state.h"
#include "support/ui_fixture.h"
#include "support/temp_office.h"

namespace rixtest {

// A folder by field name; fields not given are blank. Dates are stored
// values (YYYYMMDD).
using Folder = std::map<std::string, std::string>;

inline Folder named(const std::string& last, const std::string& first = "") {
  return {{"LASTNAME", last}, {"FIRSTNAME", first}};
}

// The raw 519-byte record of a folder.
inline std::string clientRecord(const Folder& f) {
  std::string r(1, ' ');
  for (const records::SchemaField& field : records::SchemaOf('L')) {
    auto it = f.find(field.name);
    std::string v = it == f.end() ? "" : it->second;
    v.resize(static_cast<std::size_t>(field.width), ' ');
    r += v;
  }
  return r;
}

// CLIENTS.DBF in `dir` with these folders in record order (no index), as
// another dBASE program could have left it.
inline void writeClientFile(const std::filesystem::path& dir, const std::vector<Folder>& folders) {
  dbase::RecordLayer layer([] { return platform::CivilDate{2026, 12, 22}; });
  dbase::Handle h = 0;
  ASSERT_EQ(layer.DbCreate(dir / "CLIENTS.DBF", 3, h), 0);
  for (const records::SchemaField& f : records::SchemaOf('L')) ASSERT_EQ(layer.DbAddField(h, f.name, f.type, f.width, 0), 0);
  ASSERT_EQ(layer.DbEndCreate(h), 0);
  for (const Folder& f : folders) {
    double n = 0;
    ASSERT_EQ(layer.DbWrite(h, n, clientRecord(f)), 0);
  }
  ASSERT_EQ(layer.DbClose(h), 0);
  std::filesystem::remove(dir / "CLIENTS.NDX");
}

// The client files of an office with `count` folders ("CLIENT 1" ...), open.
inline void openClients(records::RecordFiles& files, const std::filesystem::path& dir, int count) {
  std::vector<Folder> folders;
  for (int n = 1; n <= count; ++n) folders.push_back(named("CLIENT " + std::to_string(n)));
  writeClientFile(dir, folders);
  ASSERT_TRUE(files.OpenClientFiles());
}

// CLIENTS.DBF in `dir` with these folders in record order, then the client
// files opened (which builds the index) and the client form set up.
inline void openClientFile(records::RecordFiles& files, const std::filesystem::path& dir,
                           const std::vector<Folder>& folders, ui::FormTable& form,
                           const settings::ConfigSettings& config) {
  writeClientFile(dir, folders);
  ASSERT_TRUE(files.OpenClientFiles());
  clients::SetUpClientForm(form, config);
}

struct ClientsFixture : UiFixture {
  TempOffice office;
  records::RecordFiles files{office.dir, tk, false};
  ui::FormTable form;
  settings::RunState run;
  settings::ConfigSettings config;
  clients::CurrentClient client;
  clients::SearchState search;
  clients::FolderEnv env{tk, files, form, run, client};

  ClientsFixture() {
    run.workingDate = dates::packDate("12/22/26");
    for (int k = 0; k < 8; ++k) config.corrTitle[static_cast<std::size_t>(k)] = "Letter " + std::to_string(k + 1);
  }
  ~ClientsFixture() override { files.CloseAllRecordFiles(); }

  // CLIENTS.DBF with these folders in record order; the index is built when
  // the client files are opened.
  void open(const std::vector<Folder>& folders) { openClientFile(files, office.dir, folders, form, config); }

  // A field of record n as stored.
  std::string stored(int n, const std::string& field) {
    const records::Step read = files.clients.read(n);
    EXPECT_TRUE(read) << n;
    return read.record.field(field);
  }
  // Every (key, record) of the client index in key order, as on disk.
  std::vector<std::pair<std::string, int>> indexWalk() {
    std::vector<std::pair<std::string, int>> out;
    dbase::RecordLayer layer{[] { return platform::CivilDate{2026, 12, 22}; }};
    dbase::Handle h = 0;
    EXPECT_EQ(layer.NdxOpen(office.dir / "CLIENTS.NDX", h), 0);
    std::string key;
    double rec = 0;
    for (int rc = layer.NdxMove(h, key, rec, -2); rc == 0; rc = layer.NdxMove(h, key, rec, 1))
      out.emplace_back(key, static_cast<int>(rec));
    layer.NdxClose(h);
    return out;
  }
  // F1 takes a picture of the page (the help window is not wanted here), so
  // a test sees a box while the screen still waits for its key.
  std::vector<platform::Page> snaps;
  void snapOnF1() {
    tk.helpHook = [this] { snaps.push_back(tk.page()); };
  }
  void snap() { term.press(platform::keys::F1); }
  std::string snapText(std::size_t i, int row, int column, int length) const {
    std::string out;
    for (int c = column; c < column + length; ++c)
      out.push_back(static_cast<char>(snaps.at(i)[platform::cellIndex(row, c)].ch));
    return out;
  }
  std::string snapRow(std::size_t i, int row) const { return trim(snapText(i, row, 1, 80)); }
  static std::string trim(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
};

}  // namespace rixtest
