/*
 * Puts archived rows on disk under a name made from the cut-off date. writeArchive chooses the
 * form: a record file is filled row by row through NewRecordFile, in the order begin, append,
 * finish, place, while a text file is composed in memory and written in one atomic call. The rows
 * arrive at their final widths, so only line ends are added here.
 */
#include "reports/archive_file.h"

#include <cstdio>

#include "platform/dos_error.h"
#include "platform/files.h"
#include "records/new_record_file.h"
#include "records/record_files.h"
#include "ui/boxes.h"

namespace reports {

namespace {

// A record file of the kind, built whole and then put in place.
bool writeRecordArchive(records::RecordFiles& files, const std::string& base,
                        const std::vector<AppointmentFields>& rows) {
  if (platform::fileExists(files.pathOf(files.dataFileName(base)))) {
    files.CreateDataFile(base);  // refuses with its "already exists!" box
    return false;
  }
  records::NewRecordFile archive(files, base);
  if (!archive.begin()) return false;
  for (const AppointmentFields& row : rows) {
    records::Record record = archive.blank();
    // Row values count from 0 and record fields from 1: the provider code, row[0], goes to field 1
    // and the no-show mark, row[9], to field 10.
    for (int f = 0; f < 10; ++f) record.set(f + 1, row[static_cast<std::size_t>(f)]);
    if (!archive.append(record)) return false;
  }
  // place runs only after finish has succeeded, so an unfinished file does not get the archive's
  // name.
  return archive.finish() && archive.place();
}

void showFileError(records::RecordFiles& files, int error, const char* doing, const std::string& name) {
  const int n = platform::dosErrorFromErrno(error, true);
  // doing brings its own blanks on both sides, as in " writing ", since the parts are joined as
  // they are.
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
    // Going on without the earlier lines would replace the file with the new ones alone.
    if (!earlier.ok()) {
      showFileError(files, earlier.error, " reading ", name);
      return false;
    }
    text = std::move(earlier.bytes);
    // An earlier last line without its line end gets one, or the first new row would run on from
    // it. An empty file needs none.
    if (!text.empty() && text.back() != '\n') text += "\r\n";
  }
  text += archiveText(rows);
  // The file is replaced as a whole, by its earlier lines and the new ones together.
  const platform::FileResult result = platform::writeFileAtomically(files.pathOf(name), text);
  if (result.ok()) return true;
  showFileError(files, result.error, " writing ", name);
  return false;
}

}  // namespace

std::string archiveBaseName(dates::PackedDate cutOff) {
  const dates::DateParts d = dates::unpackDate(cutOff);
  char text[16];
  // Zero-padding keeps the name at eight characters: 1/5/94 gives "AD010594".
  std::snprintf(text, sizeof text, "AD%02d%02d%02d", d.month, d.day, dates::twoDigitYear(d.year));
  return text;
}

std::string archiveText(const std::vector<AppointmentFields>& rows) {
  std::string out;
  // 55 characters and CR LF make 57 a row, so ten rows reserve 570 at once.
  out.reserve(rows.size() * (AppointmentLineLength + 2));
  for (const AppointmentFields& row : rows) out.append(appointmentLine(row)).append("\r\n");
  return out;
}

bool writeArchive(records::RecordFiles& files, const std::string& exportType, dates::PackedDate cutOff,
                  const std::vector<AppointmentFields>& rows) {
  const std::string base = archiveBaseName(cutOff);
  // The comparison is exact, so the caller has to trim the setting first: "D " would give a text
  // archive. With no rows an archive is still written.
  return exportType == "D" ? writeRecordArchive(files, base, rows) : writeTextArchive(files, base, rows);
}

}  // namespace reports
