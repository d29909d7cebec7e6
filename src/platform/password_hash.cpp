#include "platform/password_hash.h"

#include <crypt.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/errors.h"

namespace platform {

namespace {
// struct crypt_data is large (about 32 KiB): keep it off the stack.
std::unique_ptr<crypt_data> freshData() {
  auto data = std::make_unique<crypt_data>();
  std::memset(data.get(), 0, sizeof(crypt_data));
  return data;
}

// crypt_r signals failure with NULL or with a string starting with '*'.
bool failed(const char* result) { return result == nullptr || result[0] == '*'; }
}  // namespace

std::string hashPassword(std::string_view text) {
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  // No random bytes given: the library takes them from the system.
  if (crypt_gensalt_rn("$y$", 0, nullptr, 0, salt, sizeof salt) == nullptr)
    throw PlatformError::fromErrno(errno, "", "cannot make a password salt");
  auto data = freshData();
  const std::string key(text);
  const char* hash = crypt_r(key.c_str(), salt, data.get());
  if (failed(hash)) throw PlatformError::fromErrno(errno, "", "cannot hash the password");
  return std::string(hash);
}

bool verifyPassword(std::string_view text, std::string_view storedHash) {
  if (storedHash.size() < 4 || storedHash[0] != '$') return false;
  auto data = freshData();
  const std::string key(text);
  const std::string setting(storedHash);
  const char* hash = crypt_r(key.c_str(), setting.c_str(), data.get());
  if (failed(hash)) return false;
  // Same length checked first; the comparison looks at every byte.
  const std::size_t n = std::strlen(hash);
  if (n != storedHash.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < n; ++i) diff |= static_cast<unsigned char>(hash[i] ^ storedHash[i]);
  return diff == 0;
}

}  // namespace platform
