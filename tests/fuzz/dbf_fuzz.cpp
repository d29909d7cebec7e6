// Opening, reading and writing a record file of outside bytes: any input
// gives a status, never a crash or a hang; and a second handle reading the
// file through the block reader gets what the first reads, writes included.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "fuzz_work_file.h"
#include "dbase/record_layer.h"

namespace {

const std::filesystem::path& workFile() {
  // Built on the first call and kept until the process ends, so every input reuses the same path.
  static const rixfuzz::WorkFile work("FUZZ.DBF");
  return work.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    // The inner block closes the stream, flushing the bytes before DbOpen reads them; trunc drops
    // what a longer earlier input left.
    std::ofstream out(workFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // A fixed date keeps a run repeatable for the same input.
  dbase::RecordLayer layer{[] { return platform::CivilDate{2026, 12, 22}; }};
  dbase::Handle h = 0;
  if (layer.DbOpen(workFile(), h) != 0) return 0;
  dbase::DbFileInfo info;
  layer.DbInfo(h, info);
  std::string buffer, value, key;
  std::string expression;
  for (int f = 1; f <= info.fieldCount; ++f) {
    dbase::DbFieldInfoResult fi;
    layer.DbFieldInfo(h, f, fi);
    // With fields A and B the finished key text is UPPER(A+LEFT$(B,3)); later fields add nothing.
    if (f <= 2) expression += (expression.empty() ? "UPPER(" : "+LEFT$(") + fi.name + (f == 1 ? "" : ",3)");
  }
  if (!expression.empty()) expression += ")";
  dbase::CompiledKey compiled;
  const bool haveKey = layer.NdxCompileKey(h, expression, compiled) == 0;
  dbase::Handle scanner = 0;
  layer.DbOpen(workFile(), scanner);
  std::string_view scanned;
  const double last = std::min(info.recordCount, 2000.0);
  // Starts at 0 and ends one past the count taken at opening, so 3 records give 0 to 4; the cap
  // bounds the time a huge count could take.
  for (double n = 0; n <= last + 1; ++n) {
    const bool scannedOk = scanner != 0 && layer.DbScan(scanner, n, scanned) == 0;
    // Both handles must agree on failure too: a record DbRead refuses may not come back from
    // DbScan.
    if (layer.DbRead(h, n, buffer) != 0) {
      if (scannedOk) __builtin_trap();
      continue;
    }
    if (scanner != 0 && (!scannedOk || scanned != buffer)) __builtin_trap();
    for (int f = 1; f <= info.fieldCount; ++f) layer.DbGetField(h, f, buffer, value);
    if (haveKey) layer.NdxEvalKey(compiled, n, buffer, key);
    if (n == 1) {
      double append = 0;
      layer.DbWrite(h, append, buffer);
      double again = 1;
      // Here value still holds the last field's text from the loop above, so record 1 usually
      // changes after scanner has already read it, which would expose a stale block.
      layer.DbPutField(h, 1, value, buffer);
      layer.DbWrite(h, again, buffer);
      if (scanner != 0 && layer.DbScan(scanner, 1, scanned) == 0 && scanned != buffer) __builtin_trap();
    }
  }
  if (scanner != 0) layer.DbClose(scanner);
  layer.DbClose(h);
  return 0;
}
