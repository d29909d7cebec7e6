#pragma once
// One-way password hashes in the form the system's own password files use
// (yescrypt, "$y$...").
#include <string>
#include <string_view>

namespace platform {

// A new salted hash of the text. Throws PlatformError when the system
// library cannot make one (no randomness, no yescrypt support).
std::string hashPassword(std::string_view text);

// True when the text hashes to the stored hash. A stored value that is not a
// hash (empty, clear text, damaged) never verifies.
bool verifyPassword(std::string_view text, std::string_view storedHash);

}  // namespace platform
