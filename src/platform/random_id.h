#pragma once
// Random identities (an office's own name in files shared with other
// programs), from the kernel's random source.
#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// 2 x bytes lower-case hex digits; nothing when the kernel gave none.
std::optional<std::string> randomHex(std::size_t bytes);

}  // namespace platform
