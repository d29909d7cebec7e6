#pragma once
// The program's record files in one office directory: the client pair
// (open for the whole run) and the pairs the maintenance and calendar
// screens open, each a RecordFile, and the routines that create, re-index,
// re-shape and close the files. Every routine reports its own failures on
// the record-file error screen; callers learn from what it returns. The
// record layer under them is this class's own: nothing above records/
// reaches its handles, buffers or status.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbase/record_layer.h"
#include "records/intent.h"
#include "records/record_file.h"
#include "records/schemas.h"
#include "ui/toolkit.h"

namespace records {

struct OpenedFileInfo {
  double recordCount = 0;
  int fieldCount = 0;
  int recordLength = 0;
};

class RecordFiles : private dbase::RecordLayer {
 public:
  // sampleMode: every file but EXPORT uses .DBS / .NDS instead of .DBF / .NDX.
  RecordFiles(std::filesystem::path officeDirectory, ui::Toolkit& toolkit, bool sampleMode);
  ~RecordFiles() override;

  // The client pair, open for the whole run; the others while a screen
  // works on them.
  RecordFile clients;
  RecordFile providers;
  RecordFile services;
  RecordFile calendars;
  // The one of these four for a base name (CLIENTS, PROVIDER, SERVICES,
  // CALENDAR); the calendars for any other.
  RecordFile& fileOf(std::string_view baseName);

  int providerCount = 0;

  // True when built (the failure shown otherwise).
  bool RebuildIndex(std::string_view baseName);
  // A new empty data file of the base name's kind (or of the layout given,
  // a copy of an open file's); false when it could not be made (shown, or
  // "already exists" for a file that must be kept).
  bool CreateDataFile(std::string_view baseName, const FieldList* layout = nullptr);
  // The finished, closed side file (SideBaseName) replaces the closed data
  // file in one rename, and the index is rebuilt; with keepOriginal the data
  // file is first kept as <BASE>.OLD. False (the failure shown) when any step
  // failed; the data file is then the old or the new one, whole.
  bool PutSideFileInPlace(std::string_view baseName, bool keepOriginal);
  // Copies the records not marked deleted of an open pair to its side file,
  // which then replaces the data file in one rename; the index is rebuilt.
  // The pair is closed after. False when a step failed (shown); the data
  // file is then the old one or the new one, whole.
  bool RemoveDeletedRecords(RecordFile& pair);
  // The client pair; false when it could not be opened (shown).
  bool OpenClientFiles() { return clients.open(); }
  bool CloseClientFiles() { return clients.close(); }
  void CloseMaintenanceFiles();
  void CloseAllRecordFiles();
  // Whether any record file or index is open, for the end of a run.
  bool anyFileOpen() const;

  // Quiet looks at the office's files, for checks that run with no one to
  // answer a box: the records of a data file (nothing when it is missing or
  // cannot be read as one), and whether an index opens as it is (one that
  // does not would be rebuilt at the next open).
  std::optional<double> recordsIn(std::string_view baseName);
  bool indexOpens(std::string_view baseName);

  // The record-file error box for a file of the office that could not be
  // written (errno), such as an intent file.
  void ShowWriteFailure(const std::string& fileName, int error);
  // The record-file error box for a record-layer status on the named file
  // (nothing for 0 or 999, already shown); a fatal code closes every file
  // and ends the run.
  void ShowRecordFileError(int code, const std::string& fileName);

  // The file the last record-file operation worked on, for the fatal screen.
  const std::string& fileInUse() const { return CurrentFileName; }

  // File names as the program shows them ("CLIENTS.DBF", "CLIENTS.NDS").
  std::string dataFileName(std::string_view baseName) const;
  std::string indexFileName(std::string_view baseName) const;
  // Where a re-shape keeps the original: CLIENTS.OLD (CLIENTS.OLS for the sample set).
  std::string keptFileName(std::string_view baseName) const;
  // Stands in the office while a save moves a record's index entry
  // (RECSAVE.INT naming the file); the next open of that index rebuilds it.
  IntentFile recordSaveIntent() const { return IntentFile(directory_, sampleMode_, intents::RecordSave); }
  bool saveWasCutShort(std::string_view baseName) const;
  std::filesystem::path pathOf(const std::string& fileName) const { return directory_ / fileName; }
  const std::filesystem::path& directory() const { return directory_; }
  bool sampleMode() const { return sampleMode_; }
  ui::Toolkit& toolkit() { return toolkit_; }

 private:
  friend class RecordFile;
  friend class NewRecordFile;

  // The record-file error screen for RecordFileStatus and CurrentFileName.
  void ShowRecordFileError();
  // True when it re-shaped the file (RecordFileStatus is then 999); the
  // file `opened` (just opened, of an older layout) is then closed.
  bool UpdateFileStructure(std::string_view baseName, dbase::Handle& opened);
  // The running number of a long loop over a file (re-indexing, updating,
  // Remove deleted): written at row 13 and presented now and then. Its
  // column is the given one, or just past the box's label when a short
  // count narrows the box so far that the column falls on the label.
  void showCount(double n, int row, int column);
  int countColumn(std::string_view label, int column) const;
  void reopenIndexesOf(const std::filesystem::path& index);
  void reportPartialRecord(const std::string& name);
  int indexFitsItsFile(std::string_view baseName, dbase::Handle index, bool justBuilt);
  std::optional<double> differentKeys(std::string_view baseName, dbase::Handle data, double records, int keyLength);
  // The data file (made when missing, re-shaped when of an older layout) and
  // the index (made or rebuilt when missing, damaged or stale) of a base
  // name; 0 on failure (shown).
  dbase::Handle openDataFile(std::string_view baseName);
  dbase::Handle openIndexFile(std::string_view baseName);

  std::string CurrentFileName;
  OpenedFileInfo LastFileInfo;  // of the file openDataFile opened last
  std::filesystem::path directory_;
  ui::Toolkit& toolkit_;
  bool sampleMode_;
  std::vector<std::string> partialReported_;  // data files already said to be cut
};

// A number as the program prints it: with one leading blank.
std::string NumberText(double n);

}  // namespace records
