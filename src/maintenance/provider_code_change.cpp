#include "maintenance/provider_code_change.h"

#include <set>
#include <string>
#include <vector>

#include "maintenance/maint_text.h"
#include "platform/dos_error.h"
#include "platform/files.h"
#include "records/intent.h"

namespace maintenance {

namespace {

records::IntentFile codeChangeIntent(const records::RecordFiles& files) {
  return records::IntentFile(files.directory(), files.sampleMode(), records::intents::ProviderCode);
}

// Whether a live provider record has the code (in capitals). False also
// when the file could not be read (shown).
bool providerHasCode(records::RecordFiles& files, const std::string& key, bool& read) {
  records::RecordFile providers(files, "PROVIDER");
  bool found = false;
  read = providers.openData() && providers.forEach(1, providers.count(), [&](const records::RecordView& r) {
    found = !r.deleted() && upperCase(fitted(r.field("CODE"), 4)) == key;
    return !found;
  });
  providers.close();
  return found;
}

}  // namespace

bool BeginCodeChange(records::RecordFiles& files, std::string_view oldCode, std::string_view newCode) {
  records::IntentFields fields;
  fields.add("OLD", oldCode);
  fields.add("NEW", newCode);
  records::IntentFile intent = codeChangeIntent(files);
  if (const platform::FileResult r = intent.begin(fields); !r) {
    files.ShowWriteFailure(intent.path().filename().string(), r.error);
    return false;
  }
  return true;
}

void EndCodeChange(records::RecordFiles& files, std::string_view oldCode, std::string_view newCode) {
  // A carry that failed half-way keeps its intent, so the next start
  // carries the rest.
  if (CarryCalendars(files, oldCode, newCode)) codeChangeIntent(files).done();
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
    // The provider record may have changed without its index; rebuilt, the
    // index no longer needs the record save's intent.
    if (!files.RebuildIndex("PROVIDER")) return {};
    if (files.saveWasCutShort("PROVIDER")) files.recordSaveIntent().done();
    bool read = true;
    const bool changed = !isBlank(newKey) && providerHasCode(files, newKey, read);
    if (!read) return {};
    if (changed) {
      if (!CarryCalendars(files, oldKey, newKey)) return {};
      // Cut after the carry took the calendar index away and before it
      // rebuilt it, nothing was left to carry now.
      const std::string calendar = files.dataFileName("CALENDAR");
      if (platform::fileExists(files.pathOf(calendar)) &&
          !platform::fileExists(files.pathOf(files.indexFileName("CALENDAR"))) && !files.RebuildIndex("CALENDAR"))
        return {};
      said = "Provider code " + trimRight(oldKey) + " became " + trimRight(newKey) +
             ": its calendars now follow";
    } else {
      said = "Provider code " + trimRight(oldKey) + " stays: its change had not begun";
    }
  }
  intent.done();
  return said;
}
bool CarryCalendars(records::RecordFiles& files, std::string_view oldCode, std::string_view newCode) {
  if (!platform::fileExists(files.pathOf(files.dataFileName("CALENDAR")))) return true;
  records::RecordFile calendars(files, "CALENDAR");
  if (!calendars.openData()) return false;

  // The months (with deletion flag) the new code has already, and the
  // calendars to carry.
  const std::string oldKey = upperCase(fitted(oldCode, 4));
  const std::string newKey = upperCase(fitted(newCode, 4));
  std::set<std::string> taken;
  std::vector<double> carried;
  const bool read = calendars.forEach(1, calendars.count(), [&](const records::RecordView& r) {
    const std::string key = upperCase(fitted(r.field("PROVIDER"), 4));
    if (key == oldKey) carried.push_back(r.number());
    if (key == newKey) taken.insert(std::string(r.field("YYMM")) + r.raw()[0]);
    return true;
  });
  if (!read || carried.empty()) {
    calendars.close();
    return read;
  }

  const std::filesystem::path index = files.pathOf(files.indexFileName("CALENDAR"));
  if (platform::fileExists(index)) platform::removeFile(index);
  bool carriedAll = true;
  for (double n : carried) {
    records::Step calendar = calendars.read(n);
    if (!calendar) {
      carriedAll = false;
      break;
    }
    if (taken.contains(calendar.record.field("YYMM") + calendar.record.raw()[0])) continue;
    calendar.record.set("PROVIDER", newKey);
    if (!calendars.save(calendar.record)) {
      carriedAll = false;
      break;
    }
  }
  // The file without its index: a record save moves no key here.
  const bool closed = calendars.close();
  return files.RebuildIndex("CALENDAR") && carriedAll && closed;
}

}  // namespace maintenance
