// Our side of the client folder interop tests: `clients_peer DIR` makes a
// client file in DIR by typing folders into the folder screens (new
// folders with code page letters and dates, a rename, equal names, a
// blanked folder) and writes DIR/CLIENTS.TXT with what was typed:
//   REC hex-of-field ... (35 fields, "-" for blank)   in record order
//   KEY hex-of-key recno                               in index order
// The peers compare CLIENTS.DBF and CLIENTS.NDX with it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "clients/client_form.h"
#include "clients/folder_screen.h"
#include "records/schemas.h"
#include "support/test_office.h"

#include "peer_hex.h"

namespace {

namespace keys = platform::keys;
using Folder = std::map<std::string, std::string>;  // field name -> stored value

using rixtest::hex;
using rixtest::padded;

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The folder screens in the office DIR, on 12/22/26; DIR is kept for the peers.
struct ClientsPeer : rixtest::TestOffice {
  explicit ClientsPeer(const std::filesystem::path& folder)
      : TestOffice({.today = {2026, 12, 22},
                    .time = {10, 0, 0, 0},
                    .whenEmpty = platform::ScriptedTerminal::WhenEmpty::Fail,
                    .folder = folder}) {}
  int typeFolders();
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: clients_peer DIR\n";
    return 2;
  }
  return ClientsPeer(argv[1]).typeFolders();
}

int ClientsPeer::typeFolders() {
  tk.HelpFileBase.clear();
  clients::SearchState search;
  const clients::FolderEnv env{tk, files, form, run, client};
  if (!files.OpenClientFiles()) return 1;
  clients::SetUpClientForm(form, config);

  // New folders, typed from the client number on: Tab goes to the last
  // name, Enter to the next field.
  auto type = [&](std::string_view text) { term.type(text); };
  auto enter = [&](int n = 1) {
    for (int i = 0; i < n; ++i) term.press(keys::Enter);
  };
  std::vector<Folder> expected;

  type("A-1");
  enter();
  type("M\x81ller");                          // Müller
  enter();
  type("J\x94rg");                            // Jörg
  enter();
  type("Hauptstra\xE1" "e 5");                // Hauptstraße 5
  enter();
  type("Z\x81rich");
  enter();
  type("ZH");
  enter();
  type("8001");
  enter();
  type("   5551212");
  enter(2);                                    // past the work phone
  type("\x8E" "rzte");                        // Ärzte, the referral
  enter(3);                                    // past last and next appointment
  type("032194");                              // key date
  enter();
  type("010150");                              // birth date: 1950, not 2050
  enter();
  type("\x9C 12 \xE6g");                       // £ 12 µg
  term.press(keys::F10);
  expected.push_back({{"REG_NUMBER", "A-1"}, {"LASTNAME", "M\x81ller"}, {"FIRSTNAME", "J\x94rg"},
                      {"ADDRESS", "Hauptstra\xE1" "e 5"}, {"CITY", "Z\x81rich"}, {"STATE", "ZH"}, {"ZIP", "8001"},
                      {"H_PHONE", "(   )555-1212"}, {"REFERRAL", "\x8E" "rzte"}, {"KEY_DATE", "19940321"},
                      {"BIRTH_DATE", "19500101"}, {"CLASSIF_1", "\x9C 12 \xE6g"}});
  for (const auto& [last, first] : {std::pair{"Brown", "Bo"}, {"Smith", "John"}, {"Smith", "Johnathan"},
                                    {"Zeta", ""}, {"brown", "amy"}}) {
    term.press(keys::Tab);
    type(last);
    enter();
    type(first);
    term.press(keys::F10);
    expected.push_back({{"LASTNAME", last}, {"FIRSTNAME", first}});
  }
  term.press(keys::Esc);
  if (clients::NewFolders(env) != 6) return 1;

  // Brown becomes Adams; the Correspondence and Note pages get dates and text.
  client.record = 2;
  term.press({keys::Enter, keys::Down});
  type("Adams");
  term.press({keys::F10, keys::Right, keys::Enter});
  type("010226");
  enter();
  type("011526");
  term.press({keys::F10, keys::Right, keys::Enter});
  type("Allergic to penicillin; \xAE" "call first\xAF");
  term.press({keys::F10, keys::Esc});
  clients::ViewEditFolders(env, search);
  expected[1]["LASTNAME"] = "Adams";
  expected[1]["C1_SENT"] = "20260102";
  expected[1]["C1_RCVD"] = "20260115";
  expected[1]["NOTES_1"] = "Allergic to penicillin; \xAE" "call first\xAF";

  // Zeta is blanked.
  client.record = 5;
  term.press({keys::Enter, keys::F6});
  type("y");
  term.press(keys::Esc);
  clients::ViewEditFolders(env, search);
  expected[4].clear();
  files.CloseAllRecordFiles();

  std::ofstream out(dir / "CLIENTS.TXT", std::ios::binary);
  std::vector<std::pair<std::string, int>> keyOrder;
  for (std::size_t n = 0; n < expected.size(); ++n) {
    out << "REC";
    for (const records::SchemaField& f : records::SchemaOf('L')) {
      auto it = expected[n].find(f.name);
      out << " " << hex(it == expected[n].end() ? "" : it->second);
    }
    out << "\n";
    const std::string last = expected[n].count("LASTNAME") ? expected[n]["LASTNAME"] : "";
    const std::string first = expected[n].count("FIRSTNAME") ? expected[n]["FIRSTNAME"] : "";
    keyOrder.emplace_back(upper(padded(last, 20) + padded(first, 4).substr(0, 4)), static_cast<int>(n + 1));
  }
  std::sort(keyOrder.begin(), keyOrder.end());
  for (const auto& [key, rec] : keyOrder) out << "KEY " << hex(key) << " " << rec << "\n";
  return out ? 0 : 1;
}
