#include "reports/export_rows.h"

namespace reports {

std::string trimmedText(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string clientFullName(const ExportedAppointment& a) {
  const std::string first = trimmedText(a.clientField(ClientFirstName));
  const std::string last = trimmedText(a.clientField(ClientLastName));
  if (first.empty()) return last;
  if (last.empty()) return first;
  return first + " " + last;
}

}  // namespace reports
