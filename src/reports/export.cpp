#include "reports/export.h"

#include <string>
#include <vector>

#include "dbase/status.h"
#include "platform/disk_file.h"
#include "platform/dos_error.h"
#include "platform/files.h"
#include "reports/appointment_fields.h"
#include "reports/export_calendar.h"
#include "ui/boxes.h"
#include "ui/popup_menu.h"

namespace reports {

namespace {

// Client fields copied as stored: REG_NUMBER, H_PHONE, W_PHONE, REFERRAL,
// LAST_APPT, NEXT_APPT, KEY_DATE, BIRTH_DATE, CLASSIF_1, CLASSIF_2.
constexpr int ClientFields[] = {1, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr int OfficeWidth = 15;

// EXPONEW keeps kind X; it becomes EXPORT.DBF once complete.
constexpr const char* SideBase = "EXPONEW";
constexpr const char* ExportBase = "EXPORT";

std::string servicesText(const AppointmentFields& f) {
  std::string out;
  for (int s : {5, 7}) {
    const std::string& code = f[static_cast<std::size_t>(s)];
    if (code.find_first_not_of(' ') == std::string::npos) continue;
    if (!out.empty()) out += ", ";
    std::string c = code;
    c.erase(c.find_last_not_of(' ') + 1);
    out += c;
    const std::string& hcfa = f[static_cast<std::size_t>(s + 1)];
    if (hcfa.find_first_not_of(' ') != std::string::npos) {
      std::string h = hcfa;
      h.erase(h.find_last_not_of(' ') + 1);
      out += " (" + h + ")";
    }
  }
  return out;
}

class ExportRun {
 public:
  explicit ExportRun(const ExportEnv& env) : env_(env), files_(env.files), normal_(env.tk.NormalColours) {}

  ExportResult run() {
    ExportResult result;
    const std::string sideName = files_.dataFileName(SideBase);
    if (platform::fileExists(files_.pathOf(sideName))) platform::deleteFile(files_.pathOf(sideName));
    files_.CreateDataFile(SideBase);
    if (files_.RecordFileStatus != dbase::status::Ok) return result;
    files_.CurrentFileName = files_.dataFileName(ExportBase);
    if (files_.DbOpen(files_.pathOf(sideName), out_) != dbase::status::Ok) {
      files_.ShowRecordFileError();
      platform::deleteFile(files_.pathOf(sideName));
      return result;
    }
    bool ok = false;
    {
      HcfaCodes hcfa(files_, env_.book);
      if (hcfa.ok()) ok = writeRecords(hcfa, result.records);
    }
    files_.CurrentFileName = files_.dataFileName(ExportBase);
    const int closed = files_.DbClose(out_);
    if (ok && closed != dbase::status::Ok) {
      files_.ShowRecordFileError();
      ok = false;
    }
    if (ok) ok = placeFiles();
    if (!ok) platform::deleteFile(files_.pathOf(sideName));
    env_.tk.NormalColours = normal_;
    result.written = ok;
    return result;
  }

 private:
  bool writeRecords(HcfaCodes& hcfa, int& written) {
    ui::Toolkit& tk = env_.tk;
    const book::BookTables& book = env_.book;
    ui::MessageBox(tk, "Exporting Appt#      ", {0, 0, -1, false});
    tk.NormalColours = ui::ColourPair{0, 7};
    const dates::PackedDate today = dates::packDate(env_.run.todayText);
    std::string office = env_.config.officeName();
    office.resize(OfficeWidth, ' ');
    std::string buffer;
    for (int i = 1; i < book.apptCount(); ++i) {
      tk.PutText(std::to_string(i), 13, 45, tk.normalAttribute());
      tk.presentThrottled();
      const book::ApptEntry& e = book.entry(i);
      if (e.date < today || e.isBlock() || e.provider > book.providerCount()) continue;
      const AppointmentFields fields = appointmentFields(book, e, hcfa);
      // A client record that cannot be read leaves its appointment out.
      const records::Step client =
          e.clientRecord > 0 ? files_.clients.read(e.clientRecord, records::RecordFile::Report::Quiet) : records::Step{};
      if (!client) continue;
      buffer.assign(199, ' ');
      int f = 1;
      bool put = true;
      for (const std::string& v : fields) put = put && files_.DbPutField(out_, f++, v, buffer) == dbase::status::Ok;
      put = put && files_.DbPutField(out_, f++, office, buffer) == dbase::status::Ok;
      for (int c : ClientFields) put = put && files_.DbPutField(out_, f++, client.record.field(c), buffer) == dbase::status::Ok;
      double number = 0;
      if (!put || files_.DbWrite(out_, number, buffer) != dbase::status::Ok) {
        files_.ShowRecordFileError();
        return false;
      }
      ++written;
      calendar_.push_back(calendarEntry(e, fields, client.record));
    }
    return true;
  }

  CalendarAppointment calendarEntry(const book::ApptEntry& e, const AppointmentFields& fields,
                                    const records::Record& client) {
    CalendarAppointment a;
    a.date = e.date;
    a.start = e.startTime;
    a.length = e.length;
    a.providerCode = fields[0];
    a.providerName = env_.book.providerEntry(e.provider).name;
    a.clientName = fields[4];
    a.clientNumber = client.field(1);
    a.services = servicesText(fields);
    a.noShow = e.noShow();
    a.clientRecord = e.clientRecord;
    return a;
  }

  // EXPORT.ICS first, then EXPORT.DBF: each is complete at every moment.
  bool placeFiles() {
    platform::Clock& clock = env_.tk.clock();
    const std::string ics = calendarText(calendar_, env_.config.officeName(), clock.systemDate(), clock.timeOfDay());
    const platform::FileResult r = platform::writeFileAtomically(files_.pathOf("EXPORT.ICS"), ics);
    if (!r.ok()) {
      const int n = platform::dosErrorFromErrno(r.error, true);
      ui::ErrorBox(env_.tk, "Error " + records::NumberText(n) + " writing EXPORT.ICS", {0, 0, 0, true});
      return false;
    }
    files_.CurrentFileName = files_.dataFileName(ExportBase);
    files_.RecordFileStatus =
        platform::replaceFile(files_.pathOf(files_.dataFileName(SideBase)), files_.pathOf(files_.dataFileName(ExportBase)));
    if (files_.RecordFileStatus != dbase::status::Ok) {
      files_.ShowRecordFileError();
      return false;
    }
    return true;
  }

  const ExportEnv& env_;
  records::RecordFiles& files_;
  dbase::Handle out_ = 0;
  ui::ColourPair normal_;
  std::vector<CalendarAppointment> calendar_;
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
