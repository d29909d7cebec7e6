// An office whose record files another dBASE program wrote with every
// character field wider than ours and filled to its last byte, and whose
// settings lines run past their fields, works as the same office whose
// fields hold the texts cut to our widths: every page a journey shows and
// every file it prints or writes is the same, and a save keeps the stored
// tail of each field it did not change.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "dbase/record_layer.h"
#include "platform/environment.h"
#include "platform/scripted_terminal.h"
#include "screens/app/office_fixture.h"
#include "support/temp_office.h"

namespace {

namespace keys = platform::keys;
using platform::ScriptedTerminal;

// What another program wrote: every character field this wide (one past
// 255 is stored in the two-byte form), the text as ours holds it, then
// '~' to the field's last byte.
int wideWidth(const std::string& name) {
  if (name == "NAME") return 10000;
  if (name == "NOTES_1" || name == "LASTNAME") return 300;
  return 254;
}
constexpr char Tail = '~';

struct StoredField {
  std::string name;
  char type;
  int width;
};

struct StoredFile {
  std::string head;  // the first 32 bytes
  std::vector<StoredField> fields;
  std::vector<std::string> records;  // flag first
};

int le16(const std::string& b, std::size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}
std::uint32_t le32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(le16(b, at)) | static_cast<std::uint32_t>(le16(b, at + 2)) << 16;
}

// Our own files, so one-byte widths.
StoredFile readStored(const std::filesystem::path& path) {
  const std::string b = rixtest::fileBytes(path);
  StoredFile f{b.substr(0, 32), {}, {}};
  for (std::size_t at = 32; b[at] != '\r'; at += 32)
    f.fields.push_back({b.substr(at, b.find('\0', at) - at).substr(0, 11), b[at + 11],
                        static_cast<unsigned char>(b[at + 16])});
  const std::size_t header = static_cast<std::size_t>(le16(b, 8)), length = static_cast<std::size_t>(le16(b, 10));
  for (std::uint32_t n = 0; n < le32(b, 4); ++n) f.records.push_back(b.substr(header + n * length, length));
  return f;
}

void writeWidened(const std::filesystem::path& path, const StoredFile& f) {
  std::string descriptors;
  int length = 1;
  std::vector<int> widths;
  for (const StoredField& field : f.fields) {
    const int width = field.type == 'C' ? wideWidth(field.name) : field.width;
    std::string d(32, '\0');
    d.replace(0, field.name.size(), field.name);
    d[11] = field.type;
    d[16] = static_cast<char>(width & 0xFF);
    d[17] = static_cast<char>(width >> 8);
    descriptors += d;
    widths.push_back(width);
    length += width;
  }
  std::string out = f.head;
  const int header = 32 + static_cast<int>(descriptors.size()) + 1;
  out[8] = static_cast<char>(header & 0xFF), out[9] = static_cast<char>(header >> 8);
  out[10] = static_cast<char>(length & 0xFF), out[11] = static_cast<char>(length >> 8);
  out += descriptors + "\r";
  for (const std::string& record : f.records) {
    out += record[0];
    std::size_t at = 1;
    for (std::size_t i = 0; i < f.fields.size(); ++i) {
      const auto width = static_cast<std::size_t>(f.fields[i].width);
      out += record.substr(at, width) + std::string(static_cast<std::size_t>(widths[i]) - width, Tail);
      at += width;
    }
  }
  rixtest::writeBytes(path, out + "\x1A");
}

// The settings' text lines, as another program might leave them, and the
// same cut to the settings editor's fields.
struct LongLine {
  int line;
  std::string text;
  std::size_t field;
};
const std::vector<LongLine> LongLines{
    {5, "Counsellor" + std::string(300, 'x'), 10},
    {6, "Intake form" + std::string(300, Tail), 40},
    {14, "Please call a day ahead to change" + std::string(300, Tail), 40},
    {15, "Thank you" + std::string(300, Tail), 40},
    {23, "Harbor Street Clinic" + std::string(300, Tail), 30},
    {24, "12 Harbor Street" + std::string(300, Tail), 30},
    {25, "Rochester, NY 14604" + std::string(300, Tail), 30},
    {26, "(585)555-0100" + std::string(300, Tail), 13},
};

void setConfigLines(const std::filesystem::path& dir, bool cut) {
  std::istringstream lines(rixtest::fileBytes(dir / "RIX.CFG"));
  std::string line, out;
  for (int n = 1; std::getline(lines, line); ++n) {
    for (const LongLine& l : LongLines)
      if (l.line == n) line = (cut ? l.text.substr(0, l.field) : l.text) + "\r";
    out += line + "\n";
  }
  rixtest::writeBytes(dir / "RIX.CFG", out);
}

// Every page presented, characters and attributes. The information
// screen's memory and disk figures are the machine's of the moment: their
// rows are left out.
class PageRecorder : public ScriptedTerminal {
 public:
  using ScriptedTerminal::ScriptedTerminal;
  void present(const platform::Page& page, const platform::CursorState& cursor) override {
    ScriptedTerminal::present(page, cursor);
    std::string text;
    for (int r = 1; r <= platform::ScreenRows; ++r) {
      std::string row, chars;
      for (int c = 1; c <= platform::ScreenColumns; ++c) {
        const platform::Cell cell = page[platform::cellIndex(r, c)];
        row += {static_cast<char>(cell.ch), static_cast<char>(cell.attr)};
        chars += static_cast<char>(cell.ch);
      }
      if (chars.starts_with("SM:") || chars.starts_with("Disk space:")) row.assign(2 * platform::ScreenColumns, ' ');
      text += row;
    }
    if (pages.empty() || pages.back() != text) pages.push_back(std::move(text));
  }
  std::vector<std::string> pages;
};

std::string pageText(const std::string& page) {
  std::string text;
  for (int r = 0; r < platform::ScreenRows; ++r) {
    for (int c = 0; c < platform::ScreenColumns; ++c)
      text += page[2 * static_cast<std::size_t>(r * platform::ScreenColumns + c)];
    text += '\n';
  }
  return text;
}

bool pageHolds(const std::vector<std::string>& pages, const std::string& text) {
  for (const std::string& page : pages)
    if (pageText(page).find(text) != std::string::npos) return true;
  return false;
}

const char* const RecordFiles[] = {"CLIENTS", "PROVIDER", "SERVICES", "CALENDAR"};

// One office of the pair: the sample set as the office's own files, every
// index left to be built at the start.
struct Office {
  explicit Office(bool wide) {
    rixtest::makeSampleAsOwnOffice(dir, false);
    if (wide)
      for (const char* base : RecordFiles)
        writeWidened(dir / (std::string(base) + ".DBF"), readStored(dir / (std::string(base) + ".DBF")));
    setConfigLines(dir, !wide);
  }

  std::vector<std::string> run(const std::function<void(ScriptedTerminal&)>& script) {
    term.pages.clear();
    term.press(keys::Enter);  // the date
    term.type("s");           // no start-up update
    script(term);
    term.type("qe");  // Quit / Exit no backup
    app::Program program(dir, term, clock, environment, "");
    try {
      program.run();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what() << "\n" << (term.pages.empty() ? "" : pageText(term.pages.back()));
    }
    EXPECT_EQ(term.keysLeft(), 0u) << (term.pages.empty() ? "" : pageText(term.pages.back()));
    return term.pages;
  }

  rixtest::TempOffice office;
  const std::filesystem::path dir = office.dir;
  platform::FakeClock clock{{2026, 12, 22}, {10, 0, 0, 0}};
  PageRecorder term{clock, ScriptedTerminal::WhenEmpty::Fail};
  platform::Environment environment{{{"RIX_LPT1", (dir / "LPT1.PRN").string()}}};
};

// The first page that differs, both ways, for the failure message.
std::string firstDifference(const std::vector<std::string>& narrow, const std::vector<std::string>& wide) {
  for (std::size_t i = 0; i < std::min(narrow.size(), wide.size()); ++i)
    if (narrow[i] != wide[i]) {
      const bool sameText = pageText(narrow[i]) == pageText(wide[i]);
      return "page " + std::to_string(i) + (sameText ? " (attributes only)" : "") + "\n" + pageText(narrow[i]) +
             "---- wide:\n" + pageText(wide[i]);
    }
  return "page counts " + std::to_string(narrow.size()) + " and " + std::to_string(wide.size());
}

// A file as written, less the calendar's stamps of the real time.
std::string comparable(const std::filesystem::path& file) {
  std::istringstream lines(rixtest::fileBytes(file));
  std::string line, kept;
  while (std::getline(lines, line))
    if (file.extension() != ".ICS" || !(line.starts_with("DTSTAMP:") || line.starts_with("LAST-MODIFIED:")))
      kept += line + "\n";
  return kept;
}

struct Journey {
  const char* name;
  std::function<void(ScriptedTerminal&)> keys;
  std::vector<std::string> shown;   // texts the journey must reach (so it went where it says)
  std::vector<std::string> files;   // files it writes, compared byte for byte
};

void sampleDay(ScriptedTerminal& t) {
  t.type("a");
  t.press(keys::Enter);  // Appts / Schedule
  t.press(keys::F3);
  t.type("080888");
  t.press(keys::Enter);
}

const std::vector<Journey> Journeys{
    {"the day screen of each provider, a client chosen",
     [](ScriptedTerminal& t) {
       sampleDay(t);
       t.press(keys::F4);
       t.type("abb");
       t.press({keys::Enter, keys::Enter});
       for (int p = 0; p < 7; ++p) t.press(keys::Right);
       t.press(keys::Esc);
     },
     {"COUNSELLOR: Dr. R. Anderson (ANDR)CLIENT: Margaret Abbott", "COUNSELLOR: Dr. Lily Chen (CHEN)", "ABBOTT,MARGAR",
      "#1001"},
     {}},
    {"each page of three folders and the client listing",
     [](ScriptedTerminal& t) {
       t.type("fv");
       t.type("fis");
       t.press({keys::Enter, keys::Enter});
       for (int folder = 0; folder < 3; ++folder) t.press({keys::Right, keys::Right, keys::Right, keys::PgDn});
       t.press(keys::Esc);
       t.type("fld");
       t.type("list.txt");
       t.press({keys::Enter, keys::Enter});
     },
     {"Client: Walter Fischer", "Intake form", "Done..."},
     {"list.txt"}},
    {"a client's appointments and the printed schedules",
     [](ScriptedTerminal& t) {
       sampleDay(t);
       t.press({keys::F10, keys::Enter, keys::Enter, keys::Enter, keys::Enter, keys::Esc});
       t.type("pa");
       t.press(keys::Enter);
       t.type("po");
       t.press(keys::Enter);
       t.type("ANDR");
       t.press(keys::Enter);
     },
     {"CLIENT:   Margaret Abbott #1001", "ENTER CODE FOR Counsellor: ("},
     {"LPT1.PRN"}},
    {"every provider, service and calendar in maintenance, and their printed listings",
     [](ScriptedTerminal& t) {
       t.type("sm");
       for (const char* file : {"p", "s"}) {
         t.type(std::string(file) + "v");
         for (int r = 0; r < 8; ++r) t.press(keys::PgDn);
         t.press(keys::Esc);
         t.type(std::string(file) + "py");
       }
       t.type("cv");
       for (int r = 0; r < 3; ++r) t.press(keys::PgDn);
       t.press(keys::Esc);
       t.type("cpy");
       t.type("em");
     },
     {"MAINTENANCE / VIEW-EDIT / PROVIDER.DBF", "MAINTENANCE / VIEW-EDIT-DELETE / CALENDAR"},
     {"LPT1.PRN"}},
    {"a client's slip and the address alignment page, printed",
     [](ScriptedTerminal& t) {
       t.type("pc");
       t.press({keys::Enter, keys::Enter});
       t.type("sa");
     },
     {"Client Name"},
     {"LPT1.PRN"}},
    {"the export and the office information",
     [](ScriptedTerminal& t) {
       t.type("ae");
       t.press(keys::Enter);
       t.type("si");
       t.press(keys::Enter);
     },
     {"Harbor Street Clinic", "INFORMATION/WHAT'S NEW"},
     {"EXPORT.DBF", "EXPORT.CSV", "EXPORT.ICS"}},
};

void PrintTo(const Journey& j, std::ostream* os) { *os << j.name; }

// A case's name, its letters and digits only, as the test's name.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

class WideFields : public ::testing::TestWithParam<Journey> {};

TEST_P(WideFields, ShowAndWriteWhatTheSameOfficeWithOurWidthsDoes) {
  const Journey& j = GetParam();
  Office narrow(false), wide(true);
  const std::vector<std::string> narrowPages = narrow.run(j.keys);
  const std::vector<std::string> widePages = wide.run(j.keys);
  for (const std::string& text : j.shown) EXPECT_TRUE(pageHolds(narrowPages, text)) << text;
  EXPECT_TRUE(narrowPages == widePages) << firstDifference(narrowPages, widePages);
  for (const std::string& file : j.files)
    EXPECT_EQ(comparable(narrow.dir / file), comparable(wide.dir / file)) << file;
  // The indexes built at the start hold the same keys.
  for (const char* base : RecordFiles)
    EXPECT_EQ(rixtest::fileBytes(narrow.dir / (std::string(base) + ".NDX")),
              rixtest::fileBytes(wide.dir / (std::string(base) + ".NDX")))
        << base;
}

INSTANTIATE_TEST_SUITE_P(Journeys, WideFields, ::testing::ValuesIn(Journeys),
                         caseName<Journey>);

// Each record of a file as field name -> stored text.
using Fields = std::map<std::string, std::string>;
std::vector<Fields> storedRecords(const std::filesystem::path& path) {
  dbase::RecordLayer layer{[] { return platform::CivilDate{2026, 12, 22}; }};
  dbase::Handle h = 0;
  EXPECT_EQ(layer.DbOpen(path, h), 0) << path;
  dbase::DbFileInfo info;
  layer.DbInfo(h, info);
  std::vector<Fields> records;
  std::string record, value;
  for (double n = 1; n <= info.recordCount; ++n) {
    layer.DbRead(h, n, record);
    Fields fields;
    for (int f = 1; f <= info.fieldCount; ++f) {
      dbase::DbFieldInfoResult spec;
      layer.DbFieldInfo(h, f, spec);
      layer.DbGetField(h, f, record, value);
      fields[spec.name] = value;
    }
    records.push_back(std::move(fields));
  }
  layer.DbClose(h);
  return records;
}

struct SaveCase {
  const char* name;
  std::function<void(ScriptedTerminal&)> keys;
  std::string file;
  std::string keyField, keyText;  // the record edited: the one whose keyField begins with keyText
  std::string edited, stored;     // the field changed and its text as saved
};

const std::vector<SaveCase> Saves{
    {"a folder's home phone",
     [](ScriptedTerminal& t) {
       t.type("fv");
       t.type("fis");
       t.press({keys::Enter, keys::Enter, keys::Enter});
       for (int r = 0; r < 7; ++r) t.press(keys::Down);
       t.type("   5550199");
       t.press({keys::Enter, keys::F10, keys::Esc});
     },
     "CLIENTS.DBF", "LASTNAME", "Fischer", "H_PHONE", "(   )555-0199"},
    {"a provider's specialty",
     [](ScriptedTerminal& t) {
       t.type("smpv");
       t.press({keys::Enter, keys::Down, keys::Down, keys::Down});
       t.type("Pediatric");
       t.press({keys::Enter, keys::F10, keys::Esc});
       t.type("em");
     },
     "PROVIDER.DBF", "CODE", "ANDR", "SPECIALTY", "Pediatric"},
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

const Fields& recordOf(const std::vector<Fields>& records, const SaveCase& c) {
  for (const Fields& r : records)
    if (r.at(c.keyField).starts_with(c.keyText)) return r;
  ADD_FAILURE() << "no record of " << c.keyText;
  return records.front();
}

class WideFieldSave : public ::testing::TestWithParam<SaveCase> {};

// A save writes what was edited and keeps what another program stored
// past our width in every other field.
TEST_P(WideFieldSave, KeepsTheStoredTailOfEveryFieldNotEdited) {
  const SaveCase& c = GetParam();
  Office narrow(false), wide(true);
  const Fields before = recordOf(storedRecords(wide.dir / c.file), c);
  narrow.run(c.keys);
  wide.run(c.keys);
  const Fields after = recordOf(storedRecords(wide.dir / c.file), c);
  const Fields ours = recordOf(storedRecords(narrow.dir / c.file), c);
  for (const auto& [name, text] : after) {
    if (name == c.edited) {
      EXPECT_EQ(text, c.stored + std::string(text.size() - c.stored.size(), ' ')) << name;
      EXPECT_NE(before.at(name), text) << name;
    } else {
      EXPECT_EQ(text, before.at(name)) << name;
    }
    EXPECT_EQ(ours.at(name), text.substr(0, ours.at(name).size())) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, WideFieldSave, ::testing::ValuesIn(Saves),
                         caseName<SaveCase>);

void markDeleted(const std::filesystem::path& path, int n) {
  std::string bytes = rixtest::fileBytes(path);
  bytes[static_cast<std::size_t>(le16(bytes, 8) + (n - 1) * le16(bytes, 10))] = '*';
  rixtest::writeBytes(path, bytes);
}

// Remove deleted copies the file in its own layout: the wider texts stay.
TEST(WideFieldFile, RemoveDeletedKeepsTheLayoutAndEveryTextOfTheRecordsKept) {
  Office narrow(false), wide(true);
  for (Office* o : {&narrow, &wide}) markDeleted(o->dir / "PROVIDER.DBF", 3);
  std::vector<Fields> kept = storedRecords(wide.dir / "PROVIDER.DBF");
  kept.erase(kept.begin() + 2);
  const auto removeDeleted = [](ScriptedTerminal& t) {
    t.type("smpr");
    t.type("em");
  };
  EXPECT_TRUE(narrow.run(removeDeleted) == wide.run(removeDeleted));
  const std::vector<Fields> after = storedRecords(wide.dir / "PROVIDER.DBF");
  EXPECT_TRUE(after == kept);
  const std::vector<Fields> ours = storedRecords(narrow.dir / "PROVIDER.DBF");
  ASSERT_EQ(ours.size(), after.size());
  for (std::size_t r = 0; r < ours.size(); ++r)
    for (const auto& [name, text] : ours[r]) EXPECT_EQ(text, after[r].at(name).substr(0, text.size())) << name;
}

}  // namespace
