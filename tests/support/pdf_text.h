#pragma once
// A PDF read back as text by poppler's pdftotext in its ordinary layout
// mode, with whatever it complained of on the way, and a text print brought
// to the same form, so the two can be compared: pages split at form feeds,
// blanks at line ends dropped, and the empty lines above and below a page's
// text dropped (pdftotext cannot see an empty line with no text).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace rixtest {

using TextPages = std::vector<std::vector<std::string>>;

inline TextPages textPages(const std::string& text) {
  TextPages pages(1);
  std::string line;
  auto endLine = [&] {
    const std::size_t last = line.find_last_not_of(' ');
    pages.back().push_back(last == std::string::npos ? "" : line.substr(0, last + 1));
    line.clear();
  };
  for (char c : text) {
    if (c == '\n') {
      endLine();
    } else if (c == '\f') {
      if (!line.empty()) endLine();
      pages.emplace_back();
    } else {
      line += c;
    }
  }
  if (!line.empty()) endLine();
  for (auto& p : pages) {
    while (!p.empty() && p.back().empty()) p.pop_back();
    while (!p.empty() && p.front().empty()) p.erase(p.begin());
  }
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

struct PdfText {
  std::string text;
  std::string warnings;  // poppler's error output: its syntax warnings and errors
};

// `pdftotext -layout`, as anyone would run it. Nothing when pdftotext is
// missing or fails.
inline std::optional<PdfText> pdfToText(const std::filesystem::path& pdf) {
  const std::filesystem::path errors = pdf.string() + ".err";
  const std::string command =
      "pdftotext -enc UTF-8 -layout '" + pdf.string() + "' - 2>'" + errors.string() + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  PdfText read;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) read.text.append(buffer, n);
  const int status = ::pclose(pipe);
  std::ifstream in(errors, std::ios::binary);
  read.warnings.assign(std::istreambuf_iterator<char>(in), {});
  std::filesystem::remove(errors);
  if (status != 0) return std::nullopt;
  return read;
}

inline bool havePdfToText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

}  // namespace rixtest
