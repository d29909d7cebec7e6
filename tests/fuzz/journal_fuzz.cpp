// The journal reader over arbitrary bytes: it never reads past them, what
// it takes encodes back to the bytes it was read from, and its changes
// applied to a book either fit step by step or are refused whole, the
// book's order and fingerprint kept either way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "book/store/journal.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const book::JournalContents j = book::decodeJournal(bytes);
  check(j.wholeBytes <= size);
  if (!j.header) return 0;
  check(j.cutEnd == (j.wholeBytes < size));
  std::string again = book::encodeJournalHeader(j.base);
  for (const book::JournalChange& c : j.changes) again += book::encodeJournalChange(c);
  check(again == bytes.substr(0, j.wholeBytes));

  book::BookTables t;
  t.ProviderTable.resize(3);
  t.ProviderHours.resize(3);
  t.createEmptyBook(64);
  for (const book::JournalChange& c : j.changes)
    for (const book::BookStep& s : c.steps) {
      const book::BookFingerprint before = t.fingerprint();
      if (!t.applyStep(s)) {
        check(t.fingerprint() == before);
        continue;
      }
      check(t.applyStep(s.inverse()));
      check(t.fingerprint() == before);
      check(t.applyStep(s));
    }
  for (int i = 2; i < t.apptCount(); ++i) {
    const book::ApptEntry& a = t.entry(i - 1);
    const book::ApptEntry& b = t.entry(i);
    check(a.provider < b.provider ||
          (a.provider == b.provider && (a.date < b.date || (a.date == b.date && a.startTime <= b.startTime))));
  }
  return 0;
}
