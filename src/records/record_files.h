#pragma once
// The program's record files in one office directory: the handles of the
// client pair (open for the whole run), the maintenance pair and the
// provider pair kept beside the calendar pair; the one RecordBuffer; and
// the routines that open, create, re-index, re-shape and close the files.
// Every routine reports its own failures on the record-file error screen
// and leaves RecordFileStatus for the caller to test (999: already shown).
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

class RecordFiles : public dbase::RecordLayer {
 public:
  // sampleMode: every file but EXPORT uses .DBS / .NDS instead of .DBF / .NDX.
  RecordFiles(std::filesystem::path officeDirectory, ui::Toolkit& toolkit, bool sampleMode);
  ~RecordFiles() override;

  std::string RecordBuffer;
  std::string CurrentFileName;

  // The client pair, open for the whole run; the others while a screen
  // works on them.
  RecordFile clients;
  RecordFile providers;
  RecordFile services;
  RecordFile calendars;
  // The one of these four for a base name (CLIENTS, PROVIDER, SERVICES,
  // CALENDAR); the calendars for any other.
  RecordFile& fileOf(std::string_view baseName);
  dbase::Handle maintFile = 0;
  dbase::Handle maintIndex = 0;
  dbase::Handle providerFile = 0;   // the second pair of the calendar screens
  dbase::Handle providerIndex = 0;

  OpenedFileInfo LastFileInfo;    // of the file OpenDataFile opened last
  int providerCount = 0;
  double CurrentMaintRecord = 0;

  // The routines. OpenDataFile and OpenIndexFile also return the handle they
  // leave in maintFile / maintIndex (0 on failure).
  dbase::Handle OpenDataFile(std::string_view baseName);
  dbase::Handle OpenIndexFile(std::string_view baseName);
  // True when built (the failure shown otherwise).
  bool RebuildIndex(std::string_view baseName);
  void CreateDataFile(std::string_view baseName);
  // True when it re-shaped the file (RecordFileStatus is then 999); the
  // file `opened` (just opened, of an older layout) is then closed.
  bool UpdateFileStructure(std::string_view baseName, dbase::Handle& opened);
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

  // Quiet looks at the office's files, for checks that run with no one to
  // answer a box: the records of a data file (nothing when it is missing or
  // cannot be read as one), and whether an index opens as it is (one that
  // does not would be rebuilt at the next open).
  std::optional<double> recordsIn(std::string_view baseName);
  bool indexOpens(std::string_view baseName);

  // The record-file error box for a file of the office that could not be
  // written (errno), such as an intent file.
  void ShowWriteFailure(const std::string& fileName, int error);

  // The file the last record-file operation worked on, for the fatal screen.
  const std::string& fileInUse() const { return CurrentFileName; }

  // The record-file error screen for RecordFileStatus and CurrentFileName.
  void ShowRecordFileError();

  // The running number of a long loop over a file (re-indexing, updating,
  // Remove deleted): written at row 13 and presented now and then. Its
  // column is the given one, or just past the box's label when a short
  // count narrows the box so far that the column falls on the label.
  void showCount(double n, int row, int column);
  int countColumn(std::string_view label, int column) const;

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
  void reopenIndexesOf(const std::filesystem::path& index);
  void reportPartialRecord(const std::string& name);
  int indexFitsItsFile(std::string_view baseName, dbase::Handle index, bool justBuilt);
  std::optional<double> differentKeys(std::string_view baseName, dbase::Handle data, double records, int keyLength);
  dbase::Handle openDataFile(std::string_view baseName);
  dbase::Handle openIndexFile(std::string_view baseName);

  std::filesystem::path directory_;
  ui::Toolkit& toolkit_;
  bool sampleMode_;
  std::vector<std::string> partialReported_;  // data files already said to be cut
};

// A number as the program prints it: with one leading blank.
std::string NumberText(double n);

}  // namespace records
