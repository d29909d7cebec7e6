#pragma once
// Small file helpers for the office directory. Expected failures (a missing
// file, a full disk) come back as values carrying errno; nothing is ever
// left half-written. Failures no caller can handle are thrown as
// PlatformError by the *OrThrow forms.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct FileResult {
  int error = 0;  // errno; 0 = success
  bool ok() const { return error == 0; }
  explicit operator bool() const { return ok(); }
};

struct ReadResult {
  std::string bytes;
  int error = 0;  // errno; 0 = success
  bool ok() const { return error == 0; }
};

bool fileExists(const std::filesystem::path& path);
FileResult removeFile(const std::filesystem::path& path);
// Replaces an existing target, as rename(2) does. A large file it replaces
// is freed in the background, after the call has returned.
FileResult renameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Called before each call that changes a file, with the call's name
// ("create", "write", "flush", "rename", ...): the way a test stops a writer
// before any one of them. Empty in a normal run.
using FileCallHook = std::function<void(std::string_view call)>;

// The whole file in one read.
ReadResult readWholeFile(const std::filesystem::path& path);
std::string readWholeFileOrThrow(const std::filesystem::path& path);

// The temporary name used while a file is being replaced: NAME.TMP beside it
// (NAME.$$$ when the file itself is a .TMP).
std::filesystem::path temporaryNameFor(const std::filesystem::path& path);

// Whether writeFileAtomically could put a file at path: not a directory, and
// its folder takes the temporary name (created and removed again). 0 or the
// errno that the write would meet.
FileResult checkReplaceable(const std::filesystem::path& path);

// Writes bytes to the temporary name in one write, flushes it to the disk,
// renames it over path and flushes the directory. After a crash at any
// moment path is either the old or the new file. With keepBackup, the old
// file (if any) also stays as that name, as keepCopyAs makes it, before the
// new file replaces it, so neither path nor the backup ever goes missing. On failure
// the temporary file is removed and path is untouched.
FileResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                               const std::optional<std::filesystem::path>& keepBackup = std::nullopt,
                               const FileCallHook& hook = {});
void writeFileAtomicallyOrThrow(const std::filesystem::path& path, std::string_view bytes);

// Writes bytes to path itself (created or emptied first) and flushes it to
// the disk: for side files that are renamed into place later.
FileResult writeFileDurably(const std::filesystem::path& path, std::string_view bytes);
// Flushes a file already written (by other code) to the disk.
FileResult syncFile(const std::filesystem::path& path);

// Makes copy a whole copy of path (a hard link where the file system has
// them): built under a side name, then renamed over an older copy, so an
// interrupted run leaves the older copy whole.
FileResult keepCopyAs(const std::filesystem::path& path, const std::filesystem::path& copy);

// Copies a regular file; the target is written as writeFileAtomically does.
FileResult copyFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Free bytes for an unprivileged user on the file system holding path.
std::optional<std::uint64_t> freeSpace(const std::filesystem::path& path);
std::uint64_t freeSpaceOrThrow(const std::filesystem::path& path);

// Flushes a directory's entries (after a create or rename) to the disk.
FileResult syncDirectory(const std::filesystem::path& dir);

}  // namespace platform
