#include "reports/export.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/disk_file.h"
#include "platform/dos_error.h"
#include "platform/files.h"
#include "platform/side_file.h"
#include "records/new_record_file.h"
#include "reports/appointment_fields.h"
#include "reports/export_calendar.h"
#include "reports/export_csv.h"
#include "reports/export_files.h"
#include "settings/office_identity.h"
#include "ui/boxes.h"
#include "ui/popup_menu.h"

namespace reports {

namespace {

// Client fields copied as stored: REG_NUMBER, H_PHONE, W_PHONE, REFERRAL,
// LAST_APPT, NEXT_APPT, KEY_DATE, BIRTH_DATE, CLASSIF_1, CLASSIF_2.
constexpr int ClientFields[] = {1, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr int OfficeWidth = 15;
constexpr int OfficeField = 11;  // after the ten appointment values

// EXPONEW keeps kind X; it becomes EXPORT.DBF once complete. The three
// export files are renamed into place together (export_files.h); they have
// one name in sample mode too.
constexpr const char* SideBase = "EXPONEW";
constexpr const char* ExportBase = "EXPORT";
constexpr const char* CalendarSide = "EXPONEW.ICS";
constexpr const char* CalendarName = "EXPORT.ICS";
constexpr const char* SheetSide = "EXPONEW.CSV";
constexpr const char* SheetName = "EXPORT.CSV";

// What the calendar is made with, found before the appointments are gone
// through so that it is written as they are; a fault is told where the
// calendar is placed, after EXPONEW.DBF, as when it was read there.
enum class CalendarFault { None, NotACalendar, Identity };

class ExportRun {
 public:
  explicit ExportRun(const ExportEnv& env) : env_(env), files_(env.files), normal_(env.tk.NormalColours) {}

  ExportResult run() {
    ExportResult result;
    const std::string sideName = files_.dataFileName(SideBase);
    // An export cut short after its files were complete is finished first;
    // side files without its intent were never complete.
    if (const platform::FileResult r = finishInterruptedExport(files_.pathOf(""), env_.run.sampleMode); !r.ok()) {
      showWriteError(r.error, CalendarName);
      return result;
    }
    for (const std::string& side : {sideName, std::string(CalendarSide), std::string(SheetSide)})
      if (platform::fileExists(files_.pathOf(side))) platform::deleteFile(files_.pathOf(side));
    if (!out_.begin(static_cast<std::size_t>(env_.book.apptCount()))) return result;
    bool ok = false;
    {
      HcfaCodes hcfa(files_, env_.book);
      if (hcfa.ok()) ok = writeRecords(hcfa, result.records);
    }
    // Back at the menu, the folders it viewed, spread over the client file,
    // are not held in memory; an export at start ends the run instead.
    if (!env_.run.exportAtStart) files_.clients.letGoOfViews();
    if (ok && !out_.finish()) ok = false;
    if (ok) ok = placeFiles();
    if (!ok)
      for (const std::string& side : {sideName, std::string(CalendarSide), std::string(SheetSide)})
        if (platform::fileExists(files_.pathOf(side))) platform::deleteFile(files_.pathOf(side));
    env_.tk.NormalColours = normal_;
    result.written = ok;
    return result;
  }

 private:
  // The calendar being replaced is what calendars were last given: an
  // unreadable one is kept, never overwritten by a file that forgot it.
  CalendarFault readCalendarInputs() {
    if (platform::fileExists(files_.pathOf(CalendarName))) {
      platform::ReadResult old = platform::readWholeFile(files_.pathOf(CalendarName));
      if (old.ok()) previous_ = readPreviousCalendar(std::move(old.bytes));
      if (!previous_) return CalendarFault::NotACalendar;
    } else {
      previous_.emplace();
    }
    identity_ = settings::officeIdentity(files_.pathOf(""), env_.run.sampleMode);
    if (identity_.id.empty()) return CalendarFault::Identity;
    context_.officeInfo = env_.config.shownOfficeInfo();
    context_.officeId = identity_.id;
    context_.stampUtc = env_.tk.clock().utcSeconds();
    context_.today = env_.run.workingDate;
    return CalendarFault::None;
  }

  bool writeRecords(HcfaCodes& hcfa, int& written) {
    ui::Toolkit& tk = env_.tk;
    const book::BookTables& book = env_.book;
    ui::MessageBox(tk, "Exporting Appt#      ", {0, 0, -1, false});
    tk.NormalColours = ui::ColourPair{0, 7};
    const dates::PackedDate today = env_.run.workingDate;
    std::string office = env_.config.shownOfficeName();
    office.resize(OfficeWidth, ' ');
    calendarFault_ = readCalendarInputs();
    const auto rows = static_cast<std::size_t>(book.apptCount());
    if (calendarFault_ == CalendarFault::None) {
      calendar_.emplace(context_, *previous_, rows);
      sheet_.emplace(env_.config.shownOfficeName(), rows);
    }
    // One record reused for every row; the office is the same in all.
    records::Record record = out_.blank();
    record.set(OfficeField, office);
    ExportedAppointment row;
    // Folders are viewed where the client file lies in memory, each asked
    // for a few entries ahead, as far as its exported fields, so that it has
    // arrived when it is viewed.
    constexpr int Ahead = 8;
    for (int i = 1; i < book.apptCount(); ++i) {
      if (i + Ahead < book.apptCount() && book.entry(i + Ahead).clientRecord > 0)
        files_.clients.prefetch(book.entry(i + Ahead).clientRecord, ExportedClientFields);
      tk.PutText(std::to_string(i), 13, 45, tk.normalAttribute());
      tk.presentThrottled();
      const book::ApptEntry& e = book.entry(i);
      if (e.date < today || e.isBlock() || e.provider > book.providerCount()) continue;
      row.fields = appointmentFields(book, e, hcfa);
      // A client record that cannot be read leaves its appointment out.
      const records::RecordView folder =
          e.clientRecord > 0 ? files_.clients.view(e.clientRecord, records::RecordFile::Report::Quiet)
                             : records::RecordView{};
      if (folder.number() == 0) continue;
      describe(row, e, folder);
      for (std::size_t v = 0; v < AppointmentFields::size(); ++v) record.set(static_cast<int>(v) + 1, row.fields[v]);
      int f = OfficeField + 1;
      for (int c : ClientFields) record.set(f++, row.clientField(c));
      if (!out_.append(record)) return false;
      ++written;
      if (!calendar_) continue;
      calendar_->add(row);
      sheet_->add(row);
    }
    return true;
  }

  // The row's entry and texts, as views of the book and the folder.
  void describe(ExportedAppointment& a, const book::ApptEntry& e, const records::RecordView& client) const {
    const book::BookTables& book = env_.book;
    a.entry = e;
    for (int n = 1; n <= ExportedClientFields; ++n) a.client[static_cast<std::size_t>(n - 1)] = client.field(n);
    a.providerName = book.providerEntry(e.provider).name;
    const int services[] = {e.service1, e.service2};
    for (std::size_t s = 0; s < 2; ++s)
      a.serviceNames[s] = services[s] >= 1 && services[s] <= book.serviceCount()
                              ? std::string_view(book.ServiceTable[static_cast<std::size_t>(services[s])].description)
                              : std::string_view();
  }

  void showWriteError(int error, const std::string& name) {
    const int n = platform::dosErrorFromErrno(error, true);
    ui::ErrorBox(env_.tk, "Error " + records::NumberText(n) + " writing " + name, {0, 0, 0, true});
  }

  // EXPORT.ICS and EXPORT.CSV beside EXPONEW.DBF, all three written back
  // to the disk together and durable before any of them is renamed; then
  // all three into place at once.
  bool placeFiles() {
    const std::string dbfSide = files_.dataFileName(SideBase);
    const std::string dbfName = files_.dataFileName(ExportBase);
    if (calendarFault_ == CalendarFault::NotACalendar) {
      ui::ErrorBox(env_.tk, std::string(CalendarName) + " is not a calendar: nothing exported", {0, 0, 0, true});
      return false;
    }
    if (calendarFault_ == CalendarFault::Identity) {
      const std::string name = settings::officeIdentityFileName(env_.run.sampleMode);
      if (identity_.damaged)
        ui::ErrorBox(env_.tk, name + " is damaged: nothing exported", {0, 0, 0, true});
      else
        showWriteError(identity_.error, name);
      return false;
    }
    platform::SideFile calendar, sheet;
    if (const platform::FileResult r = calendar.write(files_.pathOf(CalendarSide), calendar_->finish()); !r.ok()) {
      showWriteError(r.error, CalendarName);
      return false;
    }
    if (const platform::FileResult r = sheet.write(files_.pathOf(SheetSide), sheet_->finish()); !r.ok()) {
      showWriteError(r.error, SheetName);
      return false;
    }
    if (!out_.flush()) return false;
    for (auto [file, name] : {std::pair{&calendar, CalendarName}, std::pair{&sheet, SheetName}})
      if (const platform::FileResult r = file->flush(); !r.ok()) {
        showWriteError(r.error, name);
        return false;
      }
    const platform::FileResult placed =
        replaceTogether(files_.pathOf(""), env_.run.sampleMode,
                        {{dbfSide, dbfName}, {CalendarSide, CalendarName}, {SheetSide, SheetName}});
    if (!placed.ok()) {
      showWriteError(placed.error, dbfName);
      return false;
    }
    return true;
  }

  const ExportEnv& env_;
  records::RecordFiles& files_;
  records::NewRecordFile out_{files_, std::string(ExportBase)};
  ui::ColourPair normal_;
  CalendarFault calendarFault_ = CalendarFault::None;
  std::optional<PreviousEvents> previous_;
  settings::OfficeIdentity identity_;
  CalendarContext context_;
  std::optional<CalendarWriter> calendar_;
  std::optional<SheetWriter> sheet_;
};

}  // namespace

ExportResult exportAppointments(const ExportEnv& env) {
  ui::Toolkit& tk = env.tk;
  tk.DrawScreenFrame("RIX / EXPORT APPOINTMENTS");
  ExportResult result;
  if (!env.run.exportAtStart) {
    ui::AskYesNo(tk, 0, 0, "Export?", true, true);
    if (tk.MenuChoice != 2) return result;
  }
  result = ExportRun(env).run();
  env.client = clients::CurrentClient{};
  return result;
}

}  // namespace reports
