#include "reports/export_csv.h"

#include <iterator>
#include <string_view>

#include "platform/ascii_text.h"
#include "platform/cp437.h"

namespace reports {

namespace {

using platform::trimBlanksView;

constexpr const char* Header[] = {
    "Date",       "Time",      "Length",    "Provider",  "Provider name", "Service 1",       "HCFA 1",
    "Service 2",  "HCFA 2",    "No-show",   "Last name", "First name",    "Client number",   "Home phone",
    "Work phone", "Address",   "City",      "State",     "ZIP",           "Referral",        "Last appt",
    "Next appt",  "Key date",  "Birth date", "Classification 1", "Classification 2", "Office",
};

void appendField(std::string& out, std::string_view text, bool quoted) {
  if (!quoted && text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(text);
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// A column of numbers, a date or a time, which a spreadsheet should read
// as such: the stored text as it is, quoted only where it must be.
void appendPlain(std::string& out, std::string_view stored) { appendField(out, trimBlanksView(stored), false); }

// YYYYMMDD as stored -> YYYY-MM-DD; anything else as it stands.
void appendDate(std::string& out, std::string_view stored) {
  const std::string_view d = trimBlanksView(stored);
  if (d.size() != 8) return appendField(out, d, false);
  const char iso[] = {d[0], d[1], d[2], d[3], '-', d[4], d[5], '-', d[6], d[7]};
  appendField(out, std::string_view(iso, sizeof iso), false);
}

// HHMM as stored -> HH:MM.
void appendTime(std::string& out, std::string_view stored) {
  const std::string_view t = trimBlanksView(stored);
  if (t.size() != 4) return appendField(out, t, false);
  const char hhmm[] = {t[0], t[1], ':', t[2], t[3]};
  appendField(out, std::string_view(hhmm, sizeof hhmm), false);
}

// A text column: the stored CP437 text, blanks trimmed, as UTF-8, quoted
// whenever it holds anything, so a spreadsheet that takes quoted fields as
// text keeps the leading zeros of a ZIP code, a client number or a
// procedure code. Only a quote needs doubling: no code converts to a line
// end.
void appendText(std::string& out, std::string_view cp437) {
  cp437 = trimBlanksView(cp437);
  if (cp437.empty()) return;
  out += '"';
  platform::cp437::appendUtf8Escaped(out, cp437, "\"", [](std::string& o, char) { o += "\"\""; });
  out += '"';
}

}  // namespace

std::string csvField(const std::string& text, bool quoted) {
  std::string out;
  appendField(out, text, quoted);
  return out;
}

SheetWriter::SheetWriter(std::string_view office, std::size_t expected) {
  out_.reserve((expected + 1) * 260);
  for (std::size_t i = 0; i < std::size(Header); ++i) {
    if (i > 0) out_ += ',';
    appendField(out_, Header[i], false);
  }
  out_ += "\r\n";
  appendText(office_, office);
}

// The columns in Header's order.
void SheetWriter::add(const ExportedAppointment& a) {
  const AppointmentFields& f = a.fields;
  std::string& out = out_;
  appendDate(out, f[1]);
  out += ',';
  appendTime(out, f[2]);
  out += ',';
  appendPlain(out, f[3]);
  for (std::string_view text : {f[0], a.providerName, f[5], f[6], f[7], f[8], f[9]}) {
    out += ',';
    appendText(out, text);
  }
  for (int n : {ClientLastName, ClientFirstName, ClientRegNumber, ClientHomePhone, ClientWorkPhone, ClientAddress,
                ClientCity, ClientState, ClientZip, ClientReferral}) {
    out += ',';
    appendText(out, a.clientField(n));
  }
  for (int n : {ClientLastAppt, ClientNextAppt, ClientKeyDate, ClientBirthDate}) {
    out += ',';
    appendDate(out, a.clientField(n));
  }
  for (int n : {ClientClassif1, ClientClassif2}) {
    out += ',';
    appendText(out, a.clientField(n));
  }
  out += ',';
  out += office_;
  out += "\r\n";
}

}  // namespace reports
