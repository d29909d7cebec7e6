// Opening, walking, seeking and changing an index of outside bytes: any
// input gives a status, never a crash or a hang, and a tree that opened is
// still sound after changes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "fuzz_work_file.h"
#include "dbase/ndx.h"

namespace {

const std::filesystem::path& workFile() {
  static const rixfuzz::WorkFile work("FUZZ.NDX");
  return work.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(workFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  dbase::NdxIndex index;
  if (index.open(workFile()) != 0) return 0;
  std::string key;
  std::uint32_t record = 0;
  int steps = 0;
  for (int rc = index.move(dbase::NdxIndex::First, key, record); rc == 0 && steps < 100000; ++steps)
    rc = index.move(dbase::NdxIndex::Next, key, record);
  for (int rc = index.move(dbase::NdxIndex::Last, key, record); rc == 0 && steps < 200000; ++steps)
    rc = index.move(dbase::NdxIndex::Previous, key, record);
  // Texts to seek and keys to add come from the input's tail.
  const std::size_t tail = std::min<std::size_t>(size, 64);
  const std::string bytes(reinterpret_cast<const char*>(data) + size - tail, tail);
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    std::string text = bytes.substr(i, 1 + std::uint8_t(bytes[i]) % 4);
    index.move(dbase::NdxIndex::Seek, text, record);
    index.move(dbase::NdxIndex::Next, text, record);
    index.add(bytes.substr(i, 4), 1 + std::uint8_t(bytes[i + 1]));
    if (i % 8 == 0) index.remove(bytes.substr(i, 4), 1 + std::uint8_t(bytes[i + 1]));
  }
  if (index.verify() != 0) std::abort();
  index.close();
  // What was written opens again.
  dbase::NdxIndex again;
  if (again.open(workFile()) != 0) std::abort();
  again.close();
  return 0;
}
