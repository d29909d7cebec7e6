#pragma once
// The record-file layer's random-access file: positioned reads and writes,
// size, flush to disk. Every failure comes back as its DOS error number
// (platform/dos_error.h).
// (The whole-file helpers of platform/files.h do not fit a file that is
// read and written a record or an index block at a time.)
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

// Which file an open descriptor is, whatever name it was opened by: two
// opens of one file have equal identities while either is open.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

class FileMapping;

class DiskFile {
 public:
  DiskFile() = default;
  DiskFile(const DiskFile&) = delete;
  DiskFile& operator=(const DiskFile&) = delete;
  ~DiskFile();

  int openReadWrite(const std::filesystem::path& path);
  // Creates the file, or empties an existing one.
  int create(const std::filesystem::path& path);
  bool isOpen() const { return fd_ >= 0; }

  // Reads up to size bytes; got says how many arrived (fewer at the end).
  int readAt(std::uint64_t offset, void* data, std::size_t size, std::size_t& got);
  // Writes all bytes or fails.
  int writeAt(std::uint64_t offset, const void* data, std::size_t size);
  int size(std::uint64_t& bytes);
  int identity(FileIdentity& id);
  int sync();
  int close();
  // Maps the first `length` bytes of the file (which may reach past its end,
  // for what is appended later) shared and writable into `into`.
  int map(std::uint64_t length, FileMapping& into);

 private:
  int fd_ = -1;
};

// A shared mapping of an open file: the same page cache the positioned
// reads and writes use, so what writeAt puts in the file shows here at once
// and a store here is in the file at once. Only bytes inside the file are
// touched. Should another program cut the file short under the mapping, a
// touch past the new end finds zeros instead of ending the process
// (platform/mapping_guard.h) and cut() says so from then on: what was read
// or stored since the last look is not the file's.
class FileMapping {
 public:
  FileMapping() = default;
  FileMapping(const FileMapping&) = delete;
  FileMapping& operator=(const FileMapping&) = delete;
  ~FileMapping() { release(); }

  char* data() const { return data_; }
  std::uint64_t length() const { return length_; }
  bool covers(std::uint64_t end) const { return data_ != nullptr && end <= length_; }
  bool cut() const;
  // The pages the mapping holds are let go: the page cache keeps them (and
  // what was stored through them), so the next touch maps them again
  // cheaply, but they no longer count in the process's resident memory.
  void letGo();
  void release();

 private:
  friend class DiskFile;
  char* data_ = nullptr;
  std::uint64_t length_ = 0;
  int guard_ = -1;
};

// Moves a finished file over the target (atomically replacing it) and
// flushes the directory entry, so after a crash the target is the old or the
// new file, never neither.
int replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);
int deleteFile(const std::filesystem::path& path);

// The name a file is built under before it replaces path: the last letter of
// its extension becomes "$" (CLIENTS.NDX -> CLIENTS.ND$).
std::filesystem::path buildNameFor(const std::filesystem::path& path);

}  // namespace platform
