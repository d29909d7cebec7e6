#pragma once
// The office of the export's failure and kill tests: two folders, one
// appointment, export without the question; the three export files as
// they stand and what a cut-short export may leave beside them.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "reports/export.h"
#include "screens/reports/book_office.h"

namespace rixtest {

inline const char* const ExportFiles[] = {"EXPORT.DBF", "EXPORT.ICS", "EXPORT.CSV"};
using ExportFileBytes = std::map<std::string, std::string>;

struct ExportOffice : BookOffice {
  reports::ExportEnv env{tk, store, files, run, config, client};

  ExportOffice() {
    run.exportAtStart = true;
    openClients({{{"LASTNAME", "Abbott"}, {"FIRSTNAME", "Margaret"}}, {{"LASTNAME", "Jones"}, {"FIRSTNAME", "Mary"}}});
    book(appt().on(day(1994, 1, 12)).at(9 * 60).client(1).last("ABBOTT").first("MARGAR"));
  }
  // The export files there are, by name.
  ExportFileBytes exportFiles() {
    ExportFileBytes out;
    for (const char* name : ExportFiles)
      if (std::filesystem::is_regular_file(office / name)) out[name] = fileBytes(office / name);
    return out;
  }
  // Side, temporary and intent files.
  std::vector<std::string> leftovers() {
    std::vector<std::string> out;
    for (const auto& f : std::filesystem::directory_iterator(office.dir)) {
      const std::string name = f.path().filename().string();
      if (name.rfind("EXPONEW", 0) == 0 || name.find(".TMP") != std::string::npos || name == "EXPORT.INT")
        out.push_back(name);
    }
    return out;
  }
};

}  // namespace rixtest
