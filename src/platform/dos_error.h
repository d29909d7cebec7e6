#pragma once
// Operating-system failures in DOS numbering: the record-file layer's
// status codes below 100 and the error screens' hints are keyed on these.
namespace platform {

namespace doserror {
inline constexpr int Ok = 0;
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int AccessDenied = 5;  // also a full disk: DOS refuses the write
inline constexpr int InvalidHandle = 6;
inline constexpr int OutOfMemory = 8;
inline constexpr int WriteProtected = 19;
inline constexpr int WriteFault = 29;
inline constexpr int ReadFault = 30;
inline constexpr int FileExists = 80;
inline constexpr int BadFileName = 102;
}  // namespace doserror

// The DOS number of an errno value; an error without its own number is a
// write or a read fault, as the operation was.
int dosErrorFromErrno(int error, bool writing);

}  // namespace platform
