// The 23-byte appointment record and the packing of client names into it.
#include <cstring>

#include "book/store/store.h"
#include "platform/ascii_text.h"

namespace book {

namespace {

// Low byte first: 0x1234 is stored as 34 12.
void put16(std::uint8_t* out, std::uint16_t v) {
  out[0] = static_cast<std::uint8_t>(v & 0xFF);
  out[1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t get16(const std::uint8_t* in) {
  return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

// 5-bit code of one (already upper-cased) character: "@" 0, "A" 1 ... "_" 31;
// everything below "@" and above "_" has no code of its own and packs as 0.
std::uint8_t nameCode(unsigned char c) {
  return (c >= 64 && c <= 95) ? static_cast<std::uint8_t>(c - 64) : 0;
}

void appendPadded(std::string& out, std::string_view text, std::size_t width) {
  // Cutting to width first keeps the unsigned subtraction below from wrapping.
  std::string_view part = text.substr(0, width);
  out.append(part);
  out.append(width - part.size(), ' ');
}

}  // namespace

// Places each field at a fixed offset, so the record does not depend on struct padding or the
// machine's byte order. fromBytes must use the same offsets.
ApptEntry::Bytes ApptEntry::toBytes() const {
  Bytes b{};
  b[0] = provider;
  put16(&b[1], date.value);
  put16(&b[3], static_cast<std::uint16_t>(startTime));
  b[5] = length;
  std::memcpy(&b[6], packedName.data(), packedName.size());
  put16(&b[18], static_cast<std::uint16_t>(clientRecord));
  b[20] = service1;
  b[21] = service2;
  b[22] = flags;
  return b;
}

ApptEntry ApptEntry::fromBytes(const std::uint8_t* b) {
  ApptEntry e;
  e.provider = b[0];
  e.date = PackedDate{get16(&b[1])};
  // The cast to a signed 16-bit value brings negatives back: -1 is stored as FF FF and read as -1.
  e.startTime = static_cast<std::int16_t>(get16(&b[3]));
  e.length = b[5];
  std::memcpy(e.packedName.data(), &b[6], e.packedName.size());
  e.clientRecord = static_cast<std::int16_t>(get16(&b[18]));
  e.service1 = b[20];
  e.service2 = b[21];
  e.flags = b[22];
  return e;
}

PackedName packName(std::string_view firstName, std::string_view lastName) {
  std::string text;
  text.reserve(18);
  appendPadded(text, lastName, 12);
  appendPadded(text, firstName, 6);
  PackedName out{};
  for (std::size_t pair = 0; pair < 6; ++pair) {
    unsigned value = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const auto c = static_cast<unsigned char>(platform::AsciiUpper(text[pair * 3 + k]));
      // Three 5-bit codes fill 15 bits: "ABC" gives 1, then 34, then 1091, stored as 04 43. Unlike
      // put16, the high byte goes first.
      value = value * 32 + nameCode(c);
    }
    out[pair * 2] = static_cast<std::uint8_t>(value >> 8);
    out[pair * 2 + 1] = static_cast<std::uint8_t>(value & 0xFF);
  }
  return out;
}

// Packing loses information: code 0 comes back as a blank, so "O'Brien" returns as "O BRIEN".
std::string unpackName(const PackedName& packed) {
  std::string chars;
  chars.reserve(18);
  for (std::size_t pair = 0; pair < 6; ++pair) {
    unsigned value = (static_cast<unsigned>(packed[pair * 2]) << 8) | packed[pair * 2 + 1];
    for (int shift : {10, 5, 0}) {
      unsigned code = (value >> shift) & 31;
      chars.push_back(code == 0 ? ' ' : static_cast<char>(64 + code));
    }
  }
  // Only the last name is trimmed before the comma. At most 12 + 1 + 6 = 19 characters result, and
  // shorter names are padded to 19 at the end.
  std::string out = platform::trimRight(std::string_view(chars).substr(0, 12));
  out.push_back(',');
  out.append(chars, 12, 6);
  out.resize(19, ' ');
  return out;
}

PackedName notAvailableName() {
  // The text sits in the last-name part, which packName puts first, so its opening characters fill
  // the bytes isBlock compares.
  static const PackedName name = packName("      ", "  NOT AVAILA");
  return name;
}

bool ApptEntry::isBlock() const {
  // The first six characters are the first two code triples (bytes 0-3);
  // unpacking ignores bit 15 of each pair, so the test does too.
  const PackedName block = notAvailableName();
  // Only the entry's bytes need the mask, as packName never sets bit 15. The remaining name bytes
  // are not looked at.
  return (packedName[0] & 0x7F) == block[0] && packedName[1] == block[1] && (packedName[2] & 0x7F) == block[2] &&
         packedName[3] == block[3];
}

// The client record, services and flags keep the defaults of ApptEntry. The provider and length
// are narrowed to a byte, so they must be within 0 to 255.
ApptEntry makeBlock(int provider, PackedDate date, Minutes time, int length) {
  ApptEntry e;
  e.provider = static_cast<std::uint8_t>(provider);
  e.date = date;
  e.startTime = static_cast<std::int16_t>(time);
  e.length = static_cast<std::uint8_t>(length);
  e.packedName = notAvailableName();
  return e;
}

}  // namespace book
