/*
 * Turns named values into NAME=VALUE lines between two marker lines and keeps them in a file whose
 * presence means a change has not finished. begin writes the text from intentText, pending reads
 * it back through parseIntent, and done deletes the file. Because both markers are checked, a text
 * cut short is not taken for a whole intent.
 */
#include "records/intent.h"

namespace records {

namespace {

// The first line says what the file is, the last that it is whole.
constexpr std::string_view FirstLine = "RIX INTENT";
constexpr std::string_view LastLine = "END";

// A line end inside a value would start a line of its own: the second half of "A\nB" has no "=",
// and parseIntent would reject the whole text.
std::string oneLine(std::string_view value) {
  std::string line(value);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

}  // namespace

void IntentFields::add(std::string_view name, std::string_view value) {
  items_.emplace_back(oneLine(name), oneLine(value));
}

// A missing name and an empty value both give ""; has() tells them apart.
std::string IntentFields::get(std::string_view name) const {
  for (const auto& [n, v] : items_)
    if (n == name) return v;
  return {};
}

std::vector<std::string> IntentFields::all(std::string_view name) const {
  std::vector<std::string> values;
  for (const auto& [n, v] : items_)
    if (n == name) values.push_back(v);
  return values;
}

bool IntentFields::has(std::string_view name) const {
  for (const auto& item : items_)
    if (item.first == name) return true;
  return false;
}

std::string intentText(const IntentFields& fields) {
  std::string text = std::string(FirstLine) + "\n";
  for (const auto& [name, value] : fields.items()) text += name + "=" + value + "\n";
  return text + std::string(LastLine) + "\n";
}

std::optional<IntentFields> parseIntent(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // a last line without its end
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  // The size test comes first because front() and back() need a line, and one line cannot be both
  // markers. The two markers alone are a valid intent without fields.
  if (lines.size() < 2 || lines.front() != FirstLine || lines.back() != LastLine) return std::nullopt;
  IntentFields fields;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    // The first "=" splits the line, so a value may contain "=" but a name may not: "A=B=C" gives
    // "A" and "B=C".
    const std::size_t eq = lines[i].find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    fields.add(lines[i].substr(0, eq), lines[i].substr(eq + 1));
  }
  return fields;
}

std::string intentFileName(std::string_view name, bool sampleMode) {
  return std::string(name) + (sampleMode ? ".INS" : ".INT");
}

IntentFile::IntentFile(std::filesystem::path officeDir, bool sampleMode, std::string_view name)
    : path_(std::move(officeDir) / intentFileName(name, sampleMode)) {}

platform::FileResult IntentFile::begin(const IntentFields& fields) {
  return platform::writeFileAtomically(path_, intentText(fields));
}

platform::FileResult IntentFile::done() {
  // No file counts as success, so done() can be called again.
  if (!platform::fileExists(path_)) return {};
  if (platform::FileResult removed = platform::removeFile(path_); !removed) return removed;
  // The removal is durable only once the directory is flushed; otherwise a power cut could bring
  // the intent back. A bare file name has an empty parent, hence ".".
  const std::filesystem::path dir = path_.parent_path();
  return platform::syncDirectory(dir.empty() ? std::filesystem::path(".") : dir);
}

// An intent saved without fields looks the same here as a damaged one, so a caller can recognise
// damage only if its intents hold at least one field.
std::optional<IntentFields> IntentFile::pending() const {
  if (!platform::fileExists(path_)) return std::nullopt;
  const platform::ReadResult read = platform::readWholeFile(path_);
  if (!read.ok()) return IntentFields{};
  return parseIntent(read.bytes).value_or(IntentFields{});
}

}  // namespace records
