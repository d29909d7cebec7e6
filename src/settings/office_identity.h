#pragma once
// The office's identity: 32 hex digits made once when the office is set up
// and kept with its files in OFFICE.ID (OFFICE.IDS for the sample data,
// which is an office of its own). Files other programs merge (the calendar
// export) name their records with it, so two offices never collide.
#include <filesystem>
#include <string>

namespace settings {

std::string officeIdentityFileName(bool sampleMode);

struct OfficeIdentity {
  std::string id;       // empty when it could not be had
  bool damaged = false; // the file is there but holds no identity: kept as it is
  int error = 0;        // errno of a failed read or write
};

// The identity of the office in dir; made (and written whole) when the
// office has none yet. A damaged file is never replaced.
OfficeIdentity officeIdentity(const std::filesystem::path& dir, bool sampleMode);

}  // namespace settings
