#pragma once
// The sample office: providers, their calendars, services, clients and a
// full day of appointments, written as the sample set (*.DBS with *.NDS
// indexes and APPTS.SCS) so that "/S" shows a day like a real office's.
#include <filesystem>
#include <string>
#include <vector>

#include "book/store/store.h"

namespace sample {

// One record as its field values in schema order, each at its full width.
using Record = std::vector<std::string>;

struct SampleSet {
  std::vector<Record> providers;  // PROVIDER: CODE, NAME, PHONE, SPECIALTY, 20 times
  std::vector<Record> calendars;  // CALENDAR: PROVIDER, YYMM, D1 .. D31
  std::vector<Record> services;   // SERVICES: SERV_CODE, DESCRIPTON, LENGTH, HCFA_CODE
  std::vector<Record> clients;    // CLIENTS: the 35 fields
  // The book: provider numbers are provider record numbers, client numbers
  // client record numbers, services positions in service index order.
  book::BookTables book;
};

// The same set every time (no clock, no randomness).
SampleSet buildSampleSet();

}  // namespace sample

// Writes the sample set into dir, replacing an earlier sample set there.
// The office's own files are not touched. False when a file could not be
// written (the reason went to stderr).
bool makeSampleOffice(const std::filesystem::path& dir);
