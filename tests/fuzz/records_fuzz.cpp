// A record file and its index of outside bytes opened as the program opens
// them (re-shaping a file of another layout, rebuilding a damaged index):
// never a crash; the data file is either left as it was or kept byte for
// byte as SERVICES.OLD beside its re-shaped copy; an index that opens lists
// no record past the file's end.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "dbase/record_layer.h"
#include "fuzz_work_file.h"
#include "platform/errors.h"
#include "platform/fake_clock.h"
#include "platform/scripted_terminal.h"
#include "records/record_files.h"
#include "ui/toolkit.h"

namespace {

const std::filesystem::path& workFile() {
  static const rixfuzz::WorkFile work("SERVICES.DBF");
  return work.path();
}

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t dbfSize = std::min<std::size_t>(size - 2, std::size_t(data[0]) << 8 | data[1]);
  const std::string dbf(reinterpret_cast<const char*>(data + 2), dbfSize);
  const std::string ndx(reinterpret_cast<const char*>(data + 2 + dbfSize), size - 2 - dbfSize);
  const std::filesystem::path dir = workFile().parent_path();
  for (const auto& f : std::filesystem::directory_iterator(dir)) std::filesystem::remove(f.path());
  std::ofstream(workFile(), std::ios::binary) << dbf;
  if (!ndx.empty()) std::ofstream(dir / "SERVICES.NDX", std::ios::binary) << ndx;

  platform::FakeClock clock;
  platform::ScriptedTerminal terminal{clock};
  ui::Toolkit tk{terminal, clock};
  tk.InitScreenAndKeys();
  records::RecordFiles files(dir, tk, false);
  try {
    if (files.services.open()) {
      // The index as it now stands on disk, read past the program's routines.
      dbase::RecordLayer peer{[] { return platform::CivilDate{1990, 1, 2}; }};
      dbase::Handle h = 0;
      if (peer.NdxOpen(dir / "SERVICES.NDX", h) != 0) __builtin_trap();
      dbase::NdxInfoResult index;
      peer.NdxInfo(h, index);
      peer.NdxClose(h);
      if (double(index.highestRecord) > files.services.count()) __builtin_trap();
    }
  } catch (const platform::ProgramEnd&) {
    // A fatal code: the error screen closed everything and ended the run.
  }
  files.CloseAllRecordFiles();
  const bool kept = std::filesystem::exists(dir / "SERVICES.OLD");
  if (kept ? slurp(dir / "SERVICES.OLD") != dbf : slurp(workFile()) != dbf) __builtin_trap();
  return 0;
}
