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

namespace status = dbase::status;
namespace keys = ui::keys;



// The three lines of the box for the record in RecordBuffer.
std::vector<std::string> pickerLines(records::RecordFiles& files) {
  std::string number, last, first, birth;
  files.DbGetField(files.clientFile, row::RegNumber, files.RecordBuffer, number);
  files.DbGetField(files.clientFile, row::LastName, files.RecordBuffer, last);
  files.DbGetField(files.clientFile, row::FirstName, files.RecordBuffer, first);
  files.DbGetField(files.clientFile, row::BirthDate, files.RecordBuffer, birth);
  const std::string name = (trimRight(first) + " " + trimRight(last)).substr(0, 15);
  return {"", name, "ID# " + number, "Birth: " + ui::DbfDateToText(birth)};
}

enum class Shown { Picked, GaveUp, Failed };

// The found client in its box until Enter or Esc; moves show the client
// reached.
Shown showFound(const FolderEnv& env, int row, int column, const ui::ScreenBuffer& under, double record) {
  ui::Toolkit& tk = env.tk;
  records::RecordFiles& files = env.files;
  for (;;) {
    files.CurrentFileName = files.dataFileName("CLIENTS");
    if (files.DbRead(files.clientFile, record, files.RecordBuffer) != status::Ok) {
      files.ShowRecordFileError();
      return Shown::Failed;
    }
    tk.RestoreScreen(under);
    ui::ListBox(tk, pickerLines(files), {.row = row, .column = column, .wait = -1, .save = false});
    tk.ShowStatusLine("ENTER=accept   PgUp,PgDn,Home,End=change client   Esc=exit");
    for (;;) {
      const ui::Key key = tk.ReadKey();
      if (key == keys::Enter) {
        env.client.record = static_cast<int>(record);
        LoadClient(env);
        return Shown::Picked;
      }
      if (key == keys::Esc) return Shown::GaveUp;
      int move = 0;
      if (key == keys::PgUp || key == keys::Up) move = -1;
      else if (key == keys::PgDn || key == keys::Down) move = 1;
      else if (key == keys::Home) move = -2;
      else if (key == keys::End) move = 2;
      if (move == 0) {
        tk.ErrorTone();
        continue;
      }
      std::string key_text;
      double reached = record;
      files.CurrentFileName = files.indexFileName("CLIENTS");
      const int rc = files.NdxMove(files.clientIndex, key_text, reached, move);
      if (rc == status::EndOfIndex) {  // the client shown stays, and the next move starts from it
        PlaceIndexOnFolder(env, static_cast<int>(record), files.RecordBuffer);
        continue;
      }
      if (rc != status::Ok) {
        files.ShowRecordFileError();
        return Shown::Failed;
      }
      record = reached;
      break;
    }
  }
}

}  // namespace

bool FindClientPicker(const FolderEnv& env, int row, int column) {
  ui::Toolkit& tk = env.tk;
  records::RecordFiles& files = env.files;
  if (files.clientCount <= 0) {
    tk.Bell();
    ui::MessageBox(tk, "No clients!", {.wait = 2});
    return false;
  }
  std::string text;
  if (env.client.record != 0) {
    files.CurrentFileName = files.dataFileName("CLIENTS");
    if (files.DbRead(files.clientFile, env.client.record, files.RecordBuffer) == status::Ok)
      files.DbGetField(files.clientFile, row::LastName, files.RecordBuffer, text);
    files.RecordFileStatus = status::Ok;
    text = trimRight(text);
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
    double record = 0;
    files.CurrentFileName = files.indexFileName("CLIENTS");
    const int rc = files.NdxMove(files.clientIndex, sought, record, 0);
    if (rc == status::KeyNotFound) {
      tk.Bell();
      ui::AskYesNo(tk, 18, 14, " No folder for Client - make one? ", false, true);
      if (tk.MenuChoice == 1) picked = NewFolders(env) > 0;
      tk.LastKey = keys::None;
      break;
    }
    if (rc != status::Ok) {
      files.ShowRecordFileError();
      continue;
    }
    const Shown shown = showFound(env, row, column, saved, record);
    if (shown == Shown::Failed) continue;
    picked = shown == Shown::Picked;
    if (picked) tk.LastKey = keys::None;
    break;
  }
  tk.RestoreScreen(saved);
  return picked;
}

}  // namespace clients
