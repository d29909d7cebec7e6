// The day screen's idle save on the fake clock: 90 seconds without a key
// after a change write the book once, a key before restarts the wait, and
// a save while a box waits leaves the box's screen as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "screens/book/booking_fixture.h"

namespace {

namespace keys = platform::keys;
namespace fs = std::filesystem;

// 90 seconds in clock ticks.
const platform::Ticks Idle = std::lround(90 * platform::TicksPerSecond);

class IdleSave : public rixtest::BookingFixture {
 protected:
  IdleSave() { term.onPresent = nullptr; }
  fs::path book() const { return dir / "APPTS.SCH"; }
  std::string bookOnDisk() const {
    const platform::ReadResult r = platform::readWholeFile(book());
    return r.ok() ? r.bytes : std::string("(none)");
  }
  // At tick t (during whatever key wait is running then) calls probe.
  void at(platform::Ticks t, std::function<void()> probe) { tk.setTimer("probe " + std::to_string(t), t, std::move(probe)); }
  // F7 on the first row with no service: one booking at tick 0.
  void bookOne() { term.press({keys::F7, keys::Enter}); }
};

TEST_F(IdleSave, NinetySecondsAfterABookingWriteTheBookOnce) {
  use(office());
  bookOne();
  std::string atFirstPeriod, beforeIt;
  at(Idle - 1, [&] { beforeIt = bookOnDisk(); });
  at(Idle + 1, [&] {
    atFirstPeriod = bookOnDisk();
    fs::remove(book());  // a second write would bring it back
  });
  term.pause(3 * Idle);
  open();
  EXPECT_EQ(beforeIt, "(none)");
  EXPECT_EQ(atFirstPeriod, store.bookBytes()) << "the booking is on disk after 90 seconds";
  EXPECT_FALSE(fs::exists(book())) << "no change since: neither the idle periods after nor Esc write again";
  EXPECT_FALSE(store.apptsChanged());
}

TEST_F(IdleSave, AKeyAt89SecondsRestartsTheWait) {
  use(office());
  bookOne();
  const platform::Ticks key = std::lround(89 * platform::TicksPerSecond);
  term.pause(key);
  term.press(keys::Down);
  std::string justBefore, justAfter;
  at(key + Idle - 1, [&] { justBefore = bookOnDisk(); });
  at(key + Idle + 1, [&] { justAfter = bookOnDisk(); });
  term.pause(Idle + 10);
  open();
  EXPECT_EQ(justBefore, "(none)") << "90 seconds from the booking passed, but not from the key";
  EXPECT_EQ(justAfter, store.bookBytes());
}

TEST_F(IdleSave, NothingChangedNothingWritten) {
  use(office());
  term.pause(2 * Idle + 5);
  open();
  EXPECT_FALSE(fs::exists(book()));
}

// The save runs inside the find-client box's wait: the box's screen and
// its cursor come back as they were, and the box goes on.
TEST_F(IdleSave, SaveWhileTheFindClientBoxWaitsRestoresItsScreen) {
  use(office());
  withClients({folder("1001", "SMITH", "John"), folder("1002", "JONES", "Mary")});
  client = clients::CurrentClient{1, "1001      ", "John      ", "SMITH               "};
  bookOne();
  term.press(keys::F4);  // the box opens at tick 0 and waits
  platform::Page before{}, after{};
  platform::CursorState cursorBefore{}, cursorAfter{};
  at(Idle - 5, [&] {
    before = tk.page();
    cursorBefore = tk.cursor();
  });
  std::string saved;
  at(Idle + 5, [&] {
    after = tk.page();
    cursorAfter = tk.cursor();
    saved = bookOnDisk();
  });
  term.pause(Idle + 10);
  term.type("jones");
  term.press({keys::Enter, keys::Enter});
  open();
  EXPECT_EQ(saved, std::string(store.bookBytes())) << "saved while the box waited";
  EXPECT_TRUE(before == after) << "the box's screen is back";
  EXPECT_EQ(cursorAfter.row, cursorBefore.row);
  EXPECT_EQ(cursorAfter.column, cursorBefore.column);
  EXPECT_EQ(cursorAfter.visible, cursorBefore.visible);
  EXPECT_TRUE(cursorBefore.visible) << "the name field's cursor";
  EXPECT_EQ(client.record, 2) << "the box went on after the save";
}

}  // namespace
