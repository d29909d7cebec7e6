#pragma once
// The day screen with a small office for the booking keys: two providers
// working on Aug 8 1988, three services, a current client, every presented
// page kept, and a client file for the find-client box when a test asks.
#include <string>
#include <vector>

#include "screens/book/day_book_builder.h"
#include "screens/book/day_fixture.h"
#include "screens/clients/clients_fixture.h"

namespace rixtest {

inline const dates::PackedDate Aug8 = mdy(8, 8, 1988);
inline const dates::PackedDate Aug9 = mdy(8, 9, 1988);

class BookingFixture : public DayFixture {
 protected:
  BookingFixture() {
    openClients(files, dir, 20);
    client = clients::CurrentClient{5, "1005      ", "John      ", "Smith               "};
    term.onPresent = [this](const platform::Page& page) { shownPages.push_back(page); };
  }

  // Services EST (30 minutes), LAB (15) and X1 (60); providers 1 and 2 work
  // 08:00-12:00 and 13:00-17:00 on Aug 8.
  static BookBuilder office(int maxAppts = 2800) {
    BookBuilder b(2, maxAppts);
    b.service("EST", "Office visit   ", " 30").service("LAB", "Lab draw       ", " 15").service("X1 ", "X-ray          ", " 60");
    for (int p = 1; p <= 2; ++p) b.schedule(p, 1, hm(8, 0), hm(12, 0), hm(13, 0), hm(17, 0)).works(p, Aug8, 1);
    return b;
  }

  // Whether any presented page showed `text` at (row, column).
  bool wasShown(const std::string& text, int row, int column) const {
    for (const platform::Page& page : shownPages) {
      std::string at;
      for (int c = column; c < column + static_cast<int>(text.size()); ++c)
        at.push_back(static_cast<char>(page[platform::cellIndex(row, c)].ch));
      if (at == text) return true;
    }
    return false;
  }
  // Whether any presented page showed `text` anywhere (a centred box).
  bool shownAnywhere(const std::string& text) const {
    for (const platform::Page& page : shownPages) {
      std::string all;
      for (const platform::Cell& cell : page) all.push_back(static_cast<char>(cell.ch));
      if (all.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Down to time row r (1-based) from row 1.
  void toRow(int r) {
    for (int i = 1; i < r; ++i) term.press(platform::keys::Down);
  }
  // CLIENTS.DBF of these folders, open for the picker, the client form set
  // up; no client current.
  void withClients(const std::vector<Folder>& folders) {
    openClientFile(files, dir, folders, form, config);
    client = clients::CurrentClient{};
  }
  static Folder folder(const std::string& number, const std::string& last, const std::string& first) {
    return {{"REG_NUMBER", number}, {"LASTNAME", last}, {"FIRSTNAME", first}};
  }
  ~BookingFixture() override { files.CloseAllRecordFiles(); }

  const book::ApptEntry& entry(int i) const { return store.entry(i); }
  std::string entryText(int i) const {
    const book::ApptEntry& e = entry(i);
    return std::to_string(e.provider) + " " + dates::minutesToDisplayTime(e.startTime) + " " +
           std::to_string(e.length) + " " + book::unpackName(e.packedName).substr(0, 10) + " c" +
           std::to_string(e.clientRecord) + " s" + std::to_string(e.service1) + "," + std::to_string(e.service2);
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (int i = 1; i < store.apptCount(); ++i) out.push_back(entryText(i));
    return out;
  }

  std::vector<platform::Page> shownPages;
};

}  // namespace rixtest
