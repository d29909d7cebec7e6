/*
 * Returns the identity stored in the given directory, or makes and stores one when no file is
 * there. A file that is found ends the call with its identity, the damaged mark or a read error,
 * so the making step is not reached.
 */
#include "settings/office_identity.h"

#include <cerrno>

#include "platform/files.h"
#include "platform/random_id.h"

namespace settings {

namespace {
constexpr std::size_t IdentityBytes = 16;

// Upper-case hex digits are refused.
bool isIdentity(const std::string& text) {
  return text.size() == 2 * IdentityBytes && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}
}  // namespace

std::string officeIdentityFileName(bool sampleMode) { return sampleMode ? "OFFICE.IDS" : "OFFICE.ID"; }

OfficeIdentity officeIdentity(const std::filesystem::path& dir, bool sampleMode) {
  const std::filesystem::path file = dir / officeIdentityFileName(sampleMode);
  OfficeIdentity result;
  if (platform::fileExists(file)) {
    platform::ReadResult read = platform::readWholeFile(file);
    if (!read.ok()) {
      result.error = read.error;
      return result;
    }
    // The stored text ends in a line feed, which the exact length check would reject.
    std::string text = read.bytes;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (isIdentity(text))
      result.id = text;
    else
      result.damaged = true;
    return result;
  }
  const std::optional<std::string> made = platform::randomHex(IdentityBytes);
  if (!made) {
    result.error = EIO;
    return result;
  }
  const platform::FileResult written = platform::writeFileAtomically(file, *made + "\n");
  if (!written.ok()) {
    result.error = written.error;
    return result;
  }
  // Set only after the write succeeded, so an identity that was not stored is not handed out.
  result.id = *made;
  return result;
}

}  // namespace settings
