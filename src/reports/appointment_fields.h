#pragma once
// The ten values an archived or exported appointment carries, in file order
// and width: provider code, date, time, length, name, two service codes with
// their HCFA codes, and the no-show mark. Run together they are the 55
// characters of a text archive line.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "book/store/store.h"
#include "records/record_files.h"

namespace reports {

inline constexpr std::array<int, 10> AppointmentFieldWidths{4, 8, 4, 3, 19, 3, 5, 3, 5, 1};
inline constexpr int AppointmentLineLength = 55;

// HCFA codes of the loaded services, each looked up once in the service
// index (its key is the service code followed by the HCFA code). A service
// whose code is no longer in the index has a blank HCFA code.
class HcfaCodes {
 public:
  // Opens the service pair; ok() is false when that failed (reported).
  HcfaCodes(records::RecordFiles& files, const book::BookTables& book);
  ~HcfaCodes();
  HcfaCodes(const HcfaCodes&) = delete;
  HcfaCodes& operator=(const HcfaCodes&) = delete;

  bool ok() const { return ok_; }
  // Five characters; blanks for no service.
  const std::string& of(int service);
  // Closes the pair (the destructor does it too).
  void close();

 private:
  records::RecordFiles& files_;
  const book::BookTables& book_;
  bool ok_ = false;
  std::vector<std::string> codes_;  // by service row; empty = not looked up yet
};

// The ten values held run together, as the archive line has them, so a
// row costs no allocation; field i is a view of its part.
class AppointmentFields {
 public:
  static constexpr std::size_t Count = AppointmentFieldWidths.size();

  AppointmentFields() { text_.fill(' '); }
  std::string_view operator[](std::size_t i) const { return {text_.data() + offset(i), width(i)}; }
  static constexpr std::size_t size() { return Count; }
  // Field i becomes value, cut or blank-padded to its width.
  void set(std::size_t i, std::string_view value);
  std::string_view line() const { return {text_.data(), text_.size()}; }

 private:
  static constexpr std::size_t width(std::size_t i) { return static_cast<std::size_t>(AppointmentFieldWidths[i]); }
  static constexpr std::size_t offset(std::size_t i) {
    std::size_t at = 0;
    for (std::size_t f = 0; f < i; ++f) at += width(f);
    return at;
  }
  std::array<char, AppointmentLineLength> text_;
};

// The values of one entry (not a block), each exactly its width.
AppointmentFields appointmentFields(const book::BookTables& book, const book::ApptEntry& entry, HcfaCodes& hcfa);

// The 55 characters of a text archive line (without its line end).
std::string appointmentLine(const AppointmentFields& fields);

}  // namespace reports
