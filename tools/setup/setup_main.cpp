// rix-setup DIR: makes DIR a working office directory. Installation files
// (help text and its index, the sample set) are written anew; the office's
// own files (RIX.CFG, APPTS.SCH, record files) are kept when present.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "app/version.h"
#include "help/help_index_writer.h"
#include "platform/files.h"
#include "sample_office.h"
#include "settings/office_identity.h"

std::string_view defaultConfiguration();
std::string_view helpText();

namespace {

bool install(const std::filesystem::path& file, std::string_view bytes, bool replace) {
  if (!replace && std::filesystem::exists(file)) return true;
  const platform::FileResult written = platform::writeFileAtomically(file, bytes);
  if (!written.ok()) {
    std::fprintf(stderr, "rix-setup: cannot write %s: %s\n", file.c_str(), std::strerror(written.error));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (first == "--help" || first == "-h") {
    std::fputs("usage: rix-setup DIRECTORY\n"
               "Makes DIRECTORY an office folder for rix, or renews one: the help text\n"
               "and its index and the sample set are written anew; the office's own\n"
               "files (RIX.CFG, APPTS.SCH, the record files) are kept when present.\n"
               "Then: rix -C DIRECTORY (or rix /S there for the sample office). See rix-setup(1).\n",
               stdout);
    return 0;
  }
  if (first == "--version") {
    std::fputs(app::versionLine("rix-setup").c_str(), stdout);
    return 0;
  }
  if (argc != 2 || first.starts_with("-")) {
    std::fprintf(stderr, "usage: rix-setup DIRECTORY\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "rix-setup: cannot make %s: %s\n", dir.c_str(), error.message().c_str());
    return 1;
  }
  // An empty book holds only the terminator record (any provider number that
  // is never loaded; all zero bytes).
  const std::string emptyBook(23, '\0');
  if (!install(dir / "RIX.CFG", defaultConfiguration(), false) ||
      !install(dir / "APPTS.SCH", emptyBook, false) || !install(dir / "RIX.HLP", helpText(), true))
    return 1;
  const std::vector<std::string> problems = help::writeHelpIndexFile(dir / "RIX.HLP", dir / "RIX.BTR");
  for (const std::string& problem : problems) std::fprintf(stderr, "rix-setup: RIX.HLP %s\n", problem.c_str());
  if (!problems.empty()) return 1;
  // Each office (and the sample one) gets its identity once; a later set-up keeps it.
  for (bool sample : {false, true}) {
    const settings::OfficeIdentity identity = settings::officeIdentity(dir, sample);
    if (identity.id.empty()) {
      std::fprintf(stderr, "rix-setup: cannot make %s\n", settings::officeIdentityFileName(sample).c_str());
      return 1;
    }
  }
  if (!makeSampleOffice(dir)) {
    std::fprintf(stderr, "rix-setup: the sample office could not be written\n");
    return 1;
  }
  return 0;
}
