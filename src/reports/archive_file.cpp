#include "reports/archive_file.h"

#include <cstdio>

#include "dbase/status.h"
#include "platform/disk_file.h"
#include "platform/dos_error.h"
#include "platform/files.h"
#include "records/schemas.h"
#include "ui/boxes.h"

namespace reports {

namespace {

// A record file of the kind built under its side name ("AD12NEW" keeps the
// kind letter), renamed over the target once complete and closed.
bool writeRecordArchive(records::RecordFiles& files, const std::string& base,
                        const std::vector<AppointmentFields>& rows) {
  const std::string target = files.dataFileName(base);
  if (platform::fileExists(files.pathOf(target))) {
    files.CreateDataFile(base);  // refuses with its "already exists!" box
    return false;
  }
  const std::string side = records::SideBaseName(base);
  const std::string sideName = files.dataFileName(side);
  // One left over from a run that was cut short is never a finished archive.
  if (platform::fileExists(files.pathOf(sideName))) platform::deleteFile(files.pathOf(sideName));
  files.CreateDataFile(side);
  if (files.RecordFileStatus != dbase::status::Ok) return false;
  files.CurrentFileName = target;
  dbase::Handle h = 0;
  if (files.DbOpen(files.pathOf(sideName), h) != dbase::status::Ok) {
    files.ShowRecordFileError();
    return false;
  }
  std::string buffer;
  bool written = true;
  for (const AppointmentFields& row : rows) {
    buffer.assign(56, ' ');
    for (int f = 0; f < 10 && written; ++f)
      written = files.DbPutField(h, f + 1, row[static_cast<std::size_t>(f)], buffer) == dbase::status::Ok;
    double number = 0;
    if (!written || files.DbWrite(h, number, buffer) != dbase::status::Ok) {
      written = false;
      break;
    }
  }
  if (!written) files.ShowRecordFileError();
  const int closed = files.DbClose(h);
  if (written && closed != dbase::status::Ok) {
    files.ShowRecordFileError();
    written = false;
  }
  if (written) {
    files.RecordFileStatus = platform::replaceFile(files.pathOf(sideName), files.pathOf(target));
    if (files.RecordFileStatus != dbase::status::Ok) {
      files.ShowRecordFileError();
      written = false;
    }
  }
  if (!written) platform::deleteFile(files.pathOf(sideName));
  return written;
}

void showFileError(records::RecordFiles& files, int error, const char* doing, const std::string& name) {
  const int n = platform::dosErrorFromErrno(error, true);
  ui::ErrorBox(files.toolkit(), "Error " + records::NumberText(n) + doing + name, {0, 0, 0, true});
}

// A text archive of the same date already holds the only copy of what an
// earlier deletion removed: the new lines go after its own.
bool writeTextArchive(records::RecordFiles& files, const std::string& base,
                      const std::vector<AppointmentFields>& rows) {
  const std::string name = base + ".ASC";
  std::string text;
  if (platform::fileExists(files.pathOf(name))) {
    platform::ReadResult earlier = platform::readWholeFile(files.pathOf(name));
    if (!earlier.ok()) {
      showFileError(files, earlier.error, " reading ", name);
      return false;
    }
    text = std::move(earlier.bytes);
    if (!text.empty() && text.back() != '\n') text += "\r\n";
  }
  text += archiveText(rows);
  const platform::FileResult result = platform::writeFileAtomically(files.pathOf(name), text);
  if (result.ok()) return true;
  showFileError(files, result.error, " writing ", name);
  return false;
}

}  // namespace

std::string archiveBaseName(dates::PackedDate cutOff) {
  const dates::DateParts d = dates::unpackDate(cutOff);
  char text[16];
  std::snprintf(text, sizeof text, "AD%02d%02d%02d", d.month, d.day, dates::twoDigitYear(d.year));
  return text;
}

std::string archiveText(const std::vector<AppointmentFields>& rows) {
  std::string out;
  out.reserve(rows.size() * (AppointmentLineLength + 2));
  for (const AppointmentFields& row : rows) out.append(appointmentLine(row)).append("\r\n");
  return out;
}

bool writeArchive(records::RecordFiles& files, const std::string& exportType, dates::PackedDate cutOff,
                  const std::vector<AppointmentFields>& rows) {
  const std::string base = archiveBaseName(cutOff);
  return exportType == "D" ? writeRecordArchive(files, base, rows) : writeTextArchive(files, base, rows);
}

}  // namespace reports
