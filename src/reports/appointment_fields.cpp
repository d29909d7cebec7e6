#include "reports/appointment_fields.h"

#include <cstdio>

#include "dates/dates.h"
#include "platform/ascii_text.h"
#include "ui/fields/fields.h"

namespace reports {

namespace {

std::string fitted(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

std::string upper(std::string text) { return platform::AsciiUpper(text); }

bool validService(const book::BookTables& book, int service) { return service >= 1 && service <= book.serviceCount(); }

}  // namespace

HcfaCodes::HcfaCodes(records::RecordFiles& files, const book::BookTables& book) : files_(files), book_(book) {
  ok_ = files_.services.open();
  codes_.resize(static_cast<std::size_t>(book.serviceCount()) + 1);
}

HcfaCodes::~HcfaCodes() { close(); }

void HcfaCodes::close() {
  files_.services.close();
}

const std::string& HcfaCodes::of(int service) {
  static const std::string none(5, ' ');
  if (!validService(book_, service) || !ok_) return none;
  std::string& code = codes_[static_cast<std::size_t>(service)];
  if (!code.empty()) return code;
  // The whole three-character code is sought, so "X1" never lands on "X1A".
  const records::Step found =
      files_.services.find(upper(fitted(book_.ServiceTable[static_cast<std::size_t>(service)].code, 3)));
  const std::string key = found ? files_.services.keyOf(found.record) : std::string();
  code = key.size() >= 8 ? key.substr(key.size() - 5) : none;
  return code;
}

AppointmentFields appointmentFields(const book::BookTables& book, const book::ApptEntry& e, HcfaCodes& hcfa) {
  AppointmentFields f;
  const bool knownProvider = e.provider >= 1 && e.provider <= book.providerCount();
  f[0] = fitted(knownProvider ? book.providerEntry(e.provider).code : std::string(), 4);
  f[1] = dates::recordDate(e.date);
  f[2] = fitted(ui::TimeTextToHHMM(dates::minutesToDisplayTime(e.startTime)), 4);
  char length[8];
  std::snprintf(length, sizeof length, "%3d", static_cast<int>(e.length));
  f[3] = length;
  f[4] = fitted(book::unpackName(e.packedName), 19);
  auto service = [&](int s) {
    return validService(book, s) ? upper(fitted(book.ServiceTable[static_cast<std::size_t>(s)].code, 3))
                                 : std::string(3, ' ');
  };
  f[5] = service(e.service1);
  f[6] = hcfa.of(e.service1);
  f[7] = service(e.service2);
  f[8] = hcfa.of(e.service2);
  f[9] = e.noShow() ? "X" : " ";
  return f;
}

std::string appointmentLine(const AppointmentFields& fields) {
  std::string line;
  line.reserve(AppointmentLineLength);
  for (const std::string& f : fields) line += f;
  return line;
}

}  // namespace reports
