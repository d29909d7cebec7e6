/*
 * Joins a client's trimmed first and last names with one space; when either is empty, the other
 * stands alone.
 */
#include "reports/export_rows.h"

namespace reports {

std::string clientFullName(const ExportedAppointment& a) {
  const std::string first = trimBlanks(a.clientField(ClientFirstName));
  const std::string last = trimBlanks(a.clientField(ClientLastName));
  if (first.empty()) return last;
  if (last.empty()) return first;
  return first + " " + last;
}

}  // namespace reports
