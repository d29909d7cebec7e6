#include "platform/dos_error.h"

#include <cerrno>

namespace platform {

int dosErrorFromErrno(int error, bool writing) {
  using namespace doserror;
  switch (error) {
    case 0: return Ok;
    case ENOENT: return FileNotFound;
    case ENOTDIR: case ELOOP: return PathNotFound;
    case EMFILE: case ENFILE: return TooManyOpenFiles;
    case EACCES: case EPERM: case EISDIR: case ETXTBSY: case EBUSY: return AccessDenied;
    // A full disk: the error screen's hint for 5 says the disk may be full.
    case ENOSPC: case EDQUOT: case EFBIG: return AccessDenied;
    case EROFS: return WriteProtected;
    case EEXIST: return FileExists;
    case ENAMETOOLONG: case EINVAL: return BadFileName;
    case ENOMEM: return OutOfMemory;
    default: return writing ? WriteFault : ReadFault;
  }
}

}  // namespace platform
