/*
 * Searches one folder field for a text, going by record number rather than by name. SearchClients
 * takes the field and text from a menu and an input box, or reuses those in SearchState for a
 * repeat. It then lets scan run from the starting record to the last one and loads the folder
 * found through LoadClient.
 */
#include "clients/client_search.h"
#include "clients/folder_text.h"

#include <string>
#include <vector>

#include "clients/client_form.h"
#include "clients/folder_record.h"
#include "records/client_search.h"
#include "ui/boxes.h"
#include "ui/fields/fields.h"
#include "ui/input_box.h"
#include "ui/popup_menu.h"

namespace clients {

namespace {




// Item 1 repeats; item k >= 2 searches field k - 1: the client number, the
// two names, then the fields of form rows 4 ... 16 by their labels.
std::vector<std::string> searchItems(const ui::FormTable& form) {
  // The first string is the box's heading, so MenuChoice k stands for items[k]. The two names are
  // spelled out because form row 2 is labelled for both and row 3 has just a comma.
  std::vector<std::string> items{"", "Repeat search", form[row::RegNumber].label, "LAST NAME:", "FIRST NAME:"};
  // Row r lands at items[r + 1]: row 4 is choice 5, which SearchClients turns back into field 4.
  for (int r = 4; r <= 16; ++r) items.push_back(form[r].label);
  return items;
}

// Records from..count in record order; the number found, or 0.
int scan(const FolderEnv& env, const SearchState& search, int from) {
  ui::Toolkit& tk = env.tk;
  records::RecordFile& clients = env.files.clients;
  ui::MessageBox(tk, "Searching record      ", {.row = 10, .column = 50, .wait = -1, .save = false});
  const double found = records::SearchClientField(clients, from, clients.count(), search.field,
                                                  search.SearchText, [&tk](double n) {
                                                    tk.PutText(std::to_string(static_cast<long>(n)), 12, 69,
                                                               ui::MakeAttribute(0, 7));
                                                    tk.presentThrottled();
                                                  });
  return static_cast<int>(found);
}

}  // namespace

bool SearchClients(const FolderEnv& env, SearchState& search) {
  ui::Toolkit& tk = env.tk;
  const std::vector<std::string> items = searchItems(env.form);
  for (;;) {
    // The client on screen is noted here, since a repeat starts right after it.
    const int kept = env.client.record;
    ui::ScreenBuffer saved;
    tk.SaveScreen(saved);
    ui::PopupMenu(tk, 4, 55, items);
    tk.RestoreScreen(saved);
    const int choice = tk.MenuChoice;
    if (choice == 0) return false;
    int from = 1;
    if (choice == 1) {
      if (search.SearchText.empty()) {
        tk.ErrorTone();
        continue;
      }
      // The repeat counts from the current client, even if the user has moved since the last
      // match. With record 12 shown it starts at 13; with no client (0) it starts at 1. It does
      // not wrap round to the records before.
      from = kept + 1;
    } else {
      const int field = choice - 1;
      const records::FieldSpec* spec = env.files.clients.spec(field);
      const int width = spec ? spec->shown : 0;
      tk.ShowStatusLine("Type letters/numbers to search for...then ENTER");
      const std::string answer = upperCase(trimRight(ui::InputBox(tk, "Search for?", 12, 50, 1, width, "", "", true).text));
      // An empty answer returns to the menu before SearchState is touched, so the earlier search
      // can still be repeated.
      if (answer.empty()) continue;
      search.SearchText = answer;
      search.field = field;
    }
    tk.SaveScreen(saved);
    const int found = scan(env, search, from);
    if (found != 0) {
      tk.RestoreScreen(saved);
      env.client.record = found;
      return LoadClient(env);
    }
    env.client.record = kept;
    tk.Bell();
    ui::MessageBox(tk, "   No more matches!   ", {.row = 16, .column = 50, .wait = 2, .save = false});
    tk.RestoreScreen(saved);
    return false;
  }
}

}  // namespace clients
