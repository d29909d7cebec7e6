/*
 * Lays a booked appointment out as one fixed-width line. appointmentFields writes each value into
 * its slot through set; the slots start blank, so a value that is skipped still leaves the right
 * width. HCFA codes come from HcfaCodes, which opens the service files when constructed and
 * remembers each answer, so one object should serve a whole run of appointments.
 */
#include "reports/appointment_fields.h"

#include <algorithm>
#include <charconv>

#include "dates/dates.h"
#include "platform/ascii_text.h"

namespace reports {

namespace {

std::string fitted(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

std::string upper(std::string text) { return platform::AsciiUpper(text); }

// Services count from 1, so 0 or a number past the table means there is none.
bool validService(const book::BookTables& book, int service) { return service >= 1 && service <= book.serviceCount(); }

}  // namespace

HcfaCodes::HcfaCodes(records::RecordFiles& files, const book::BookTables& book) : files_(files), book_(book) {
  ok_ = files_.services.open();
  // One slot extra lets the service number be the index. The size is fixed here, so services must
  // not be added while this object is in use.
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
  // A code that was not found is stored as five blanks, not as an empty string, so it is not
  // searched for again.
  if (!code.empty()) return code;
  // The whole three-character code is sought, so "X1" never lands on "X1A".
  const records::Step found =
      files_.services.find(upper(fitted(book_.ServiceTable[static_cast<std::size_t>(service)].code, 3)));
  const std::string key = found ? files_.services.keyOf(found.record) : std::string();
  // The key is three characters of service code and five of HCFA code: "ABC12345" gives "12345". A
  // key under eight characters gives blanks.
  code = key.size() >= 8 ? key.substr(key.size() - 5) : none;
  return code;
}

void AppointmentFields::set(std::size_t i, std::string_view value) {
  char* field = text_.data() + offset(i);
  const std::size_t n = std::min(value.size(), width(i));
  std::copy_n(value.data(), n, field);
  // The rest is blanked so that nothing of a longer earlier value remains; the neighbouring fields
  // are not touched.
  std::fill(field + n, field + width(i), ' ');
}

AppointmentFields appointmentFields(const book::BookTables& book, const book::ApptEntry& e, HcfaCodes& hcfa) {
  AppointmentFields f;
  if (e.provider >= 1 && e.provider <= book.providerCount()) f.set(0, book.providerEntry(e.provider).code);
  f.set(1, dates::recordDate(e.date));
  f.set(2, dates::minutesToHHMM(e.startTime));
  char length[4] = {' ', ' ', ' ', ' '};
  // "%3d" of a length of at most 255.
  char* end = std::to_chars(length, length + 3, static_cast<int>(e.length)).ptr;
  // to_chars writes from the left; the rotation brings the unused blanks to the front, so "45 "
  // becomes " 45".
  std::rotate(length, end, length + 3);
  f.set(3, std::string_view(length, 3));
  f.set(4, book::unpackName(e.packedName));
  // Writes the code in capitals, cut or padded to three, straight from the table; without a valid
  // service the field stays blank.
  auto service = [&](std::size_t at, int s) {
    if (!validService(book, s)) return;
    const std::string& code = book.ServiceTable[static_cast<std::size_t>(s)].code;
    char upper[3] = {' ', ' ', ' '};
    for (std::size_t c = 0; c < 3 && c < code.size(); ++c) upper[c] = platform::AsciiUpper(code[c]);
    f.set(at, std::string_view(upper, 3));
  };
  service(5, e.service1);
  f.set(6, hcfa.of(e.service1));
  service(7, e.service2);
  f.set(8, hcfa.of(e.service2));
  if (e.noShow()) f.set(9, "X");
  return f;
}

std::string appointmentLine(const AppointmentFields& fields) { return std::string(fields.line()); }

}  // namespace reports
