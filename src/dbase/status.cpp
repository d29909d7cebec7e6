/*
 * Turns status codes into the short English texts that are shown for them, and passes
 * operating-system error numbers on to the platform's translation into the same numbering.
 */
#include "dbase/status.h"

#include <cerrno>

namespace dbase {

// The cases are literal numbers, so a code added or changed in status.h has to be changed here by
// hand. Some texts belong to codes that status.h does not name, such as 15 and 18.
std::string DbErrorText(int code) {
  switch (code) {
    case 0: return "No error";
    case 1: return "Invalid function";
    case 2: return "File not found";
    case 3: return "Path not found";
    case 4: return "Too many open files";
    case 5: return "Access denied";
    case 6: return "Invalid handle";
    case 8: return "Insufficient memory";
    case 15: return "Invalid drive";
    case 18: return "No more files";
    case 19: return "Disk is write-protected";
    case 20: return "Unknown unit";
    case 21: return "Drive not ready";
    case 23: return "Data error";
    case 25: return "Seek error";
    case 26: return "Unknown media type";
    case 27: return "Sector not found";
    case 29: return "Write fault";
    case 30: return "Read fault";
    case 33: return "Lock violation";
    case 36: return "Sharing buffer overflow";
    case 61: return "Disk full";
    case 70: return "Permission denied";
    case 80: return "File already exists";
    case 102: return "Bad file name";
    case 103: return "Wrong file type";
    case 104: return "Not a file";
    case 106: return "Invalid field name";
    case 107: return "Too many fields";
    case 110: return "Error in field length";
    case 113: return "Invalid record number";
    case 114: return "Record buffer length error";
    case 115: return "File is not a valid DBF file";
    case 119: return "Field not found";
    case 120: return "File is not a valid NDX file";
    case 122: return "Key not found in index";
    case 123: return "End of index encountered";
    case 124: return "Duplicate key not allowed";
    case 131: return "Syntax error in key expression";
    case 132: return "Unknown function in key expression";
    case 133: return "Unknown field in key expression";
    case 134: return "Missing parenthesis in key expression";
    case 135: return "Missing comma in key expression";
    case 136: return "Invalid number in key expression";
    case 137: return "Key expression too long";
    case 138: return "Key too long";
    case 139: return "Key expression is empty";
    case 154: return "Index block number out of range";
    case 155: return "Index file is damaged";
    default: break;
  }
  // Reached only by codes without a text of their own. The range is the one status.h reserves for
  // key expressions, so 140 gives the general expression text, while 7 or 999 falls through to the
  // last line.
  if (code >= 131 && code <= 149) return "Error in key expression";
  return "Undefined error";
}

// The flag tells the translation whether a write or a read failed, so callers must pass the
// direction of the operation that set the error number.
int statusFromErrno(int error, bool writing) { return platform::dosErrorFromErrno(error, writing); }

}  // namespace dbase
