#pragma once
// Status codes of the record-file layer. 0 is success; the numbers below 100
// are the operating system's (DOS numbering, which the error screen's table
// and its hints are keyed on); 100 and above are the layer's own.
#include <string>

#include "platform/dos_error.h"

namespace dbase {

namespace status {
inline constexpr int Ok = platform::doserror::Ok;
inline constexpr int FileNotFound = platform::doserror::FileNotFound;
inline constexpr int PathNotFound = platform::doserror::PathNotFound;
inline constexpr int TooManyOpenFiles = platform::doserror::TooManyOpenFiles;
inline constexpr int AccessDenied = platform::doserror::AccessDenied;
inline constexpr int PermissionDenied = platform::doserror::PermissionDenied;
inline constexpr int InvalidHandle = platform::doserror::InvalidHandle;
inline constexpr int OutOfMemory = platform::doserror::OutOfMemory;
inline constexpr int WriteProtected = platform::doserror::WriteProtected;
inline constexpr int WriteFault = platform::doserror::WriteFault;
inline constexpr int ReadFault = platform::doserror::ReadFault;
inline constexpr int FileExists = platform::doserror::FileExists;
inline constexpr int BadFileName = platform::doserror::BadFileName;
inline constexpr int DiskFull = platform::doserror::DiskFull;
inline constexpr int NotAFile = platform::doserror::NotAFile;
inline constexpr int WrongFileType = 103;
inline constexpr int BadFieldName = 106;
inline constexpr int TooManyFields = 107;
inline constexpr int FieldLength = 110;
inline constexpr int BadRecordNumber = 113;
inline constexpr int BufferLength = 114;
inline constexpr int NotDbf = 115;
inline constexpr int FieldNotFound = 119;
inline constexpr int NotNdx = 120;
inline constexpr int KeyNotFound = 122;
inline constexpr int EndOfIndex = 123;
inline constexpr int DuplicateKey = 124;
// Key expression errors: 131 ... 149.
inline constexpr int ExprSyntax = 131;
inline constexpr int ExprUnknownFunction = 132;
inline constexpr int ExprUnknownField = 133;
inline constexpr int ExprMissingParen = 134;
inline constexpr int ExprMissingComma = 135;
inline constexpr int ExprBadNumber = 136;
inline constexpr int ExprTooLong = 137;
inline constexpr int ExprKeyTooLong = 138;
inline constexpr int ExprEmpty = 139;
inline constexpr int IndexBlockRange = 154;  // a block number outside the index file
inline constexpr int IndexDamaged = 155;     // a node that breaks the tree's rules
// Already shown to the user; never shown again.
inline constexpr int Reported = 999;
}  // namespace status

// The layer's text for a status code (the error screen shows it in capitals).
std::string DbErrorText(int code);

// A status for an operating-system error number (errno) of a read or write.
int statusFromErrno(int error, bool writing);

}  // namespace dbase
