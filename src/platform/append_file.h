#pragma once
// A file that only grows at its end, each append made durable before it
// returns (one write and one data flush), for records that must survive a
// crash the moment they are written. What lies past the end it was opened
// with (a record cut by a crash) is cut off before the first append, and an
// append that fails half-way is cut off again, so the file always ends
// with a whole record.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/files.h"

namespace platform {

class AppendFile {
 public:
  AppendFile() = default;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  ~AppendFile();

  // Opens an existing file (or creates it, when create) whose first `end`
  // bytes are whole records (all of it when end is not given); appends go
  // after them.
  FileResult open(const std::filesystem::path& path, std::optional<std::uint64_t> end, bool create = false);
  bool isOpen() const { return fd_ >= 0; }
  // Appends the bytes and flushes them to the disk. On a failure the file is
  // cut back to where it ended, as far as the system lets it.
  FileResult append(std::string_view bytes, bool durable = true);
  // The data written so far to the disk (for a file appended without it).
  FileResult flush();
  void close();
  std::uint64_t end() const { return end_; }

  // Runs before each call that changes the file (tests stop a writer there).
  FileCallHook hook;

 private:
  void before(std::string_view call) const {
    if (hook) hook(call);
  }
  int fd_ = -1;
  std::uint64_t end_ = 0;
  bool cutPending_ = false;  // bytes past end_ to cut before the next append
};

}  // namespace platform
