#pragma once
// A PDF read back as text by poppler's pdftotext in its fixed-pitch layout
// mode (told the character pitch and cropped at the left margin, so each
// column comes back where it was printed), and a text print
// brought to the same form, so the two can be compared: pages split at form
// feeds, blanks at line ends dropped, and the empty lines above and below a
// page's text dropped (pdftotext cannot see an empty line with no text).
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/pdf_print.h"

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

// Nothing when pdftotext is missing or fails.
inline std::optional<std::string> pdfToText(const std::filesystem::path& pdf, const platform::PdfLayout& layout) {
  const std::string command = "pdftotext -enc UTF-8 -fixed " + std::to_string(layout.pitch) + " -r 72 -x " +
                              std::to_string(static_cast<int>(layout.left)) + " -y 0 -W 2000 -H 2000 '" +
                              pdf.string() + "' - 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  if (::pclose(pipe) != 0) return std::nullopt;
  return out;
}

inline bool havePdfToText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

}  // namespace rixtest
