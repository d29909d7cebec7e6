/*
 * Runs the client folder screens and the menu entries that lead to them. ViewEditFolders is a key
 * loop over one current client: each key changes the page, the client or the contents, and the
 * next pass redraws from the shared form. NewFolders uses the same form for a series of blank
 * folders. Reading and writing go through LoadClient, MoveClient and SaveClient, so the form,
 * CurrentClient and the index have to agree whenever control returns to a loop here.
 */
#include "clients/folder_screen.h"
#include "clients/folder_text.h"

#include <string>

#include "clients/client_form.h"
#include "clients/client_listing.h"
#include "clients/client_picker.h"
#include "clients/folder_record.h"
#include "records/reindex.h"
#include "ui/boxes.h"
#include "ui/forms/form_editor.h"
#include "ui/popup_menu.h"

namespace clients {

namespace {

namespace keys = ui::keys;

constexpr int LabelColour = 11;
const std::string BrowseStatus =
    "\x1B\x1A=select  Enter=begin edit  PgUp,PgDn,F4=chg client  F5=search  Esc=exit";
const std::string EditStatus = "\x18,\x19=change fields   ENTER=accept   F6=delete   F10=save   Esc=exit";
// F6 is left out because NewFolders does not act on it; the form simply opens again.
const std::string NewStatus = "\x18,\x19=change fields   ENTER=accept   F10=save   Esc=exit";


// Each label is 16 characters wide, so the tabs start at columns 1, 17 and 33. The edge marks at
// 1, 16, 32 and 48 go on afterwards, over the blanks at the ends of the labels; drawn first, they
// would be overwritten.
void drawTabs(ui::Toolkit& tk, int page) {
  for (int p = 0; p < 3; ++p) {
    const bool current = p == page;
    tk.PutText(FolderPages[static_cast<std::size_t>(p)].tab, 2, 1 + 16 * p,
               current ? ui::MakeAttribute(7, 0) : ui::MakeAttribute(0, 7));
  }
  const std::uint8_t frame = ui::MakeAttribute(15, tk.NormalColours.background);
  tk.PutText("\xDE", 2, 1, frame);
  for (int c : {16, 32, 48}) tk.PutText("\xDD", 2, c, frame);
}

// Row 2 is blanked over its full width because the tabs reach no further than column 48.
void drawFrame(ui::Toolkit& tk, std::string_view title) {
  tk.DrawScreenFrame(std::string("RIX / FOLDER / ") + std::string(title));
  tk.PutText(std::string(80, ' '), 2, 1, tk.normalAttribute());
  drawTabs(tk, 0);
}

void drawFolder(const FolderEnv& env, int page) {
  ui::Toolkit& tk = env.tk;
  const std::uint8_t normal = tk.normalAttribute();
  drawTabs(tk, page);
  tk.PutText("Client: ", 1, 42, normal);
  // Out to the last column, so nothing of a longer name shown before stays.
  std::string name = trimRight(env.form[row::FirstName].value) + " " + env.form[row::LastName].value;
  name.resize(31, ' ');
  tk.PutText(name, 1, 50, normal);
  for (int r = 4; r <= 23; ++r) tk.PutText(std::string(78, ' '), r, 2, normal);
  // These headings are not form rows. RECEIVED starts at 15 + 5 + 30 + 4 + 8 = 62, the column of
  // the second date in each pair; the dates begin at row 8, below the rule.
  if (page == 1) {
    tk.PutText("TITLE" + std::string(30, ' ') + "SENT" + std::string(8, ' ') + "RECEIVED", 5, 15, normal);
    tk.PutText(std::string(63, '\xCD'), 6, 8, normal);
  }
  const FolderPage& p = FolderPages[static_cast<std::size_t>(page)];
  ui::ShowFormFields(tk, env.form, p.first, p.last, LabelColour);
  tk.ShowStatusLine(BrowseStatus);
}

// F4: another client; Esc keeps the one shown, in its place in name order.
void changeClient(const FolderEnv& env) {
  // The whole CurrentClient is copied, including the loaded record. Setting the record to 0 then
  // makes the picker open with an empty name.
  const CurrentClient kept = env.client;
  env.client.record = 0;
  if (FindClientPicker(env, 0, 0)) return;
  const bool gaveUp = env.tk.LastKey == keys::Esc;
  // The reload below also refills the form. If the user went on to New Folder and saved nothing,
  // the form was cleared there, and with record 0 NewFolders had no client to load back.
  env.client = kept;
  // The box moved the index; a PgDn goes on from the folder shown.
  if (!gaveUp || kept.record != 0) LoadClient(env);
  env.tk.LastKey = keys::None;
}

// Enter: edit the page shown, then save, blank or restore the folder.
void editPage(const FolderEnv& env, int page) {
  ui::Toolkit& tk = env.tk;
  const FolderPage& p = FolderPages[static_cast<std::size_t>(page)];
  tk.ShowStatusLine(EditStatus);
  bool changed = false;
  ui::EditForm(tk, env.form, p.first, p.last, changed, true, 0);
  // The key is noted before a question box can change LastKey.
  const ui::Key key = tk.LastKey;
  bool save = key == keys::F10;
  bool blanking = false;
  if (key == keys::Esc && changed) {
    tk.ErrorTone();
    ui::AskYesNo(tk, 18, 60, "Lose changes?", true, true);
    // Only a plain Yes drops what was typed.
    if (tk.MenuChoice == 2) LoadClient(env);
    else save = true;
  } else if (key == keys::F6) {
    ui::AskYesNo(tk, 18, 50, "Delete this folder?", true, true);
    if (tk.MenuChoice == 2) {
      // Deleting means overwriting: all 35 rows are blanked, not just the page shown, and saved to
      // the same record number. The blanking flag gets the nameless form past SaveClient, and the
      // listing skips such a folder.
      ui::ClearFormValues(env.form, 1, ClientFieldCount);
      blanking = save = true;
    }
  }
  if (save) {
    SaveClient(env, SaveMode::Edit, blanking);
    tk.FieldChanged = false;
  }
  tk.LastKey = keys::None;
}

}  // namespace

void ViewEditFolders(const FolderEnv& env, SearchState& search) {
  ui::Toolkit& tk = env.tk;
  drawFrame(tk, "VIEW-EDIT");
  // A client chosen earlier is shown at once; otherwise one must be picked first. The screen is
  // left if neither gives a folder.
  if (env.client.record != 0) {
    if (!LoadClient(env)) return;
  } else if (!FindClientPicker(env, 0, 0) || env.client.record == 0) {
    return;
  }
  int page = 0;
  bool redraw = true;
  for (;;) {
    if (redraw) drawFolder(env, page);
    // Set again on every pass, so just an unknown key skips the redraw.
    redraw = true;
    const ui::Key key = tk.ReadKey();
    // Adding 2 steps back without going negative: from page 0, (0 + 2) % 3 gives page 2.
    if (key == keys::Right) page = (page + 1) % 3;
    else if (key == keys::Left) page = (page + 2) % 3;
    else if (key == keys::F4) changeClient(env);
    else if (key == keys::F5) SearchClients(env, search);
    else if (key == keys::PgUp) MoveClient(env, records::Move::Previous);
    else if (key == keys::PgDn) MoveClient(env, records::Move::Next);
    else if (key == keys::Home) MoveClient(env, records::Move::First);
    else if (key == keys::End) MoveClient(env, records::Move::Last);
    else if (key == keys::Enter) editPage(env, page);
    else if (key == keys::Esc) return;
    else {
      tk.ErrorTone();
      redraw = false;
    }
  }
}

int NewFolders(const FolderEnv& env) {
  ui::Toolkit& tk = env.tk;
  drawFrame(tk, "NEW RECORD");
  int added = 0;
  for (bool more = true; more;) {
    if (env.files.clients.count() >= env.run.maxClients) {
      ui::ErrorBox(tk, "Maximum Folders created");
      break;
    }
    // Only rows 1 to 16 are shown here, but all are cleared. Otherwise the last client's
    // correspondence dates and notes would be saved unseen into the new folder.
    ui::ClearFormValues(env.form, 1, ClientFieldCount);
    ui::ShowFormFields(tk, env.form, 1, 16, LabelColour);
    tk.ShowStatusLine(NewStatus);
    // Typing counts until the folder is saved, over every pass of the form.
    bool typed = false;
    // Stays on one folder until it is saved or dropped. A refused save, such as one without a last
    // name, comes round again with the typed values still on the form.
    for (;;) {
      bool changed = false;
      ui::EditForm(tk, env.form, 1, 16, changed, true, 0);
      typed = typed || changed;
      bool save = tk.LastKey == keys::F10;
      if (tk.LastKey == keys::Esc) {
        if (!typed) {
          more = false;
          break;
        }
        tk.ErrorTone();
        ui::AskYesNo(tk, 18, 60, "Lose entries?", true, true);
        if (tk.MenuChoice == 2) {
          more = false;
          break;
        }
        // Declining to lose the entries acts like F10, and a successful save is followed by
        // another blank form.
        save = true;
      }
      if (!save) continue;
      const bool written = SaveClient(env, SaveMode::New);
      tk.FieldChanged = false;
      if (written) {
        ++added;
        break;
      }
    }
  }
  records::RecordFiles& files = env.files;
  // The record number is held over the close and reopen, then loaded again to replace what the
  // entry form left behind. It is the last folder added or, if none was, the client current
  // before.
  const int current = env.client.record;
  files.CloseClientFiles();
  const bool open = files.OpenClientFiles();
  env.client.record = current;
  if (open && env.client.record != 0) LoadClient(env);
  return added;
}

void ReindexClients(const FolderEnv& env) {
  records::RecordFiles& files = env.files;
  // The index is rebuilt only once the client files have closed.
  if (!files.CloseClientFiles()) return;
  // A re-index the disk refused has left the index as it was: the folders
  // open on it again rather than stay closed, which the screens would take
  // for an office without clients.
  records::ReindexByCommand(files, "CLIENTS");
  files.OpenClientFiles();
}

// An entry outside 1 to 4 does nothing.
void FolderCommand(const FolderMenuEnv& env, int entry) {
  switch (entry) {
    case 1: ViewEditFolders(env.folder, env.search); break;
    case 2: NewFolders(env.folder); break;
    case 3: ReindexClients(env.folder); break;
    case 4: ClientListing({env.folder.tk, env.folder.files, env.folder.run, env.printer}); break;
  }
}

}  // namespace clients
