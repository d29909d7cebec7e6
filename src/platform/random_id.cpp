/*
 * Fills a buffer from getrandom and spells each byte as two hex digits, high half first.
 */
#include "platform/random_id.h"

#include <sys/random.h>

#include <cerrno>
#include <vector>

namespace platform {

std::optional<std::string> randomHex(std::size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  std::size_t got = 0;
  // A call may be interrupted or give fewer bytes than asked, so the loop requests the rest.
  while (got < bytes) {
    const ssize_t n = ::getrandom(raw.data() + got, bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    got += static_cast<std::size_t>(n);
  }
  static constexpr char Digits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char b : raw) {
    hex += Digits[b >> 4];
    hex += Digits[b & 15];
  }
  return hex;
}

}  // namespace platform
