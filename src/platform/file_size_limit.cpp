/*
 * Makes the process ignore SIGXFSZ from this call on.
 */
#include "platform/file_size_limit.h"

#include <csignal>

namespace platform {

void refuseWritesPastFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace platform
