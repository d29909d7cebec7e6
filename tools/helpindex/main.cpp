// rix-helpindex [TEXT [INDEX]]: builds the help index (default RIX.BTR) from
// the help text (default RIX.HLP), both in the current directory unless named.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "help/help_index_writer.h"

int main(int argc, char** argv) {
  if (argc > 3) {
    std::fprintf(stderr, "usage: rix-helpindex [TEXT [INDEX]]\n");
    return 2;
  }
  const std::filesystem::path text = argc > 1 ? argv[1] : "RIX.HLP";
  std::filesystem::path index = argc > 2 ? std::filesystem::path(argv[2]) : text;
  if (argc <= 2) index.replace_extension(".BTR");
  const std::vector<std::string> problems = help::writeHelpIndexFile(text, index);
  for (const std::string& problem : problems) std::fprintf(stderr, "%s: %s\n", text.c_str(), problem.c_str());
  return problems.empty() ? 0 : 1;
}
