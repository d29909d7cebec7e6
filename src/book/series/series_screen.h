#pragma once
// The day screen's series command: F7's client, services and length at the
// cursor row's time, then how often and how many times, a preview of every
// date with its state, and the free dates booked together or none.
#include "book/day/day_screen.h"
#include "book/series/series.h"

namespace book {

DayNext makeSeries(DaySession& s);

// The preview: a page of 15 dates at a time. F10 books the free ones and
// gives true; Esc gives false. Its own screen; the caller draws again.
struct SeriesPreview {
  const BookTables& tables;
  const SeriesRequest& request;
  const SeriesDates& dates;
  const std::vector<SeriesItem>& items;
  std::string heading;  // the client, provider, time and length
  std::string rule;     // "Every 2 weeks, 10 times"
};
inline constexpr int SeriesPageRows = 15;
bool showSeriesPreview(ui::Toolkit& tk, const SeriesPreview& preview);

}  // namespace book
