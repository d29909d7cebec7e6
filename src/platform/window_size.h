#pragma once
// The request that asks a terminal window to resize itself (the xterm
// window-size control, which xterm, VTE-based and other terminals honour;
// those that do not simply ignore it).
#include <string>

namespace platform {

// For a window of rows x columns: "" when it holds the 80x25 page, else the
// request for a window at least that large in both directions.
std::string windowSizeRequest(int rows, int columns);

}  // namespace platform
