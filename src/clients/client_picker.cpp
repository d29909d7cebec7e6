/*
 * Turns the first letters of a last name into the current client. FindClientPicker looks the
 * letters up in the client file and hands the folder found to showFound, where the user walks the
 * name order until Enter or Esc. Enter sets env.client.record and calls LoadClient, so the form
 * and CurrentClient follow the choice. Letters that match no folder can lead to NewFolders
 * instead.
 */
#include "clients/client_picker.h"
#include "clients/folder_text.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "clients/client_form.h"
#include "clients/folder_record.h"
#include "clients/folder_screen.h"
#include "ui/boxes.h"
#include "ui/fields/fields.h"
#include "ui/help_scope.h"
#include "ui/input_box.h"
#include "ui/popup_menu.h"

namespace clients {

namespace {

namespace keys = ui::keys;

std::vector<std::string> pickerLines(const records::Record& folder) {
  // First and last name share 15 characters, so a long pair loses its end: "CHRISTOPHER ANDERSON"
  // shows as "CHRISTOPHER AND".
  const std::string name = (trimRight(folder.field(row::FirstName)) + " " + trimRight(folder.field(row::LastName))).substr(0, 15);
  return {"", name, "ID# " + folder.field(row::RegNumber), "Birth: " + ui::DbfDateToText(folder.field(row::BirthDate))};
}

enum class Shown { Picked, GaveUp, Failed };

// The found client in its box until Enter or Esc; moves show the client
// reached.
Shown showFound(const FolderEnv& env, int row, int column, const ui::ScreenBuffer& under, records::Record folder) {
  ui::Toolkit& tk = env.tk;
  records::RecordFile& clients = env.files.clients;
  for (;;) {
    // The box is drawn without saving what it covers, so the screen from before the name box goes
    // back first on each pass.
    tk.RestoreScreen(under);
    ui::ListBox(tk, pickerLines(folder), {.row = row, .column = column, .wait = -1, .save = false});
    tk.ShowStatusLine("ENTER=accept   PgUp,PgDn,Home,End=change client   Esc=exit");
    for (;;) {
      const ui::Key key = tk.ReadKey();
      if (key == keys::Enter) {
        env.client.record = static_cast<int>(folder.number());
        LoadClient(env);
        return Shown::Picked;
      }
      if (key == keys::Esc) return Shown::GaveUp;
      records::Move move{};
      if (key == keys::PgUp || key == keys::Up) move = records::Move::Previous;
      else if (key == keys::PgDn || key == keys::Down) move = records::Move::Next;
      else if (key == keys::Home) move = records::Move::First;
      else if (key == keys::End) move = records::Move::Last;
      else {
        tk.ErrorTone();
        continue;
      }
      // The move starts from the index position, not from the folder in hand, so the two must stay
      // in step. The outer loop redraws after a successful move; at either end the inner loop just
      // waits for another key.
      records::Step step = clients.move(move);
      if (step.outcome == records::Outcome::End) {  // the client shown stays, and the next move starts from it
        PlaceIndexOnFolder(env, folder.view());
        continue;
      }
      if (!step) return Shown::Failed;
      folder = std::move(step.record);
      break;
    }
  }
}

}  // namespace

bool FindClientPicker(const FolderEnv& env, int row, int column) {
  ui::Toolkit& tk = env.tk;
  records::RecordFile& clients = env.files.clients;
  if (clients.count() <= 0) {
    tk.Bell();
    ui::MessageBox(tk, "No clients!", {.wait = 2});
    return false;
  }
  std::string text;
  // A starting client that can't be read leaves the offered text empty, and the box still opens.
  if (env.client.record != 0) {
    if (const records::Step current = clients.read(env.client.record))
      text = trimRight(current.record.field(row::LastName));
  }

  ui::ScreenBuffer saved;
  tk.SaveScreen(saved);
  ui::HelpScope help(tk, "FINDCLIENT", "FIND CLIENT");
  bool picked = false;
  for (;;) {
    tk.ShowStatusLine("1-20 letters of client's last name..then ENTER   Esc=exit");
    text = ui::InputBox(tk, " Client Name ", row, column, 0, 20, "", text, true);
    if (tk.LastKey == keys::Esc) break;
    std::string sought = upperCase(trimRight(text));
    const records::Step found = clients.find(sought);
    if (found.outcome == records::Outcome::Missing) {
      tk.Bell();
      ui::AskYesNo(tk, 18, 14, " No folder for Client - make one? ", false, true);
      // NewFolders returns how many folders it added, so one saved folder counts as a pick. Choice
      // 1 goes ahead here, while the folder screen's questions, which pass true where this one
      // passes false, act on choice 2.
      if (tk.MenuChoice == 1) picked = NewFolders(env) > 0;
      tk.LastKey = keys::None;
      break;
    }
    // A lookup that failed for another reason than a missing name asks again, with the typed text
    // still offered.
    if (!found) continue;
    const Shown shown = showFound(env, row, column, saved, found.record);
    if (shown == Shown::Failed) continue;
    picked = shown == Shown::Picked;
    if (picked) tk.LastKey = keys::None;
    break;
  }
  tk.RestoreScreen(saved);
  return picked;
}

}  // namespace clients
