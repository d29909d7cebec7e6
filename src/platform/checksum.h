#pragma once
// CRC-32 (the one of zip and PNG): the journal's check of each record, and
// how a run knows a file it meets again is the one it saw before.
#include <cstdint>
#include <string_view>

namespace platform {

std::uint32_t crc32(std::string_view bytes);

}  // namespace platform
