// Our side of the interop tests. Subcommands:
//   write DIR      every kind of record file the program writes, with deleted
//                  records and CP437 letters, and DIR/EXPECT.TXT describing them
//   dump FILE      our reading of a record file, in the EXPECT.TXT form
//   reshape FILE   opens FILE (a peer's CLIENTS.DBF or SERVICES.DBF) as the
//                  program does, re-shaping it; prints the status reached,
//                  then a line "ROW hex-of-field ..." per record as the
//                  program reads its fields
//   ndx DIR        indexes built and changed by our layer, and indexes that
//                  re-indexing rebuilt from record files (equal keys, a unique
//                  index with equal keys, CP437 letters), and DIR/NDXEXPECT.TXT
//                  with their order and the landing place of seeks
//
// EXPECT.TXT lines:  FILE name count yyyy-mm-dd / FIELD name type width
//                    decimals / REC deleted hex-of-field ... / END
// NDXEXPECT.TXT:     INDEX name keylength unique / KEY hex recno /
//                    SEEK hex-text hex-key recno (or SEEK hex-text - 0) / END
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>

#include "dbase/record_layer.h"
#include "platform/errors.h"
#include "records/schemas.h"
#include "support/test_office.h"

#include "peer_hex.h"

namespace {

using dbase::Handle;
constexpr platform::CivilDate Today{2026, 12, 22};

using rixtest::hex;

int fail(const std::string& what, int rc) {
  std::cerr << what << ": status " << rc << " " << dbase::DbErrorText(rc) << "\n";
  return 1;
}

int dump(dbase::RecordLayer& layer, const std::filesystem::path& file, std::ostream& out) {
  Handle h = 0;
  if (int rc = layer.DbOpen(file, h)) return fail("open " + file.string(), rc);
  dbase::DbFileInfo info;
  layer.DbInfo(h, info);
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", info.lastUpdate.year, info.lastUpdate.month, info.lastUpdate.day);
  out << "FILE " << file.filename().string() << " " << info.recordCount << " " << date << "\n";
  for (int f = 1; f <= info.fieldCount; ++f) {
    dbase::DbFieldInfoResult fi;
    layer.DbFieldInfo(h, f, fi);
    out << "FIELD " << fi.name << " " << fi.type << " " << fi.width << " " << fi.decimals << "\n";
  }
  std::string buffer, value;
  for (double n = 1; n <= info.recordCount; ++n) {
    if (int rc = layer.DbRead(h, n, buffer)) return fail("read", rc);
    out << "REC " << (buffer[0] == '*' ? 1 : 0);
    for (int f = 1; f <= info.fieldCount; ++f) {
      layer.DbGetField(h, f, buffer, value);
      out << " " << hex(value);
    }
    out << "\n";
  }
  out << "END\n";
  layer.DbClose(h);
  return 0;
}

// Values for a field of a schema row in record n: texts with CP437 letters,
// numbers, dates (some empty).
std::string valueFor(const records::SchemaField& f, int n) {
  if (f.type == 'D') return n % 3 == 2 ? std::string(8, ' ') : "20" + std::to_string(10 + n % 20) + "0" + std::to_string(1 + n % 9) + "1" + std::to_string(n % 10);
  if (f.type == 'N') {
    std::string v = std::to_string(n % (f.width == 1 ? 10 : 1000));
    if (int(v.size()) > f.width) v = v.substr(v.size() - std::size_t(f.width));
    return std::string(std::size_t(f.width) - v.size(), ' ') + v;
  }
  static const char* words[] = {"M\x81ller", "Fran\x87ois", "G\x94mez", "Smith", "O'Neil", "\216berg"};
  std::string v = std::string(words[(n + int(f.name.size())) % 6]) + std::to_string(n);
  if (n % 4 == 3) v = "";
  v.resize(std::size_t(f.width), ' ');
  return v;
}

int writeAll(const std::filesystem::path& dir) {
  dbase::RecordLayer layer{[] { return Today; }};
  std::ofstream expect(dir / "EXPECT.TXT");
  const std::pair<const char*, char> files[] = {{"CLIENTS.DBF", 'L'}, {"PROVIDER.DBF", 'R'}, {"CALENDAR.DBF", 'A'},
                                                {"SERVICES.DBF", 'E'}, {"AD123188.DBF", 'D'}, {"EXPORT.DBF", 'X'}};
  for (auto [name, kind] : files) {
    Handle h = 0;
    if (int rc = layer.DbCreate(dir / name, 3, h)) return fail(name, rc);
    for (const auto& f : records::SchemaOf(kind)) layer.DbAddField(h, f.name, f.type, f.width, 0);
    if (int rc = layer.DbEndCreate(h)) return fail(name, rc);
    const int count = kind == 'L' ? 40 : 12;
    for (int n = 1; n <= count; ++n) {
      std::string buffer(1, n % 5 == 4 ? '*' : ' ');
      for (const auto& f : records::SchemaOf(kind)) buffer += valueFor(f, n);
      double rec = 0;
      if (int rc = layer.DbWrite(h, rec, buffer)) return fail(name, rc);
    }
    // One overwrite, so both kinds of write are covered.
    std::string buffer;
    layer.DbRead(h, 2, buffer);
    buffer[0] = '*';
    double two = 2;
    layer.DbWrite(h, two, buffer);
    layer.DbClose(h);
    if (int rc = dump(layer, dir / name, expect)) return rc;
  }
  return 0;
}

struct IndexPlan {
  const char* name;
  int keyLength;
  bool unique;
  bool reopen;  // changed after opening it from its file (copy on write)
  int steps;
  int alphabet;
};

using Model = std::set<std::pair<std::string, std::uint32_t>>;

// The expectation lines of one index (named as a path below DIR): its
// entries in key order, then seeks as our layer answers them, asked of the
// file reopened.
int describeIndex(dbase::RecordLayer& layer, const std::filesystem::path& dir, const std::string& name, int keyLength,
                  bool unique, const Model& model, const std::vector<std::string>& seeks, std::ostream& expect) {
  const std::filesystem::path file = dir / name;
  expect << "INDEX " << name << " " << keyLength << " " << (unique ? 1 : 0) << "\n";
  for (const auto& [k, r] : model) expect << "KEY " << hex(k) << " " << r << "\n";
  Handle h = 0;
  if (int rc = layer.NdxOpen(file, h)) return fail(file.string(), rc);
  for (const std::string& text : seeks) {
    std::string key = text;
    double rec = 0;
    const int rc = layer.NdxMove(h, key, rec, 0);
    if (rc == 0)
      expect << "SEEK " << hex(text) << " " << hex(key) << " " << rec << "\n";
    else
      expect << "SEEK " << hex(text) << " - 0\n";
  }
  layer.NdxClose(h);
  return 0;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

std::string padded(const std::string& s, std::size_t width) { return (s + std::string(width, ' ')).substr(0, width); }

// Record files written record by record, then re-indexed as the program
// does it, in the office DIR/REBUILT: a client file with many equal keys,
// blanked and deleted folders and CP437 letters; a service file whose unique
// index meets equal keys (the first record of a key stays).
int rebuildIndexes(const std::filesystem::path& dir, std::ostream& expect) {
  const std::string office = "REBUILT";
  std::filesystem::create_directories(dir / office);
  rixtest::TestOffice rebuilt({.folder = dir / office});
  records::RecordFiles& files = rebuilt.files;
  platform::ScriptedTerminal& terminal = rebuilt.term;
  std::mt19937 rng(9);
  static const char* lastNames[] = {"Smith", "smith", "M\x81ller", "O'Brien", "Van der Berg", "", "Adams",
                                    "Zimmerman", "SMITHSON", "\216berg"};
  static const char* firstNames[] = {"John", "Johnathan", "Jo", "fran\x87ois", "", "Mary"};
  struct Plan {
    const char* base;
    int records;
  };
  for (const Plan& p : {Plan{"CLIENTS", 4000}, Plan{"SERVICES", 700}}) {
    const char kind = records::FileKindLetter(p.base);
    records::RecordFile file{files, p.base};
    if (!files.CreateDataFile(p.base) || !file.openData()) return fail(p.base, 0);
    const records::FileKind& k = *records::KindOf(kind);
    Model model;
    std::set<std::string> seen;
    for (int n = 1; n <= p.records; ++n) {
      std::string record(std::size_t(k.recordLength), ' ');
      if (n % 9 == 0) record[0] = '*';  // deleted records are indexed too
      std::string key;
      if (kind == 'L') {
        const std::string last = padded(lastNames[rng() % std::size(lastNames)], 20);
        const std::string first = padded(firstNames[rng() % std::size(firstNames)], 10);
        record.replace(11, 20, last);
        record.replace(31, 10, first);
        key = upper(last) + upper(first.substr(0, 4));
      } else {
        const std::string code = padded(std::string(1, char('A' + rng() % 6)) + std::to_string(rng() % 10), 3);
        const std::string hcfa = padded(rng() % 3 ? std::string("x") + std::to_string(rng() % 5) : "", 5);
        record.replace(1, 3, code);
        record.replace(19, 3, "030");
        record.replace(22, 5, hcfa);
        key = upper(code + hcfa);
      }
      records::Record appended = file.copyOf(records::RecordView(&file.fields(), record, 0));
      if (!file.add(appended)) return fail(p.base, 0);
      if (!k.unique || seen.insert(key).second) model.emplace(key, std::uint32_t(n));
    }
    file.close();
    // Each record left out of a unique index is shown in a box that a key closes.
    const std::size_t leftOut = std::size_t(p.records) - model.size();
    const int bells = terminal.bellCount();
    terminal.type(std::string(leftOut, ' '));
    if (!files.RebuildIndex(p.base)) return fail(std::string("rebuild ") + p.base, 0);
    if (std::size_t(terminal.bellCount() - bells) != leftOut || terminal.keysLeft() != 0)
      return fail(std::string("records left out of ") + p.base + " not each shown once", 0);
    std::vector<std::string> seeks;
    for (const auto& [key, r] : model)
      if (rng() % 40 == 0) seeks.push_back(key.substr(0, 1 + rng() % key.size()));
    for (const char* text : {"SMI", "SMITHSON", "M\x81", "ZZ", "A9", " "}) seeks.emplace_back(text);
    dbase::RecordLayer reader{[] { return Today; }};
    if (int rc = describeIndex(reader, dir, office + "/" + files.indexFileName(p.base), k.keyLength, k.unique, model,
                               seeks, expect))
      return rc;
  }
  return 0;
}

int buildIndexes(const std::filesystem::path& dir) {
  dbase::RecordLayer layer{[] { return Today; }};
  std::ofstream expect(dir / "NDXEXPECT.TXT");
  const IndexPlan plans[] = {
      {"CREATED.NDX", 24, false, false, 5000, 8},   // client-like keys, many equal
      {"CHANGED.NDX", 3, false, true, 6000, 6},     // small keys: splits at every level
      {"UNIQUE.NDX", 4, true, true, 3000, 10},
      {"EMPTY.NDX", 8, true, false, 0, 4},
  };
  std::mt19937 rng(4);
  for (const IndexPlan& p : plans) {
    Handle h = 0;
    if (int rc = layer.NdxCreate(dir / p.name, "UPPER(NAME)", p.keyLength, p.unique, h)) return fail(p.name, rc);
    if (p.reopen) {
      layer.NdxClose(h);
      if (int rc = layer.NdxOpen(dir / p.name, h)) return fail(p.name, rc);
    }
    Model model;
    std::uint32_t next = 1;
    auto randomKey = [&] {
      std::string k;
      for (int i = 0; i < std::min(p.keyLength, 4); ++i) k.push_back(char('A' + rng() % unsigned(p.alphabet)));
      k.resize(std::size_t(p.keyLength), ' ');
      return k;
    };
    for (int s = 0; s < p.steps; ++s) {
      if (model.empty() || rng() % 3 != 0) {
        const std::string k = randomKey();
        const int rc = layer.NdxAdd(h, k, next);
        if (rc == 0) model.emplace(k, next);
        else if (!(p.unique && rc == dbase::status::DuplicateKey)) return fail("add", rc);
        ++next;
      } else {
        auto it = model.begin();
        std::advance(it, rng() % model.size());
        if (int rc = layer.NdxDelete(h, it->first, it->second)) return fail("delete", rc);
        model.erase(it);
      }
    }
    if (int rc = layer.NdxClose(h)) return fail("close", rc);
    std::vector<std::string> seeks;
    for (int i = 0; i < 200; ++i) seeks.push_back(randomKey().substr(0, 1 + rng() % unsigned(std::min(p.keyLength, 4))));
    if (int rc = describeIndex(layer, dir, p.name, p.keyLength, p.unique, model, seeks, expect)) return rc;
  }
  if (int rc = rebuildIndexes(dir, expect)) return rc;
  expect << "END\n";
  return 0;
}

// The program's open of a record file, over a scripted screen whose keys
// (none) answer every box at once.
int reshape(const std::filesystem::path& file) {
  rixtest::TestOffice office({.folder = file.parent_path()});
  records::RecordFiles& files = office.files;
  int status = 0;
  try {
    records::RecordFile data{files, file.stem().string()};
    status = data.openData() ? 0 : 1;
    std::cout << status << "\n";
    if (status == 0)
      data.forEach(1, data.count(), [](const records::RecordView& r) {
        std::cout << "ROW";
        for (int f = 1; f <= r.fieldCount(); ++f) std::cout << " " << hex(std::string(r.field(f)));
        std::cout << "\n";
        return true;
      });
  } catch (const platform::ProgramEnd&) {
    status = -1;  // a fatal code ended the run
    std::cout << status << "\n";
  }
  files.CloseAllRecordFiles();
  return status == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: records_peer write|dump|ndx|reshape PATH\n";
    return 2;
  }
  const std::string command = argv[1];
  if (command == "write") return writeAll(argv[2]);
  if (command == "ndx") return buildIndexes(argv[2]);
  if (command == "reshape") return reshape(argv[2]);
  if (command == "dump") {
    dbase::RecordLayer layer{[] { return Today; }};
    return dump(layer, argv[2], std::cout);
  }
  std::cerr << "unknown command " << command << "\n";
  return 2;
}
