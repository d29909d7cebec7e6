// The whole program on a full disk: a settings save is said with its
// number, the program keeps running with what was typed, nothing is lost,
// and F10 saves once there is room again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "office_fixture.h"
#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;
using rixtest::OfficeRun;
using ui::keys::Enter;
using ui::keys::F10;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(OfficeRun, SettingsSaveOnAFullDiskIsSaidAndWorksOnceThereIsRoom) {
  rixtest::inChild([&] {
    // The office moves onto a disk of its own that can be filled.
    std::map<std::string, std::string> office;
    for (const auto& f : fs::directory_iterator(dir)) office[f.path().filename().string()] = slurp(f.path());
    rixtest::FullDisk disk(dir);
    for (const auto& [name, bytes] : office) std::ofstream(dir / name, std::ios::binary) << bytes;
    const std::string before = slurp(dir / "RIX.CFG");
    disk.fill();

    term.press(Enter);  // date
    term.press(Enter);  // office-information reminder
    term.type("s");     // no start-up update
    term.type("sc");    // Special / Configuration
    term.type("M");
    term.press(F10);
    term.whenShown("Error 61 - RIX.CFG not saved", [&] {
      EXPECT_EQ(slurp(dir / "RIX.CFG"), before);
      disk.free();
    });
    term.press(Enter);  // the error box
    term.press(F10);    // again, with room
    term.type("qe");
    EXPECT_EQ(run(""), 0);
    EXPECT_EQ(term.keysLeft(), 0u);
    EXPECT_TRUE(term.seen("Error 61 - RIX.CFG not saved"));
    EXPECT_FALSE(term.seen("BC7 ERROR"));
    EXPECT_EQ(slurp(dir / "RIX.CFG").substr(0, 3), "M\r\n");
    EXPECT_TRUE(term.seen("RIX says '"));
  });
}

}  // namespace
