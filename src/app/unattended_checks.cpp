#include "app/unattended_checks.h"

#include "book/store/store.h"
#include "dbase/status.h"
#include "platform/files.h"

namespace app {

namespace {

// Records in a reference file; -1 when it is missing or cannot be opened.
double recordCount(records::RecordFiles& files, const std::string& name) {
  const std::filesystem::path path = files.pathOf(name);
  if (!platform::fileExists(path)) return -1;
  dbase::Handle h = 0;
  if (files.DbOpen(path, h) != dbase::status::Ok) {
    files.RecordFileStatus = dbase::status::Ok;
    return -1;
  }
  dbase::DbFileInfo info;
  files.DbInfo(h, info);
  files.DbClose(h);
  files.RecordFileStatus = dbase::status::Ok;
  return info.recordCount;
}

}  // namespace

std::string unattendedExportProblem(const settings::ConfigSettings& config, records::RecordFiles& files,
                                    const std::filesystem::path& bookPath, int maxAppts) {
  if (config.officeName().find_first_not_of(' ') == std::string::npos)
    return "no office name is set (enter it in Special / Configuration)";
  for (const char* base : {"PROVIDER", "CALENDAR", "SERVICES"}) {
    const std::string name = files.dataFileName(base);
    const double count = recordCount(files, name);
    if (count < 0) return name + " is missing or cannot be read (set it up in Special / Maintenance)";
    if (count == 0) return name + " holds no records (add them in Special / Maintenance)";
  }
  const platform::ReadResult book = platform::readWholeFile(bookPath);
  if (!book.ok()) return bookPath.filename().string() + " cannot be read";
  book::BookTables check;
  if (check.loadBookBytes(book.bytes, maxAppts) != book::BookTables::BookCheck::Ok)
    return bookPath.filename().string() + " is damaged or too large";
  return "";
}

}  // namespace app
