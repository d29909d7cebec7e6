// The help readers on arbitrary bytes: an index and a text file cut from the
// input must never crash or hang the look-up, and an index built from any
// text must find every key the text names.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "help/help_index.h"
#include "help/help_index_writer.h"
#include "help/help_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t split = (static_cast<std::size_t>(data[0]) << 8 | data[1]) % (size - 1);
  const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::string indexBytes = bytes.substr(0, split);
  const std::string textBytes = bytes.substr(split);

  // Arbitrary index, with the text's first line as the topic.
  std::istringstream index(indexBytes);
  help::LookupResult found = help::lookupHelpKey(index, textBytes.substr(0, std::min(textBytes.find('\n'), std::size_t{16})));
  std::istringstream text(textBytes);
  if (found.status == help::LookupStatus::Found) help::readHelpTopic(text, found.value);

  // Any text: what the builder indexes, the reader finds, pointing at a
  // ".context" line.
  std::istringstream source(textBytes);
  help::HelpTopicScan scan = help::scanHelpTopics(source);
  if (!scan.problems.empty()) return 0;
  std::istringstream built(help::buildHelpIndex(scan.entries));
  for (const help::HelpIndexEntry& entry : scan.entries) {
    help::LookupResult r = help::lookupHelpKey(built, entry.key);
    if (r.status != help::LookupStatus::Found || r.value != entry.value) __builtin_trap();
    if (r.value < 1 || r.value > textBytes.size()) __builtin_trap();
    std::string line = textBytes.substr(r.value - 1, textBytes.find('\n', r.value - 1) - (r.value - 1));
    if (!help::isContextLine(line)) __builtin_trap();
  }
  return 0;
}
