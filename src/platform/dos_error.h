#pragma once
// Operating-system failures in DOS numbering: the record-file layer's
// status codes below 100 and the error screens' hints are keyed on these.
namespace platform {

namespace doserror {
inline constexpr int Ok = 0;
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int AccessDenied = 5;  // the file is in use (or a folder in its place)
inline constexpr int InvalidHandle = 6;
inline constexpr int OutOfMemory = 8;
inline constexpr int InvalidDrive = 15;
inline constexpr int WriteProtected = 19;
inline constexpr int WriteFault = 29;
inline constexpr int ReadFault = 30;
inline constexpr int FileExists = 80;
inline constexpr int BadFileName = 102;
// The operating system refused the file to this user (read-only file or
// folder): BASIC's "Permission denied", as DOS's 5 stands for a file in
// use.
inline constexpr int PermissionDenied = 70;
// DOS has no number of its own for a full disk: BASIC's 61, as the save
// messages show, so that it is not taken for a file in use.
inline constexpr int DiskFull = 61;
// A folder or a pipe where a record file should be.
inline constexpr int NotAFile = 104;
}  // namespace doserror

// BASIC's error numbers, which the save failures and the fatal error screen
// show.
namespace basicerror {
inline constexpr int OutOfMemory = 7;
inline constexpr int DeviceIO = 57;
inline constexpr int FileNotFound = 53;
inline constexpr int FileExists = 58;
inline constexpr int DiskFull = 61;
inline constexpr int BadFileName = 64;
inline constexpr int TooManyFiles = 67;
inline constexpr int PermissionDenied = 70;
inline constexpr int AccessError = 75;
inline constexpr int PathNotFound = 76;
}  // namespace basicerror

// BASIC's number for an errno value (a full disk is 61, a refused file 70).
int basicErrorFromErrno(int error);

// The DOS number of an errno value; an error without its own number is a
// write or a read fault, as the operation was.
int dosErrorFromErrno(int error, bool writing);

}  // namespace platform
