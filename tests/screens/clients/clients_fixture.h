#pragma once
// A client file of a few folders in the test office, the client form set
// up over it, and the environment the folder screens take.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clients/client_form.h"
#include "clients/client_search.h"
#include "clients/folder_env.h"
#include "records/schemas.h"
#include "support/appt_builder.h"
#include "support/test_office.h"

namespace rixtest {

// A folder by field name; fields not given are blank. Dates are stored
// values (YYYYMMDD).
using Folder = FieldValues;

inline Folder named(const std::string& last, const std::string& first = "") {
  return {{"LASTNAME", last}, {"FIRSTNAME", first}};
}

// The raw 519-byte record of a folder.
inline std::string clientRecord(const Folder& f) { return recordOf('L', f); }

// CLIENTS.DBF in `dir` with these folders in record order (no index), as
// another dBASE program could have left it.
inline void writeClientFile(const std::filesystem::path& dir, const std::vector<Folder>& folders) {
  std::vector<std::string> rows;
  for (const Folder& f : folders) rows.push_back(clientRecord(f));
  writeDataFile(dir / "CLIENTS.DBF", records::SchemaOf('L'), rows);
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

struct ClientsFixture : ::testing::Test, TestOffice {
  clients::SearchState search;
  clients::FolderEnv env{tk, files, form, run, client};

  ClientsFixture() : TestOffice({.workingDate = mdy(12, 22, 2026)}) {
    for (int k = 0; k < 8; ++k) config.corrTitle[static_cast<std::size_t>(k)] = "Letter " + std::to_string(k + 1);
  }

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
    const auto walked = indexIfOpens(office / "CLIENTS.NDX");
    EXPECT_TRUE(walked) << "CLIENTS.NDX";
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [key, rec] : walked.value_or(std::vector<std::pair<std::string, double>>{}))
      out.emplace_back(key, static_cast<int>(rec));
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
