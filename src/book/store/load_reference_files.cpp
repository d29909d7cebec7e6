// The reference files read for loadTables through the record files: each
// file is opened (created empty when missing, re-shaped when of an older
// layout), read whole and closed again.
#include <algorithm>

#include "settings/run_state.h"
#include "book/store/store.h"
#include "records/record_files.h"

namespace book {

namespace {

using Records = Store::ReferenceRecords;

// Fields 1 ... count of a record.
std::vector<std::string> fieldsOf(const records::RecordView& record, int count) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int f = 1; f <= count; ++f) out.emplace_back(record.field(f));
  return out;
}

// Records 1 ... limit in record-number order; skipDeleted leaves out those
// marked deleted.
bool readInRecordOrder(records::RecordFile& file, int fields, double limit, bool skipDeleted, Records& out) {
  if (!file.openData()) return false;
  out.fileRecords = file.count();
  auto& rows = out.rows;
  const bool read = file.forEach(1, std::min(out.fileRecords, limit), [&](const records::RecordView& r) {
    if (!(skipDeleted && r.deleted())) rows.push_back(fieldsOf(r, fields));
    return true;
  });
  return file.close() && read;
}

// In index order, at most MaxServices.
bool readServices(records::RecordFile& file, Records& out) {
  if (!file.open()) return false;
  out.fileRecords = file.count();
  const double count = std::min(out.fileRecords, static_cast<double>(MaxServices));
  for (int row = 1; row <= count; ++row) {
    const records::Step step = file.move(row == 1 ? records::Move::First : records::Move::Next);
    // Running off the end of the index is no failure here.
    if (step.outcome == records::Outcome::End) break;
    if (!step) {
      file.close();
      return false;
    }
    out.rows.push_back(fieldsOf(step.record.view(), 3));
  }
  return file.close();
}

}  // namespace

bool Store::loadTables(records::RecordFiles& files, int maxAppts) {
  const bool loaded = loadTablesFrom(
      [&](ReferenceFile kind, Records& out) {
        switch (kind) {
          case ReferenceFile::Provider:
            return readInRecordOrder(files.providers, 24, run_.maxProviders, false, out);
          case ReferenceFile::Calendar:
            return readInRecordOrder(files.calendars, 33, 1e12, true, out);
          case ReferenceFile::Services:
            return readServices(files.services, out);
        }
        return true;
      },
      maxAppts);
  files.providerCount = providerCount();
  return loaded;
}

}  // namespace book
