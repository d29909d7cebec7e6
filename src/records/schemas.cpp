/*
 * Keeps the rows of all schemas in one list, built on first use, and hands out each kind as a view
 * into it. SchemaTable's constructor notes where each run starts, and SchemaOf cuts from there by
 * a fixed count, so a field added or removed has to change both. The list is constant once built,
 * which keeps the views valid. Questions about a base name go through its kind letter to the entry
 * in Kinds.
 */
#include "records/schemas.h"

#include <array>
#include <tuple>
#include <vector>
#include "platform/ascii_text.h"

namespace records {

namespace {

// prefix + n + suffix ("C1_SENT"), built by appending: the shorter forms
// set off a false -Wrestrict of GCC 12 at -O3.
std::string numbered(const char* prefix, int n, const char* suffix = "") {
  std::string s(prefix);
  s.append(std::to_string(n));
  s.append(suffix);
  return s;
}

// The last number is the sum of the schema's widths plus one for the deletion flag: SERVICES has 3
// + 15 + 3 + 5 + 1 = 27. Key lengths depend on the widths as well, 20 + 4 = 24 for CLIENTS, so a
// changed width has to be carried over here.
constexpr std::array<FileKind, 6> Kinds{{
    {'L', "CLIENTS", "UCASE$(LASTNAME+LEFT$(FIRSTNAME,4))", 24, false, 519},
    {'A', "CALENDAR", "UCASE$(PROVIDER)+YYMM+LEFT$(RECORD(),1)", 9, true, 40},
    {'R', "PROVIDER", "UCASE$(CODE)", 4, true, 167},
    {'E', "SERVICES", "UCASE$(SERV_CODE+HCFA_CODE)", 8, true, 27},
    {'D', "", "", 0, false, 56},
    {'X', "EXPORT", "", 0, false, 199},
}};

// One table of schema rows; each kind is a run of it.
struct SchemaTable {
  std::vector<SchemaField> rows;
  // Index of each run's first row, counted from 0: 0, 35, 68, 92 and 96. Each is taken just before
  // its rows are added.
  std::size_t clients = 0, calendar = 0, provider = 0, services = 0, appointments = 0;

  SchemaTable() {
    auto add = [this](std::string name, char type, int width) { rows.push_back({std::move(name), type, width}); };
    clients = rows.size();
    // Only the first row names std::tuple; the type of the list is deduced from it and the plain
    // braces convert to that.
    for (auto [n, t, w] : {std::tuple{"REG_NUMBER", 'C', 10}, {"LASTNAME", 'C', 20}, {"FIRSTNAME", 'C', 10},
                           {"ADDRESS", 'C', 25}, {"CITY", 'C', 15}, {"STATE", 'C', 2}, {"ZIP", 'C', 10},
                           {"H_PHONE", 'C', 13}, {"W_PHONE", 'C', 13}, {"REFERRAL", 'C', 10},
                           {"LAST_APPT", 'D', 8}, {"NEXT_APPT", 'D', 8}, {"KEY_DATE", 'D', 8},
                           {"BIRTH_DATE", 'D', 8}, {"CLASSIF_1", 'C', 25}, {"CLASSIF_2", 'C', 25}})
      add(n, t, w);
    // Sent and received alternate, so C1_SENT is field 17 and C1_RCVD field 18.
    for (int i = 1; i <= 8; ++i) {
      add(numbered("C", i, "_SENT"), 'D', 8);
      add(numbered("C", i, "_RCVD"), 'D', 8);
    }
    for (int i = 1; i <= 3; ++i) add(numbered("NOTES_", i), 'C', 60);

    calendar = rows.size();
    add("PROVIDER", 'C', 4);
    add("YYMM", 'C', 4);
    // Day d is field d + 2, after the provider and the month.
    for (int d = 1; d <= 31; ++d) add(numbered("D", d), 'N', 1);

    provider = rows.size();
    add("CODE", 'C', 4);
    add("NAME", 'C', 20);
    add("PHONE", 'C', 13);
    add("SPECIALTY", 'C', 9);
    // Schedule n begins at field 4n + 1: START2A is 9 and END2P is 12. The re-shape of older
    // PROVIDER files relies on these numbers, so the order within a schedule must stay.
    for (int n = 1; n <= 5; ++n) {
      add(numbered("START", n, "A"), 'C', 6);
      add(numbered("END", n, "A"), 'C', 6);
      add(numbered("START", n, "P"), 'C', 6);
      add(numbered("END", n, "P"), 'C', 6);
    }

    services = rows.size();
    add("SERV_CODE", 'C', 3);
    add("DESCRIPTON", 'C', 15);
    add("LENGTH", 'N', 3);
    add("HCFA_CODE", 'C', 5);

    // Two kinds share this run: D is its first ten rows, X all 21. A field inserted among the
    // first ten would change both.
    appointments = rows.size();
    for (auto [n, t, w] : {std::tuple{"PROVIDER", 'C', 4}, {"DATE", 'D', 8}, {"TIME", 'C', 4}, {"LENGTH", 'N', 3},
                           {"NAME", 'C', 19}, {"SERV_CODE1", 'C', 3}, {"HCFA_CODE1", 'C', 5},
                           {"SERV_CODE2", 'C', 3}, {"HCFA_CODE2", 'C', 5}, {"NO_SHOW", 'C', 1},
                           {"OFFICE", 'C', 15}, {"REG_NUMBER", 'C', 10}, {"H_PHONE", 'C', 13},
                           {"W_PHONE", 'C', 13}, {"REFERRAL", 'C', 10}, {"LAST_APPT", 'D', 8},
                           {"NEXT_APPT", 'D', 8}, {"KEY_DATE", 'D', 8}, {"BIRTH_DATE", 'D', 8},
                           {"CLASSIF_1", 'C', 25}, {"CLASSIF_2", 'C', 25}})
      add(n, t, w);
  }
};

const SchemaTable& table() {
  // A local static is built at the first call, so the table is ready even for a caller that runs
  // during static initialisation.
  static const SchemaTable t;
  return t;
}

}  // namespace

std::string SideBaseName(std::string_view baseName) { return std::string(baseName.substr(0, 4)) + "NEW"; }

std::string_view SideFileOwner(std::string_view baseName) {
  const FileKind* kind = KindOf(FileKindLetter(baseName));
  // Kind D has no base name and so no side file; a data file's own name is not a side file either.
  if (kind == nullptr || kind->baseName.size() < 4 || baseName == kind->baseName) return {};
  // The letter only picks a candidate. The whole name must match: "PROVNEW" leads by its R to
  // PROVIDER, whose side name it equals.
  return baseName == SideBaseName(kind->baseName) ? kind->baseName : std::string_view{};
}

char FileKindLetter(std::string_view baseName) {
  // A blank is no kind's letter, so a name too short to have a second letter ends as nullptr in
  // KindOf.
  if (baseName.size() < 2) return ' ';
  return platform::AsciiUpper(baseName[1]);
}

const FileKind* KindOf(char letter) {
  for (const FileKind& k : Kinds)
    if (k.letter == letter) return &k;
  // A found entry is a pointer into the constant table: it stays valid and is not the caller's to
  // free.
  return nullptr;
}

std::span<const SchemaField> SchemaOf(char letter) {
  const SchemaTable& t = table();
  const std::span<const SchemaField> all(t.rows);
  // The counts follow the constructor: 16 + 16 + 3 = 35, 2 + 31 = 33, 4 + 5 * 4 = 24. One that ran
  // past the rows would be undefined behaviour in subspan.
  switch (letter) {
    case 'L': return all.subspan(t.clients, 35);
    case 'A': return all.subspan(t.calendar, 33);
    case 'R': return all.subspan(t.provider, 24);
    case 'E': return all.subspan(t.services, 4);
    case 'D': return all.subspan(t.appointments, 10);
    case 'X': return all.subspan(t.appointments, 21);
    default: return {};
  }
}

}  // namespace records
