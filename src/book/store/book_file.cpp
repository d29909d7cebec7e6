// The book file's bytes taken into the table, with the checks that keep a
// damaged or foreign book from being shown or written back.
#include <algorithm>
#include <tuple>

#include "book/store/store.h"

namespace book {

BookTables::BookCheck BookTables::loadBookBytes(std::string_view bytes, int configuredMax) {
  const int records = static_cast<int>(bytes.size() / ApptEntry::Size);
  // At most ApptCapacity entries and the terminator.
  if (records > ApptCapacity + 1) return BookCheck::TooLarge;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());

  auto key = [](const ApptEntry& e) { return std::make_tuple(e.provider, e.date.value, e.startTime); };
  // Every record but the terminator must belong to a provider and follow
  // the order the operations rely on.
  ApptEntry previous;
  for (int i = 0; i + 1 < records; ++i) {
    ApptEntry e = ApptEntry::fromBytes(data + static_cast<std::size_t>(i) * ApptEntry::Size);
    if (e.provider == 0 || (i > 0 && key(e) < key(previous))) return BookCheck::OutOfOrder;
    previous = e;
  }
  bool addTerminator = records == 0;
  if (records > 0) {
    ApptEntry last = ApptEntry::fromBytes(data + static_cast<std::size_t>(records - 1) * ApptEntry::Size);
    if (last.provider >= 1 && last.provider <= providerCount()) {
      // A real entry where the terminator should be: keep it as an entry.
      if (records > 1 && key(last) < key(previous)) return BookCheck::OutOfOrder;
      if (records > ApptCapacity) return BookCheck::TooLarge;
      addTerminator = true;
    }
  }

  maxAppts = std::clamp(configuredMax, 1, ApptCapacity);
  const int count = records + (addTerminator ? 1 : 0);
  createApptTable(std::max(maxAppts, count + 1));
  for (int i = 1; i <= records; ++i)
    slot(i) = ApptEntry::fromBytes(data + static_cast<std::size_t>(i - 1) * ApptEntry::Size);
  apptCount_ = count;
  apptsChanged_ = false;
  rehash();
  computeProviderRanges();
  return BookCheck::Ok;
}

}  // namespace book
