#include "maintenance/provider_code_change.h"

#include <set>
#include <string>
#include <vector>

#include "dbase/status.h"
#include "maintenance/maint_text.h"
#include "platform/dos_error.h"
#include "platform/files.h"
#include "records/intent.h"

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

records::IntentFile codeChangeIntent(const records::RecordFiles& files) {
  return records::IntentFile(files.directory(), files.sampleMode(), records::intents::ProviderCode);
}

// Whether a live provider record has the code (in capitals).
bool providerHasCode(records::RecordFiles& files, const std::string& key) {
  dbase::Handle provider = 0;
  files.CurrentFileName = files.dataFileName("PROVIDER");
  if (files.DbOpen(files.pathOf(files.CurrentFileName), provider) != status::Ok) {
    files.ShowRecordFileError();
    return false;
  }
  dbase::DbFileInfo info;
  files.DbInfo(provider, info);
  bool found = false;
  std::string record, code;
  for (double n = 1; n <= info.recordCount && !found; ++n)
    found = files.DbRead(provider, n, record) == status::Ok && record[0] != '*' &&
            files.DbGetField(provider, "CODE", record, code) == status::Ok && upperCase(fitted(code, 4)) == key;
  files.DbClose(provider);
  return found;
}

}  // namespace

bool BeginCodeChange(records::RecordFiles& files, std::string_view oldCode, std::string_view newCode) {
  records::IntentFields fields;
  fields.add("OLD", oldCode);
  fields.add("NEW", newCode);
  records::IntentFile intent = codeChangeIntent(files);
  if (const platform::FileResult r = intent.begin(fields); !r) {
    files.CurrentFileName = intent.path().filename().string();
    files.RecordFileStatus = platform::dosErrorFromErrno(r.error, true);
    files.ShowRecordFileError();
    return false;
  }
  return true;
}

void EndCodeChange(records::RecordFiles& files, std::string_view oldCode, std::string_view newCode) {
  CarryCalendars(files, oldCode, newCode);
  // A carry that failed half-way keeps its intent, so the next start
  // carries the rest.
  if (files.RecordFileStatus == status::Ok) codeChangeIntent(files).done();
}

void DropCodeChange(records::RecordFiles& files) { codeChangeIntent(files).done(); }

std::string FinishCutShortCodeChange(records::RecordFiles& files) {
  records::IntentFile intent = codeChangeIntent(files);
  const auto left = intent.pending();
  if (!left) return {};
  const std::string oldKey = upperCase(fitted(left->get("OLD"), 4));
  const std::string newKey = upperCase(fitted(left->get("NEW"), 4));
  std::string said;
  if (!platform::fileExists(files.pathOf(files.dataFileName("PROVIDER")))) {
    said = "A provider code change was cut short; the provider file is gone";
  } else {
    MaintPairKept kept(files);
    // The provider record may have changed without its index; rebuilt, the
    // index no longer needs the record save's intent.
    files.RebuildIndex("PROVIDER");
    if (files.RecordFileStatus != status::Ok) return {};
    if (files.saveWasCutShort("PROVIDER")) files.recordSaveIntent().done();
    const bool changed = !isBlank(newKey) && providerHasCode(files, newKey);
    if (files.RecordFileStatus != status::Ok) return {};
    if (changed) {
      CarryCalendars(files, oldKey, newKey);
      if (files.RecordFileStatus != status::Ok) return {};
      // Cut after the carry took the calendar index away and before it
      // rebuilt it, nothing was left to carry now.
      const std::string calendar = files.dataFileName("CALENDAR");
      if (platform::fileExists(files.pathOf(calendar)) &&
          !platform::fileExists(files.pathOf(files.indexFileName("CALENDAR"))))
        files.RebuildIndex("CALENDAR");
      if (files.RecordFileStatus != status::Ok) return {};
      said = "Provider code " + trimRight(oldKey) + " became " + trimRight(newKey) +
             ": its calendars now follow";
    } else {
      said = "Provider code " + trimRight(oldKey) + " stays: its change had not begun";
    }
  }
  intent.done();
  return said;
}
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
