// Writes the archive of kind D, EXPORT.DBF and EXPORT.ICS of a small fixed
// office into the folder given, for the peers to read back.
//
// Usage: rix-interop-reports FOLDER
#include <cstdio>
#include <filesystem>

#include "reports/delete_old.h"
#include "reports/export.h"
#include "screens/reports/book_office.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  using rixtest::day;
  rixtest::BookOfficeRig o;
  o.config.exportType = "D";
  o.config.officeInfo[0] = "Harbor Street Clinic of Maine.";  // 30 characters
  o.openClients({{{"REG_NUMBER", "R-100"}, {"LASTNAME", "SMITH"}, {"FIRSTNAME", "JOHN"}, {"H_PHONE", "(207)555-0101"},
                  {"W_PHONE", "(207)555-0102"}, {"REFERRAL", "Dr. Kay"}, {"LAST_APPT", "19931230"},
                  {"NEXT_APPT", "19940110"}, {"KEY_DATE", "19940301"}, {"BIRTH_DATE", "19610704"},
                  {"CLASSIF_1", "Adult"}, {"CLASSIF_2", "Insured"}},
                 {{"REG_NUMBER", "R-200"}, {"LASTNAME", "JONES"}, {"FIRSTNAME", "MARY"}}});
  o.book(o.appt(1, day(1993, 12, 30), 9 * 60 + 30, 120, 1, "SMITH", "JOHN", 1, 2, true));
  o.book(o.appt(2, day(1993, 12, 31), 14 * 60, 30, 2, "JONES", "MARY"));
  o.book(book::makeBlock(2, day(1993, 12, 31), 12 * 60, 60));
  o.book(o.appt(1, day(1994, 1, 10), 14 * 60 + 15, 120, 1, "SMITH", "JOHN", 1, 2));
  o.book(o.appt(2, day(1994, 1, 11), 8 * 60, 45, 2, "JONES", "MARY", 3, 0, true));

  if (!reports::deleteThrough({o.tk, o.store, o.files, o.run, o.config, o.client}, day(1993, 12, 31))) return 1;
  o.run.exportAtStart = true;
  if (!reports::exportAppointments({o.tk, o.store, o.files, o.run, o.config, o.client}).written) return 1;
  const std::filesystem::path to = argv[1];
  for (const char* name : {"AD123193.DBF", "EXPORT.DBF", "EXPORT.ICS"})
    std::filesystem::copy_file(o.office / name, to / name, std::filesystem::copy_options::overwrite_existing);
  return 0;
}
