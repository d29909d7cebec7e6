// Writes the archive of kind D, EXPORT.DBF, EXPORT.ICS and EXPORT.CSV of a
// small fixed office into the folder given, and the export of an office
// whose clients have accented and punctuated names into FOLDER/names, and
// the calendars of two exports with an appointment moved between them into
// FOLDER/moved, for the peers to read back.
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
  using rixtest::appt;
  using rixtest::day;
  rixtest::BookOfficeRig o;
  o.config.exportType = "D";
  o.config.officeInfo[0] = "Harbor Street Clinic of Maine.";  // 30 characters
  o.openClients({{{"REG_NUMBER", "R-100"}, {"LASTNAME", "SMITH"}, {"FIRSTNAME", "JOHN"}, {"H_PHONE", "(207)555-0101"},
                  {"W_PHONE", "(207)555-0102"}, {"REFERRAL", "Dr. Kay"}, {"LAST_APPT", "19931230"},
                  {"NEXT_APPT", "19940110"}, {"KEY_DATE", "19940301"}, {"BIRTH_DATE", "19610704"},
                  {"CLASSIF_1", "Adult"}, {"CLASSIF_2", "Insured"}},
                 {{"REG_NUMBER", "R-200"}, {"LASTNAME", "JONES"}, {"FIRSTNAME", "MARY"}}});
  o.book(appt().on(day(1993, 12, 30)).at(9 * 60 + 30).length(120).client(1).services(1, 2).noShow());
  o.book(appt().provider(2).on(day(1993, 12, 31)).at(14 * 60).client(2).last("JONES").first("MARY"));
  o.book(book::makeBlock(2, day(1993, 12, 31), 12 * 60, 60));
  o.book(appt().on(day(1994, 1, 10)).at(14 * 60 + 15).length(120).client(1).services(1, 2));
  o.book(appt().provider(2).on(day(1994, 1, 11)).at(8 * 60).length(45).client(2).last("JONES").first("MARY")
             .services(3).noShow());

  if (!reports::deleteThrough({o.tk, o.store, o.files, o.run, o.config, o.client}, day(1993, 12, 31))) return 1;
  o.run.exportAtStart = true;
  if (!reports::exportAppointments({o.tk, o.store, o.files, o.run, o.config, o.client}).written) return 1;
  const std::filesystem::path to = argv[1];
  for (const char* name : {"AD123193.DBF", "EXPORT.DBF", "EXPORT.ICS", "EXPORT.CSV"})
    std::filesystem::copy_file(o.office / name, to / name, std::filesystem::copy_options::overwrite_existing);

  // Names as typed in the folders (CP437): Müller; Ström / O"Brien, Jr. /
  // Åsa Ñandú, the phones beside them, and a ZIP code with its leading
  // zero.
  rixtest::BookOfficeRig n;
  n.run.exportAtStart = true;
  n.openClients({{{"LASTNAME", "M\x81ller; Str\x94m"}, {"FIRSTNAME", "J\x81rgen"}, {"H_PHONE", "(646)555-0101"}},
                 {{"LASTNAME", "O\"Brien, Jr."}, {"FIRSTNAME", "Se\xA0n"}, {"H_PHONE", "(720)555-0102"},
                  {"CITY", "Portland"}, {"STATE", "ME"}, {"ZIP", "04101"}},
                 {{"LASTNAME", "\xA5" "and\xA3"}, {"FIRSTNAME", "\x8Fsa"}, {"ADDRESS", "R\x81" "e de l'\x90glise, 3"},
                   {"CITY", "Montr\x82" "al"}, {"H_PHONE", "(555)555-0103"}}});
  n.book(appt().on(day(1994, 1, 12)).at(9 * 60).client(1).last("MULLER").first("JURGEN"));
  n.book(appt().on(day(1994, 1, 12)).at(10 * 60).client(2).last("OBRIEN").first("SEAN"));
  n.book(appt().provider(2).on(day(1994, 1, 12)).at(11 * 60).client(3).last("NANDU").first("ASA"));
  if (!reports::exportAppointments({n.tk, n.store, n.files, n.run, n.config, n.client}).written) return 1;
  std::filesystem::create_directories(to / "names");
  for (const char* name : {"EXPORT.DBF", "EXPORT.ICS", "EXPORT.CSV"})
    std::filesystem::copy_file(n.office / name, to / "names" / name, std::filesystem::copy_options::overwrite_existing);

  // 9:00 moved to 10:00 between two exports.
  std::filesystem::create_directories(to / "moved");
  if (!reports::exportAppointments({n.tk, n.store, n.files, n.run, n.config, n.client}).written) return 1;
  std::filesystem::copy_file(n.office / "EXPORT.ICS", to / "moved" / "FIRST.ICS");
  n.store.deleteAppt(1, day(1994, 1, 12), 9 * 60, 1);
  n.book(appt().on(day(1994, 1, 12)).at(9 * 60 + 45).client(1).last("MULLER").first("JURGEN"));
  n.clock.advance(182 * 60);
  if (!reports::exportAppointments({n.tk, n.store, n.files, n.run, n.config, n.client}).written) return 1;
  std::filesystem::copy_file(n.office / "EXPORT.ICS", to / "moved" / "SECOND.ICS");
  return 0;
}
