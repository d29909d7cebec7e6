#pragma once
// Status codes of the record-file layer. 0 is success; the numbers below 100
// are the operating system's (DOS numbering, which the error screen's table
// and its hints are keyed on); 100 and above are the layer's own.
#include <string>

namespace records {

namespace status {
inline constexpr int Ok = 0;
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int AccessDenied = 5;  // also a full disk: the write was refused
inline constexpr int InvalidHandle = 6;
inline constexpr int OutOfMemory = 8;
inline constexpr int WriteProtected = 19;
inline constexpr int WriteFault = 29;
inline constexpr int ReadFault = 30;
inline constexpr int FileExists = 80;
inline constexpr int BadFileName = 102;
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

}  // namespace records
