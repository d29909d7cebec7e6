// The reference files read for loadTables through the record-file
// routines: each file is opened (created empty when missing, re-shaped when
// of an older layout), read whole and closed again.
#include <algorithm>

#include "settings/run_state.h"
#include "book/store/store.h"
#include "records/record_files.h"

namespace book {

namespace {

using Records = Store::ReferenceRecords;

// A failure of a layer operation: shown on the record-file error screen.
int reported(records::RecordFiles& files) {
  files.ShowRecordFileError();
  files.CloseMaintenanceFiles();
  return files.RecordFileStatus = dbase::status::Reported;
}

// Fields 1 ... count of the record in RecordBuffer.
int readFields(records::RecordFiles& files, int count, std::vector<std::string>& out) {
  out.assign(static_cast<std::size_t>(count), std::string());
  for (int f = 1; f <= count; ++f)
    if (files.DbGetField(files.maintFile, f, files.RecordBuffer, out[static_cast<std::size_t>(f - 1)]) != 0)
      return files.RecordFileStatus;
  return 0;
}

// Records 1 ... limit in record-number order; skipDeleted leaves out those
// marked deleted.
int readInRecordOrder(records::RecordFiles& files, std::string_view base, int fields, double limit,
                      bool skipDeleted, Records& out) {
  files.CurrentFileName = std::string(base);
  files.OpenDataFile(base);
  if (files.RecordFileStatus != 0) return files.RecordFileStatus;
  out.fileRecords = files.LastFileInfo.recordCount;
  const double count = std::min(out.fileRecords, limit);
  auto& rows = out.rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (double r = 1; r <= count; ++r) {
    if (files.DbRead(files.maintFile, r, files.RecordBuffer) != 0) return reported(files);
    if (skipDeleted && !files.RecordBuffer.empty() && files.RecordBuffer[0] == '*') continue;
    rows.emplace_back();
    if (readFields(files, fields, rows.back()) != 0) return reported(files);
  }
  files.CloseMaintenanceFiles();
  return files.RecordFileStatus;
}

int readServices(records::RecordFiles& files, Records& out) {
  files.CurrentFileName = "SERVICES";
  files.OpenIndexFile("SERVICES");
  if (files.RecordFileStatus != 0) return files.RecordFileStatus;
  files.OpenDataFile("SERVICES");
  if (files.RecordFileStatus != 0) {
    const int status = files.RecordFileStatus;
    files.CloseMaintenanceFiles();
    return files.RecordFileStatus = status;
  }
  out.fileRecords = files.LastFileInfo.recordCount;
  const double count = std::min(out.fileRecords, static_cast<double>(MaxServices));
  auto& rows = out.rows;
  std::string key;
  double record = 0;
  for (int row = 1; row <= count; ++row) {
    const int status = files.NdxMove(files.maintIndex, key, record, row == 1 ? -2 : 1);
    if (status == dbase::status::EndOfIndex) break;
    if (status != 0) return reported(files);
    if (files.DbRead(files.maintFile, record, files.RecordBuffer) != 0) return reported(files);
    rows.emplace_back();
    if (readFields(files, 3, rows.back()) != 0) return reported(files);
  }
  // Running off the end of the index is no failure here.
  files.RecordFileStatus = 0;
  files.CloseMaintenanceFiles();
  return files.RecordFileStatus;
}

}  // namespace

int Store::loadTables(records::RecordFiles& files, int maxAppts) {
  const int status = loadTablesFrom(
      [&](ReferenceFile kind, Records& out) {
        switch (kind) {
          case ReferenceFile::Provider:
            return readInRecordOrder(files, "PROVIDER", 24, run_.maxProviders, false, out);
          case ReferenceFile::Calendar:
            return readInRecordOrder(files, "CALENDAR", 33, 1e12, true, out);
          case ReferenceFile::Services:
            return readServices(files, out);
        }
        return 0;
      },
      maxAppts, [&] { return files.RecordFileStatus; });
  files.RecordFileStatus = status;
  files.providerCount = providerCount();
  return status;
}

}  // namespace book
