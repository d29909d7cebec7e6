// Loading every table at start-up and after maintenance: providers, the
// book, calendars and services, with the question that sends an office
// without reference data to maintenance.
#include <optional>

#include "settings/run_state.h"
#include "book/store/store.h"
#include "platform/dos_error.h"
#include "platform/files.h"
#include "records/record_files.h"
#include "ui/boxes.h"
#include "ui/help_scope.h"
#include "ui/popup_menu.h"
#include "ui/toolkit.h"

namespace book {

namespace {

const char* fileBaseName(Store::ReferenceFile file) {
  switch (file) {
    case Store::ReferenceFile::Provider: return "PROVIDER";
    case Store::ReferenceFile::Calendar: return "CALENDAR";
    case Store::ReferenceFile::Services: return "SERVICES";
  }
  return "";
}

}  // namespace

bool Store::loadTablesFrom(const ReferenceReader& read, int configuredMax) {
  for (;;) {
    clearTables();
    // The question about missing data takes the place of this box.
    ui::ScreenBuffer beforeLoad;
    toolkit_.SaveScreen(beforeLoad);
    ui::MessageBox(toolkit_, "Initializing...", {.row = 17, .wait = -1, .save = false});

    std::optional<ReferenceFile> missing;
    ReferenceRecords got;
    if (!read(ReferenceFile::Provider, got)) return false;
    if (got.fileRecords == 0) {
      missing = ReferenceFile::Provider;
    } else {
      setProviders(got.rows, run_.maxProviders);

      // The book: a file that cannot be read, or that is damaged, ends the
      // run before anything could overwrite it.
      platform::ReadResult book = platform::readWholeFile(bookPath());
      if (!book.ok()) {
        const int n = platform::dosErrorFromErrno(book.error, false);
        ui::ErrorBox(toolkit_, "Error " + records::NumberText(n) + " in file APPTS.SCH");
        clearTables();
        return false;
      }
      const BookCheck check = loadBookBytes(book.bytes, configuredMax);
      if (check != BookCheck::Ok) {
        const std::string name = bookPath().filename().string();
        ui::ErrorBox(toolkit_, check == BookCheck::TooLarge ? name + " holds more than 2800 appointments"
                                                            : name + " is damaged: entries out of order");
        clearTables();
        return false;
      }
      // The whole records are used; the cut one goes at the next save,
      // which keeps the file as it is now as APPTS.BAK.
      if (book.bytes.size() % ApptEntry::Size != 0 && !partialBookReported_) {
        partialBookReported_ = true;
        ui::ErrorBox(toolkit_, bookPath().filename().string() + " ends in a partial record");
      }
      // An emptied book beside a backup that is not is said, so nobody takes
      // the empty day screens for the office's bookings.
      std::error_code ec;
      if (book.bytes.empty() && !partialBookReported_ && std::filesystem::file_size(backupPath(), ec) > 0 && !ec) {
        partialBookReported_ = true;
        ui::ErrorBox(toolkit_, bookPath().filename().string() + " is empty: " + backupPath().filename().string() +
                                   " holds the previous book");
      }
      // What was changed and shown after the last save.
      replayJournal();

      got = {};
      if (!read(ReferenceFile::Calendar, got)) return false;
      if (got.fileRecords == 0) {
        missing = ReferenceFile::Calendar;
      } else {
        for (const auto& fields : got.rows) addCalendar(fields);
        got = {};
        if (!read(ReferenceFile::Services, got)) return false;
        if (got.fileRecords == 0) missing = ReferenceFile::Services;
        else setServices(got.rows);
      }
    }
    if (!missing) return true;

    // No reference data of one kind: offer maintenance, then load again.
    // Help on setting up, at the question and in the maintenance it opens.
    ui::HelpScope help(toolkit_, "USEMAINT", "SETUP");
    toolkit_.RestoreScreen(beforeLoad);
    ui::ErrorBox(toolkit_, std::string("No ") + fileBaseName(*missing) + " - go to Maintenance? (F1 for Help)",
                 {.wait = -1, .save = false});
    const bool yes = ui::AskYesNo(toolkit_, 18, 0, "", false, false) == ui::Answer::Yes;
    clearTables();
    if (!yes || !runMaintenance || runMaintenance()) return false;
  }
}

}  // namespace book
