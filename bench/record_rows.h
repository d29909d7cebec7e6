#pragma once
// Filling the benchmarks' record files through the program's own record
// file objects: raw records (deletion flag first) appended in order.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "records/record_files.h"

namespace rixbench {

// The file's pages put out of the page cache, as after a restart, so the
// program reads it from the disk. Appending records one by one leaves a
// file cached in 4 KB pieces, which a file read from the disk is not.
inline void readFromTheDisk(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fdatasync(fd) != 0 || ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) != 0)
    throw std::runtime_error(path.string() + " could not be put out of the cache");
  ::close(fd);
}

// Appends count records, row(0) ... row(count - 1), to the data file of a
// base name (made when missing). Its index is left for the caller to build.
inline void appendRecords(records::RecordFiles& files, const std::string& base, int count,
                          const std::function<std::string(int)>& row) {
  records::RecordFile file{files, base};
  if (!file.openData()) throw std::runtime_error(base + " could not be opened");
  for (int i = 0; i < count; ++i) {
    records::Record record = file.copyOf(records::RecordView(&file.fields(), row(i), 0));
    if (!file.add(record)) throw std::runtime_error(base + ": a record could not be added");
  }
  if (!file.close()) throw std::runtime_error(base + " could not be closed");
}

}  // namespace rixbench
