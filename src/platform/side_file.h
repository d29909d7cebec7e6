#pragma once
// A new file written whole under its side name in one write call, with the
// disk told at once to start writing it back, so that several such files
// (the export's three, a long listing) are on their way to the disk
// together and the flush that makes each durable waits only for what is
// left. The caller renames it into place after flush() and makes the
// directory durable (platform/files.h).
//
//   platform::SideFile dbf, ics;
//   if (!dbf.write(dir / "EXPONEW.DBF", dbfBytes)) ...   // r.error is the errno
//   if (!ics.write(dir / "EXPONEW.ICS", icsBytes)) ...
//   if (!dbf.flush() || !ics.flush()) ...                 // data on the disk, closed
//
// A side file not flushed is closed when the object goes; the file stays
// for the caller to remove (it is never a finished file).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform {

// Which file a name stands for and how long it is ("device:inode:size"),
// so a note made of a finished side file can tell it from a file written
// later under the same name; empty when the file cannot be looked at.
std::string fileStamp(const std::filesystem::path& path);

class SideFile {
 public:
  SideFile() = default;
  SideFile(const SideFile&) = delete;
  SideFile& operator=(const SideFile&) = delete;
  ~SideFile();

  // Creates (or empties) the file and writes all the bytes.
  FileResult write(const std::filesystem::path& path, std::string_view bytes);
  // More bytes after those written; their writeback starts at once.
  FileResult append(std::string_view bytes);
  // The bytes are on the disk; the file is closed, whatever the result.
  FileResult flush();
  bool isOpen() const { return fd_ >= 0; }

 private:
  void startWriteback();
  int fd_ = -1;
  std::uint64_t written_ = 0;
  std::uint64_t started_ = 0;  // bytes whose writeback was asked for
};

}  // namespace platform
