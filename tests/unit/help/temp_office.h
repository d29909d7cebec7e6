/*
 * Ties a scratch directory to the life of one object: construction empties and creates it,
 * destruction deletes it with its contents. Tests reach files through path(), write() and read(),
 * and installHelp() builds on these to lay down a help text and its index.
 */
#pragma once
// A fresh office directory for one test, removed afterwards, with helpers
// to put help files in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "help/help_index_writer.h"

namespace helptest {

class TempOffice {
 public:
  TempOffice() {
    // current_test_info() is null outside a running test, so the object has to be made inside one.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("rix-help-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
            std::to_string(::getpid()));
    // Leftovers can exist under the same name if an earlier run with this process id ended before
    // its destructor ran.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~TempOffice() { std::filesystem::remove_all(dir_); }
  TempOffice(const TempOffice&) = delete;
  TempOffice& operator=(const TempOffice&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path path(std::string_view name) const { return dir_ / name; }

  void write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string read(std::string_view name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // RIX.HLP with the given text and RIX.BTR built from it.
  void installHelp(std::string_view text) const {
    write("RIX.HLP", text);
    const auto problems = help::writeHelpIndexFile(path("RIX.HLP"), path("RIX.BTR"));
    // A failure here returns from this helper only; the calling test goes on.
    ASSERT_TRUE(problems.empty()) << problems.front();
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace helptest
