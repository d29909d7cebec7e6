/*
 * Sorts errno values into two numberings, DOS for the record-file layer and BASIC for
 * PlatformError. The two switches group the values differently, so a new errno has to be placed in
 * each.
 */
#include "platform/dos_error.h"

#include <cerrno>

#include "platform/errors.h"

namespace platform {

int dosErrorFromErrno(int error, bool writing) {
  using namespace doserror;
  switch (error) {
    case 0: return Ok;
    case ENOENT: return FileNotFound;
    case ENOTDIR: case ELOOP: return PathNotFound;
    case EMFILE: case ENFILE: return TooManyOpenFiles;
    case EACCES: case EPERM: return PermissionDenied;
    case EISDIR: case ETXTBSY: case EBUSY: return AccessDenied;
    case ENOSPC: case EDQUOT: case EFBIG: return DiskFull;
    // Numbered apart from a refused file here (19 against 70), whereas basicErrorFromErrno gives
    // 70 for both.
    case EROFS: return WriteProtected;
    case EEXIST: return FileExists;
    case ENAMETOOLONG: case EINVAL: return BadFileName;
    case ENOMEM: return OutOfMemory;
    // The writing flag counts only here: EIO gives 29 for a write and 30 for a read.
    default: return writing ? WriteFault : ReadFault;
  }
}

int basicErrorFromErrno(int error) {
  using namespace basicerror;
  switch (error) {
    case 0: return 0;
    case ENOSPC: case EDQUOT: case EFBIG: return DiskFull;
    case EACCES: case EPERM: case EROFS: return PermissionDenied;
    case ENOENT: return FileNotFound;
    case ENOTDIR: case ELOOP: return PathNotFound;
    case EMFILE: case ENFILE: return TooManyFiles;
    case ENAMETOOLONG: case EINVAL: return BadFileName;
    case EEXIST: return FileExists;
    case EISDIR: case ETXTBSY: case EBUSY: return AccessError;
    case ENOMEM: return OutOfMemory;
    default: return DeviceIO;
  }
}

PlatformError PlatformError::fromErrno(int error, std::string fileName, const std::string& what) {
  // The errno goes along with the BASIC number, since several values share one number.
  return PlatformError(basicErrorFromErrno(error), std::move(fileName), what, error);
}

}  // namespace platform
