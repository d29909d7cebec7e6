#include "app/unattended_checks.h"

#include "book/store/store.h"
#include "platform/files.h"
#include "records/intent.h"

namespace app {

namespace {

// The files the start opens that it would make when missing or rebuild
// when damaged: the client pair and the service index.
std::string openOfficeProblem(records::RecordFiles& files) {
  // An intent file beside a live run is a change that run has under way;
  // a start would finish or undo it under that run's feet.
  for (std::string_view name : {records::intents::RecordSave, records::intents::Reindex, records::intents::ProviderCode,
                                records::intents::DeleteOld, records::intents::Release}) {
    if (records::IntentFile(files.directory(), files.sampleMode(), name).pending())
      return records::intentFileName(name, files.sampleMode()) +
             ": a change is under way in the open run (export again when it is done)";
  }
  const std::string clients = files.dataFileName("CLIENTS");
  if (!platform::fileExists(files.pathOf(clients))) return clients + " is missing (start RIX to make it)";
  for (const char* base : {"CLIENTS", "SERVICES"}) {
    const std::string index = files.indexFileName(base);
    if (!platform::fileExists(files.pathOf(index))) return index + " is missing (start RIX to rebuild it)";
    if (!files.indexOpens(base)) return index + " is damaged (start RIX to rebuild it)";
  }
  return "";
}

}  // namespace

std::string unattendedExportProblem(records::RecordFiles& files, const std::filesystem::path& bookPath, int maxAppts,
                                    bool officeOpenElsewhere) {
  for (const char* base : {"PROVIDER", "CALENDAR", "SERVICES"}) {
    const std::string name = files.dataFileName(base);
    const double count = files.recordsIn(base).value_or(-1);
    if (count < 0) return name + " is missing or cannot be read (set it up in Special / Maintenance)";
    if (count == 0) return name + " holds no records (add them in Special / Maintenance)";
  }
  const platform::ReadResult book = platform::readWholeFile(bookPath);
  if (!book.ok()) return bookPath.filename().string() + " cannot be read";
  book::BookTables check;
  if (check.loadBookBytes(book.bytes, maxAppts) != book::BookTables::BookCheck::Ok)
    return bookPath.filename().string() + " is damaged or too large";
  if (officeOpenElsewhere) return openOfficeProblem(files);
  return "";
}

}  // namespace app
