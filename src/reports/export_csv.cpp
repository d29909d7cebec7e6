#include "reports/export_csv.h"

#include <string_view>

#include "platform/cp437.h"

namespace reports {

namespace {

constexpr const char* Header[] = {
    "Date",       "Time",      "Length",    "Provider",  "Provider name", "Service 1",       "HCFA 1",
    "Service 2",  "HCFA 2",    "No-show",   "Last name", "First name",    "Client number",   "Home phone",
    "Work phone", "Address",   "City",      "State",     "ZIP",           "Referral",        "Last appt",
    "Next appt",  "Key date",  "Birth date", "Classification 1", "Classification 2", "Office",
};

// YYYYMMDD as stored -> YYYY-MM-DD; blank stays empty.
std::string isoDate(const std::string& stored) {
  const std::string_view d = platform::trimBlanksView(stored);
  if (d.size() != 8) return std::string(d);
  std::string out;
  out.reserve(10);
  out.append(d.substr(0, 4)).append("-").append(d.substr(4, 2)).append("-").append(d.substr(6, 2));
  return out;
}

// The columns of numbers, dates and times, which a spreadsheet should read
// as such (laid out as Header); every other column is text.
constexpr bool NotText[std::size(Header)] = {
    true,  true,  true,  false, false, false, false,  //
    false, false, false, false, false, false, false,  //
    false, false, false, false, false, false, true,   //
    true,  true,  true,  false, false, false,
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

// A text field is quoted whenever it holds anything, so a spreadsheet that
// takes quoted fields as text keeps the leading zeros of a ZIP code, a
// client number or a procedure code.
void appendRow(std::string& out, const std::vector<std::string>& fields, bool quoteText) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    appendField(out, fields[i], quoteText && !NotText[i] && !fields[i].empty());
  }
  out += "\r\n";
}

}  // namespace

std::string csvField(const std::string& text, bool quoted) {
  std::string out;
  appendField(out, text, quoted);
  return out;
}

std::string csvText(const std::vector<ExportedAppointment>& appointments, const std::string& office) {
  std::string out;
  out.reserve((appointments.size() + 1) * 260);
  appendRow(out, std::vector<std::string>(std::begin(Header), std::end(Header)), false);
  auto text = [](const std::string& cp437) { return platform::cp437::toUtf8(platform::trimBlanksView(cp437)); };
  const std::string officeText = text(office);
  std::vector<std::string> row;
  for (const ExportedAppointment& a : appointments) {
    const AppointmentFields& f = a.fields;
    const std::string hhmm = trimBlanks(f[2]);
    row.clear();
    row.push_back(isoDate(f[1]));
    row.push_back(hhmm.size() == 4 ? hhmm.substr(0, 2) + ":" + hhmm.substr(2) : hhmm);
    row.push_back(trimBlanks(f[3]));
    row.push_back(text(f[0]));
    row.push_back(text(a.providerName));
    for (int i : {5, 6, 7, 8, 9}) row.push_back(text(f[static_cast<std::size_t>(i)]));
    for (int n : {ClientLastName, ClientFirstName, ClientRegNumber, ClientHomePhone, ClientWorkPhone, ClientAddress,
                  ClientCity, ClientState, ClientZip, ClientReferral})
      row.push_back(text(a.clientField(n)));
    for (int n : {ClientLastAppt, ClientNextAppt, ClientKeyDate, ClientBirthDate}) row.push_back(isoDate(a.clientField(n)));
    for (int n : {ClientClassif1, ClientClassif2}) row.push_back(text(a.clientField(n)));
    row.push_back(officeText);
    appendRow(out, row, true);
  }
  return out;
}

}  // namespace reports
