#pragma once
// A small office for the commands that work over the whole book: two
// providers, three services with their index, a few client folders and a
// book built entry by entry, in a temporary directory, on 01/10/94.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/test_book.h"

namespace rixtest {

// A folder by field name; fields not given are blank.
using FolderFields = FieldValues;

inline void require(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("office set-up failed: " + what);
}

// Usable outside a test too (the interop programs build their files with it).
struct BookOfficeRig : TestBook {
  BookOfficeRig() : TestBook({.today = {1994, 1, 10}, .time = {10, 0, 0, 0}}) {
    config.officeInfo = {"Harbor Street Clinic", "12 Harbor Street", "Portland, ME 04101", "(207)555-0100"};
    store.setProviders({{"DRA ", "Dr. Ames"}, {"DRB ", "Dr. Brook"}}, 16);
    store.setServices({{"X1 ", "Exam", "120"}, {"Y2 ", "Follow-up", " 30"}, {"Z3 ", "Gone", " 15"}});
    store.loadBookBytes("", 2800);
    writeServiceFile({{"X1 ", "99213"}, {"Y2 ", "90801"}});  // Z3 is no longer in the file
  }

  void writeServiceFile(const std::vector<std::pair<std::string, std::string>>& codes) {
    std::vector<std::string> rows;
    for (const auto& [code, hcfa] : codes)
      rows.push_back(recordOf('E', {{"SERV_CODE", code}, {"DESCRIPTON", "Service"}, {"LENGTH", " 30"}, {"HCFA_CODE", hcfa}}));
    writeRecords("SERVICES", rows);
    files.RebuildIndex("SERVICES");
  }

  // CLIENTS.DBF with these folders in record order, opened for the run.
  void openClients(const std::vector<FolderFields>& folders) {
    std::vector<std::string> rows;
    for (const FolderFields& f : folders) rows.push_back(recordOf('L', f));
    writeRecords("CLIENTS", rows);
    require(files.OpenClientFiles(), "CLIENTS");
  }

  // A field of client record n as stored.
  std::string stored(int n, const std::string& field) {
    const records::Step read = files.clients.read(n);
    require(static_cast<bool>(read), "client record");
    return read.record.field(field);
  }

  void book(const book::ApptEntry& e) { require(store.addAppt(e) > 0, "booking"); }
};

struct BookOffice : ::testing::Test, BookOfficeRig {};

inline dates::PackedDate day(int year, int month, int d) { return dates::makeDate(year, month, d); }

}  // namespace rixtest
