#pragma once
// What keeps a read from a mapped file from ending the process when
// another program cuts the file short under the mapping (the pages past the
// new end would raise SIGBUS on the next touch). While a range is guarded,
// such a fault puts zero pages over the rest of the range, so the access
// goes on, and marks the range cut; the reader asks cut() after reading
// and treats the bytes as unreadable. A SIGBUS anywhere else is left to
// the handler that was there before, or ends the process as it would have.
//
// One table for the process, since a signal handler has no other way to
// reach it; only the slot index travels with the mapping.
#include <cstddef>

namespace platform::mapping_guard {

// A slot for [begin, begin + length), or -1 when every slot is taken (the
// caller then does not map).
int guard(char* begin, std::size_t length);
void unguard(int slot);
// True once a fault hit the range of the slot.
bool cut(int slot);

}  // namespace platform::mapping_guard
