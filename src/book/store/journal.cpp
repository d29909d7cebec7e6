// The journal's bytes (encoding and decoding) and its file.
#include "book/store/journal.h"

#include <cerrno>

#include "platform/checksum.h"

namespace book {

using platform::crc32;

namespace {

// The length is given because the text ends in a zero byte, which would otherwise be taken for the
// end of the string.
constexpr std::string_view Magic{"RIXJNL\x01\x00", 8};
// A body longer than this is damage, not a change (a whole book of steps is
// far smaller).
constexpr std::uint32_t MaxBody = 1u << 22;
// Kind, index, entry and flags, in the order encodeJournalChange writes them.
constexpr std::size_t StepSize = 1 + 2 + ApptEntry::Size + 1;

// Low byte first: 0x0102 in two bytes becomes 02 01. Higher bytes that do not fit are dropped.
void put(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Reads little-endian values from a span, remembering when it ran short.
struct Reader {
  std::string_view in;
  std::size_t at = 0;
  bool shortRead = false;
  std::uint64_t get(int bytes) {
    // Moving to the end makes the following reads run short as well, so a caller can read several
    // values and test shortRead once.
    if (at + static_cast<std::size_t>(bytes) > in.size()) {
      shortRead = true;
      at = in.size();
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    at += static_cast<std::size_t>(bytes);
    return v;
  }
  // The result points into the input, which must outlive it.
  std::string_view take(std::size_t n) {
    if (at + n > in.size()) {
      shortRead = true;
      at = in.size();
      return {};
    }
    std::string_view v = in.substr(at, n);
    at += n;
    return v;
  }
};

void putFingerprint(std::string& out, BookFingerprint f) {
  put(out, f.entries, 4);
  put(out, f.sum, 8);
}
BookFingerprint getFingerprint(Reader& r) {
  BookFingerprint f;
  f.entries = static_cast<std::uint32_t>(r.get(4));
  f.sum = r.get(8);
  return f;
}

// Tested on the raw number, before it is cast to a BookStep::Kind.
bool validKind(std::uint64_t k) {
  return k == static_cast<std::uint8_t>(BookStep::Kind::Insert) || k == static_cast<std::uint8_t>(BookStep::Kind::Remove) ||
         k == static_cast<std::uint8_t>(BookStep::Kind::Flags);
}

// One record's body; false when it is not a change this program wrote.
bool decodeBody(std::string_view body, JournalChange& c) {
  Reader r{body};
  if (r.get(1) != 'C') return false;
  c.when.year = static_cast<int>(r.get(2));
  c.when.month = static_cast<int>(r.get(1));
  c.when.day = static_cast<int>(r.get(1));
  c.when.hour = static_cast<int>(r.get(1));
  c.when.minute = static_cast<int>(r.get(1));
  c.when.second = static_cast<int>(r.get(1));
  c.what = std::string(r.take(static_cast<std::size_t>(r.get(1))));
  c.after = getFingerprint(r);
  const auto steps = static_cast<std::size_t>(r.get(2));
  // The rest of the body must be exactly the steps announced. This comes before the resize, so a
  // wrong count allocates nothing, and every entry read below has its full length.
  if (r.shortRead || body.size() - r.at != steps * StepSize) return false;
  c.steps.resize(steps);
  for (BookStep& s : c.steps) {
    const std::uint64_t kind = r.get(1);
    if (!validKind(kind)) return false;
    s.kind = static_cast<BookStep::Kind>(kind);
    s.index = static_cast<int>(r.get(2));
    s.entry = ApptEntry::fromBytes(reinterpret_cast<const std::uint8_t*>(r.take(ApptEntry::Size).data()));
    s.flags = static_cast<std::uint8_t>(r.get(1));
  }
  return !r.shortRead;
}

}  // namespace

std::string encodeJournalHeader(BookFingerprint base) {
  std::string out(Magic);
  putFingerprint(out, base);
  // The checksum is worked out before put adds to out, so it covers just the magic and the
  // fingerprint.
  put(out, crc32(out), 4);
  return out;
}

std::string encodeJournalChange(const JournalChange& c) {
  std::string body;
  body.reserve(32 + c.what.size() + c.steps.size() * StepSize);
  body.push_back('C');
  put(body, static_cast<std::uint64_t>(c.when.year), 2);
  for (int v : {c.when.month, c.when.day, c.when.hour, c.when.minute, c.when.second}) put(body, static_cast<std::uint64_t>(v), 1);
  // The length goes into one byte, so longer text is cut to 255 bytes.
  const std::string_view what = std::string_view(c.what).substr(0, 255);
  put(body, what.size(), 1);
  body.append(what);
  putFingerprint(body, c.after);
  put(body, c.steps.size(), 2);
  for (const BookStep& s : c.steps) {
    body.push_back(static_cast<char>(s.kind));
    put(body, static_cast<std::uint64_t>(s.index), 2);
    const ApptEntry::Bytes b = s.entry.toBytes();
    body.append(reinterpret_cast<const char*>(b.data()), b.size());
    body.push_back(static_cast<char>(s.flags));
  }
  std::string out;
  // The 8 extra bytes are the length before the body and the CRC after it.
  out.reserve(body.size() + 8);
  put(out, body.size(), 4);
  out += body;
  put(out, crc32(body), 4);
  return out;
}

// With a bad header, header stays false and wholeBytes 0; base may be filled in by then and counts
// only when header is true.
JournalContents decodeJournal(std::string_view bytes) {
  JournalContents j;
  if (bytes.size() < JournalHeaderSize || bytes.substr(0, Magic.size()) != Magic) return j;
  Reader head{bytes.substr(0, JournalHeaderSize), Magic.size()};
  j.base = getFingerprint(head);
  if (head.get(4) != crc32(bytes.substr(0, JournalHeaderSize - 4))) return j;
  j.header = true;
  std::size_t at = JournalHeaderSize;
  while (at < bytes.size()) {
    Reader r{bytes, at};
    const auto length = static_cast<std::uint32_t>(r.get(4));
    // Checked before the body is taken, since a damaged length says nothing about where the next
    // record starts.
    if (r.shortRead || length > MaxBody) break;
    const std::string_view body = r.take(length);
    const auto crc = static_cast<std::uint32_t>(r.get(4));
    if (r.shortRead || crc != crc32(body)) break;
    JournalChange c;
    if (!decodeBody(body, c)) break;
    j.changes.push_back(std::move(c));
    // Moved on only after a record has passed every check, so wholeBytes ends at the last good
    // one. A "booking" of one step takes 65 bytes; after the 24 of the header and with 10 stray
    // bytes behind it, wholeBytes is 89 and cutEnd true.
    at = r.at;
  }
  j.wholeBytes = at;
  j.cutEnd = at < bytes.size();
  return j;
}

// Only notes the place: append opens or creates the file later.
void Journal::startAt(std::filesystem::path path, std::uint64_t wholeBytes) {
  file_.close();
  path_ = std::move(path);
  wholeBytes_ = wholeBytes;
}

// On a failure wholeBytes_ does not take in the new record, so it still marks the end of the
// changes known to be whole.
platform::FileResult Journal::append(const JournalChange& change, BookFingerprint base) {
  const std::string record = encodeJournalChange(change);
  if (wholeBytes_ == 0) {
    // A journal made anew: header and change in one file, renamed into place.
    const std::string bytes = encodeJournalHeader(base) + record;
    // Header and first change appear together, so no crash can leave a new journal that lacks the
    // change it was made for.
    if (platform::FileResult r = platform::writeFileAtomically(path_, bytes, std::nullopt, hook_); !r.ok()) return r;
    wholeBytes_ = bytes.size();
    return {};
  }
  file_.hook = hook_;
  if (!file_.isOpen()) {
    if (platform::FileResult r = file_.open(path_, wholeBytes_); !r.ok()) {
      // Gone or replaced meanwhile: made anew with this change.
      if (r.error != ENOENT) return r;
      // With 0 the second call takes the branch that makes the file, so it goes no deeper than
      // that.
      wholeBytes_ = 0;
      return append(change, base);
    }
  }
  if (platform::FileResult r = file_.append(record); !r.ok()) return r;
  wholeBytes_ = file_.end();
  return {};
}

platform::FileResult Journal::reset(BookFingerprint base) {
  // The open file is the old one once the new one is renamed over it.
  file_.close();
  // The new journal is this header alone; the next append opens the file again and goes on after
  // it.
  const std::string header = encodeJournalHeader(base);
  platform::FileResult r = platform::writeFileAtomically(path_, header, std::nullopt, hook_);
  // Unchanged on a failure: the old journal still stands, and appends go on
  // after its changes.
  if (r.ok()) wholeBytes_ = header.size();
  return r;
}

}  // namespace book
