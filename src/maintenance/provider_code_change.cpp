#include "maintenance/provider_code_change.h"

#include <set>
#include <string>
#include <vector>

#include "dbase/status.h"
#include "maintenance/maint_text.h"
#include "platform/files.h"

namespace maintenance {

namespace status = dbase::status;

namespace {

// RebuildIndex works through the maintenance pair's handle and buffer;
// the provider file open there is put back afterwards.
class MaintPairKept {
 public:
  explicit MaintPairKept(records::RecordFiles& files)
      : files_(files), file_(files.maintFile), info_(files.LastFileInfo), buffer_(files.RecordBuffer),
        name_(files.CurrentFileName) {
    files.maintFile = 0;
  }
  ~MaintPairKept() {
    files_.maintFile = file_;
    files_.LastFileInfo = info_;
    files_.RecordBuffer = buffer_;
    files_.CurrentFileName = name_;
  }
  MaintPairKept(const MaintPairKept&) = delete;
  MaintPairKept& operator=(const MaintPairKept&) = delete;

 private:
  records::RecordFiles& files_;
  dbase::Handle file_;
  records::OpenedFileInfo info_;
  std::string buffer_;
  std::string name_;
};

}  // namespace

void CarryCalendars(records::RecordFiles& files, std::string_view oldCode, std::string_view newCode) {
  const std::string name = files.dataFileName("CALENDAR");
  if (!platform::fileExists(files.pathOf(name))) return;
  MaintPairKept kept(files);
  files.CurrentFileName = name;
  dbase::Handle calendar = 0;
  if (files.DbOpen(files.pathOf(name), calendar) != status::Ok) {
    files.ShowRecordFileError();
    return;
  }
  dbase::DbFileInfo info;
  files.DbInfo(calendar, info);

  // The months (with deletion flag) the new code has already, and the
  // calendars to carry.
  const std::string oldKey = upperCase(fitted(oldCode, 4));
  const std::string newKey = upperCase(fitted(newCode, 4));
  std::set<std::string> taken;
  std::vector<double> carried;
  std::string record, code, month;
  for (double n = 1; n <= info.recordCount; ++n) {
    if (files.DbRead(calendar, n, record) != status::Ok ||
        files.DbGetField(calendar, "PROVIDER", record, code) != status::Ok ||
        files.DbGetField(calendar, "YYMM", record, month) != status::Ok) {
      files.ShowRecordFileError();
      files.DbClose(calendar);
      return;
    }
    const std::string key = upperCase(fitted(code, 4));
    if (key == oldKey) carried.push_back(n);
    if (key == newKey) taken.insert(month + record[0]);
  }
  if (carried.empty()) {
    files.DbClose(calendar);
    return;
  }

  const std::filesystem::path index = files.pathOf(files.indexFileName("CALENDAR"));
  if (platform::fileExists(index)) platform::removeFile(index);
  for (double n : carried) {
    files.DbRead(calendar, n, record);
    files.DbGetField(calendar, "YYMM", record, month);
    if (taken.contains(month + record[0])) continue;
    if (files.DbPutField(calendar, "PROVIDER", newKey, record) != status::Ok ||
        files.DbWrite(calendar, n, record) != status::Ok) {
      files.ShowRecordFileError();
      break;
    }
  }
  if (files.DbClose(calendar) != status::Ok) files.ShowRecordFileError();
  files.RebuildIndex("CALENDAR");
}

}  // namespace maintenance
