#pragma once
// An intent file: what a change that spans several files is about to do,
// written durably before its first file changes and removed after its last.
// A run that finds one left behind knows which change was cut short and can
// finish or undo it before anything else touches those files.
//
// Use:
//   records::IntentFile intent(officeDir, sampleMode, records::intents::ProviderCode);
//   records::IntentFields fields;
//   fields.add("OLD", oldCode);
//   fields.add("NEW", newCode);
//   if (const platform::FileResult r = intent.begin(fields); !r) {
//     ... say why (r.error is the errno) and change nothing ...
//   }
//   ... change the files, each one whole ...
//   intent.done();
// and at start (or at the next run of the same command):
//   if (const auto left = intent.pending()) { ... finish or undo from *left ... ; intent.done(); }
//
// Each kind of change has its own file (NAME.INT, NAME.INS in sample mode),
// so a change that makes another one inside it (a record save inside a
// provider code change) never overwrites the outer change's intent. An
// intent file is replaced whole (side name + flush + rename), so it is
// either there complete or not there.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace records {

// The base names of the intent files; the README lists them.
namespace intents {
inline constexpr std::string_view ProviderCode = "PROVCODE";
inline constexpr std::string_view DeleteOld = "DELOLD";
inline constexpr std::string_view Release = "RELEASE";
inline constexpr std::string_view Reindex = "REINDEX";
inline constexpr std::string_view RecordSave = "RECSAVE";
inline constexpr std::string_view Export = "EXPORT";
}  // namespace intents

// Named values in the order added; a name may repeat (a list of files).
// Values are single-line bytes: a line end inside one is not stored.
class IntentFields {
 public:
  void add(std::string_view name, std::string_view value);
  // The first value of name, or "" when it has none.
  std::string get(std::string_view name) const;
  std::vector<std::string> all(std::string_view name) const;
  bool has(std::string_view name) const;
  const std::vector<std::pair<std::string, std::string>>& items() const { return items_; }
  bool operator==(const IntentFields&) const = default;

 private:
  std::vector<std::pair<std::string, std::string>> items_;
};

// The intent file's bytes, and back; nullopt for bytes that are not a
// whole intent (a file that is not ours, or cut short).
std::string intentText(const IntentFields& fields);
std::optional<IntentFields> parseIntent(std::string_view text);

// NAME.INT, or NAME.INS for the sample set.
std::string intentFileName(std::string_view name, bool sampleMode);

class IntentFile {
 public:
  IntentFile(std::filesystem::path officeDir, bool sampleMode, std::string_view name);

  // Writes the intent in place of any earlier one and flushes it to the
  // disk. A change must not start when this fails.
  platform::FileResult begin(const IntentFields& fields);
  // Removes the intent (the change is whole) and flushes the directory.
  platform::FileResult done();
  // What a run cut short left: nullopt when there is no intent file. An
  // intent file that cannot be read as one comes back as empty fields, so
  // the caller still knows that its change did not finish.
  std::optional<IntentFields> pending() const;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace records
