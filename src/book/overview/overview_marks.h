#pragma once
// The overview screens' cell rule: for one provider and date, which mark
// each 30-minute slot of a page shows. Pure, so the rule is tested on its
// own; the screens only draw what it returns.
#include <array>

#include "book/store/store.h"

namespace book {

enum class SlotMark : std::uint8_t { None, Available, Partial, Filled };

// The two pages of slots: 08:00 ... 17:00 and 17:30 ... 24:00.
struct OverviewPage {
  Minutes start = 0;
  int slots = 0;
  Minutes last() const { return start + 30 * (slots - 1); }
};
inline constexpr OverviewPage OverviewDayPage{8 * 60, 19};
inline constexpr OverviewPage OverviewEveningPage{17 * 60 + 30, 14};
inline constexpr int OverviewMaxSlots = 19;

struct SlotColumn {
  std::array<SlotMark, OverviewMaxSlots> marks{};  // slot k of the page
  // The entry index the walk counted to (advances by one per slot at most);
  // the evening page of the all-providers view starts there.
  int counted = 0;
};

// The marks of one column. startIndex: the entry to start the walk at; 0
// for the day's first entry. Entries that end before the page's first slot
// are passed over.
//
// A slot is available when its start lies within the provider's working
// hours; over that, an entry covering part of the slot gives partial and
// entries covering all of it give filled. A run of entries that follow one
// another without a gap (or share a start) is walked as a chain: the slot
// is filled when the chain reaches its end, else partial.
SlotColumn markColumn(const BookTables& tables, int provider, PackedDate date, const OverviewPage& page,
                      int startIndex = 0);

// Where the evening page of the all-providers view starts a provider's
// column: the count the day page's walk reached for the same day.
int eveningStartIndex(const BookTables& tables, int provider, PackedDate date);

}  // namespace book
