// The series preview's states against a plain model on random books: each
// date is free unless the month lacks the weekday, the provider has no
// calendar day, some entry of that provider shares the time (the evening
// before's too), the client is booked with anyone then, or the room left
// is taken by the free dates before it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "book/series/series.h"
#include "screens/book/day_book_builder.h"

namespace {

using book::SeriesState;
using rixtest::appt;
using rixtest::BookBuilder;
using rixtest::hm;
using rixtest::mdy;

constexpr int Providers = 3;
constexpr int Days = 120;  // from 07/25/88, past the dates any series reaches
const dates::PackedDate FirstDay = mdy(7, 25, 1988);

struct Entry {
  int provider;
  long day;  // day number
  int start, length, client;
};

struct Model {
  std::vector<Entry> entries;
  // The outer index is the provider number, counted from 1, so row 0 exists but stays all false.
  std::vector<std::vector<bool>> works;  // [provider][day offset]

  // Both spans are half-open, so touching ends do not share. An entry of the day before is moved
  // back by 1440 minutes: one starting at 1430 for 60 minutes becomes -10 to 50, which is in the
  // way of a booking at 0 but not of one at 50.
  bool shares(const Entry& e, long day, int t, int length) const {
    int start = e.start;
    if (e.day == day - 1) start -= 24 * 60;
    else if (e.day != day) return false;
    return start < t + length && start + e.length > t;
  }
  // The order of the checks is the order of precedence when several reasons hold. The caller must
  // go through the dates in series order with one room variable, because a free date lowers it for
  // the dates that follow.
  SeriesState state(const book::SeriesRequest& r, const book::SeriesDate& d, int& room) const {
    if (d.missing) return SeriesState::NoSuchDay;
    const long day = dates::dayNumber(d.date);
    const long offset = day - dates::dayNumber(FirstDay);
    // The range test comes first and keeps the index inside the row. Dates past it count as not
    // working, as the test sets no calendar there: fifteen dates four weeks apart end 392 days
    // after the first.
    if (offset < 0 || offset >= Days || !works[static_cast<std::size_t>(r.provider)][static_cast<std::size_t>(offset)])
      return SeriesState::NotWorking;
    for (const Entry& e : entries)
      if (e.provider == r.provider && shares(e, day, r.time, r.booking.length)) return SeriesState::Overlaps;
    // Here the provider does not matter, only the client and the day itself; the evening before is
    // not looked at.
    for (const Entry& e : entries) {
      if (e.client != r.client || e.day != day) continue;
      // For a request at 600 lasting 30, an entry at 570 for 45 minutes is still running, one at
      // 615 starts within, and one at 630 is neither.
      const bool running = e.start <= r.time && e.start + e.length > r.time;
      const bool within = e.start >= r.time && r.time + r.booking.length > e.start;
      if (running || within) return SeriesState::DoubleBooked;
    }
    if (room == 0) return SeriesState::BookFull;
    --room;
    return SeriesState::Free;
  }
};

TEST(SeriesModel, PreviewStatesMatchAPlainModelOnRandomBooks) {
  std::mt19937 rng(20261225);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int seen[6] = {};
  for (int round = 0; round < 300; ++round) {
    // About one round in four gets a small book, so that the room can run out and BookFull comes
    // up.
    const int maxAppts = pick(0, 3) == 0 ? pick(8, 40) : 2800;
    BookBuilder b(Providers, maxAppts);
    Model m;
    m.works.assign(Providers + 1, std::vector<bool>(Days, false));
    for (int p = 1; p <= Providers; ++p) {
      // The model knows only whether the code is 0, not these hours: a time outside them can still
      // be free on a working day.
      b.schedule(p, 1, hm(8, 0), hm(12, 0), hm(13, 0), hm(17, 0)).schedule(p, 2, hm(18, 0), hm(23, 59), 0, 0);
      for (int k = 0; k < Days; ++k) {
        const int code = pick(0, 4) == 0 ? 0 : pick(1, 2);
        b.works(p, *dates::addDays(FirstDay, k), code);
        m.works[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)] = code != 0;
      }
    }
    const int entries = pick(0, 60);
    // Stopping at a full book keeps the model from holding an entry that the book had no room for.
    for (int i = 0; i < entries && !b.t.apptsFull(); ++i) {
      const Entry e{pick(1, Providers), dates::dayNumber(FirstDay) + pick(0, Days - 1), pick(0, 287) * 5,
                    pick(1, 255), pick(0, 4) == 0 ? 0 : pick(1, 5)};
      const dates::PackedDate date = *dates::dateOfDayNumber(e.day);
      if (e.client == 0) b.block(e.provider, date, e.start, e.length);
      else b.book(appt().provider(e.provider).on(date).at(e.start).length(e.length).client(e.client));
      m.entries.push_back(e);
    }
    // A quarter of the requests start in the first two hours, where entries from the evening
    // before can still be running. The braces evaluate the picks from left to right, which keeps
    // the random sequence in a fixed order.
    const book::SeriesRequest r{pick(1, Providers), pick(0, 3) == 0 ? pick(0, 24) * 5 : pick(96, 287) * 5, pick(1, 5), "ANN", "LEE",
                                {1, 0, static_cast<std::uint8_t>(pick(5, 240))}};
    const book::SeriesRule rule = pick(0, 4) == 0 ? book::SeriesRule{0, true} : book::SeriesRule{pick(1, 4), false};
    const book::SeriesDates d = book::seriesDates(*dates::addDays(FirstDay, pick(0, 20)), rule, pick(1, 15));
    const std::vector<book::SeriesItem> items = book::previewSeries(b.t, r, d);
    ASSERT_EQ(items.size(), d.dates.size());
    // The room is read before bookSeries uses it up, so the model starts from the same room as the
    // preview.
    int room = b.t.apptsRoom();
    for (std::size_t k = 0; k < items.size(); ++k) {
      const SeriesState expected = m.state(r, d.dates[k], room);
      ASSERT_EQ(items[k].state, expected) << "round " << round << " date " << dates::screenDate(d.dates[k].date);
      ++seen[static_cast<int>(expected)];
      if (expected == SeriesState::Overlaps) {
        // Several entries may overlap the same date, so the one named need only be in the way; the
        // model does not say which it should be.
        const book::ApptEntry& e = b.t.entry(items[k].entry);
        const Entry named{e.provider, dates::dayNumber(e.date), e.startTime, e.length, e.clientRecord};
        EXPECT_TRUE(e.provider == r.provider && m.shares(named, dates::dayNumber(d.dates[k].date), r.time, r.booking.length))
            << "round " << round << ": the entry named is not in the way";
      }
    }
    const int before = b.t.apptsInBook();
    EXPECT_EQ(book::bookSeries(b.t, r, items), book::freeDates(items));
    EXPECT_EQ(b.t.apptsInBook(), before + book::freeDates(items));
  }
  // Without this, a change to the random ranges could stop a state from occurring and the
  // comparison would still pass.
  for (int s = 0; s < 6; ++s) EXPECT_GT(seen[s], 0) << "state " << s << " never came up";
}

}  // namespace
