#pragma once
// A file-size limit (ulimit -f) ends a process with SIGXFSZ by default,
// dropping everything not yet saved. Ignored, the write that passes the
// limit fails with EFBIG instead, which every save reports as a full disk
// and survives.
namespace platform {

void refuseWritesPastFileSizeLimit();

}  // namespace platform
