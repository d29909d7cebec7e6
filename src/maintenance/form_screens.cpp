/*
 * Runs two loops over the form described by s.file: one offers blank forms for new records, the
 * other browses records and edits the one shown. Both load the form first, since its row count
 * comes from that, and EditForm then changes form rows only; SaveMaintRecord carries them to the
 * file. View-edit keeps its place in CurrentMaintRecord, which the move and find functions update
 * together with the form values.
 */
#include "maintenance/form_screens.h"

#include "ui/boxes.h"
#include "ui/forms/form_editor.h"
#include "ui/popup_menu.h"

namespace maintenance {
namespace {

namespace keys = ui::keys;

constexpr int LabelColour = 11;

void showNote(MaintSession& s) {
  if (!s.file.noteLine.empty()) s.tk().PutText(s.file.noteLine, 23, 26, s.tk().normalAttribute());
}

// After a form left with typed values by a key other than F10: "No" (the
// first choice, and Esc) keeps them as F10 does; true for "Yes".
bool loseTyped(ui::Toolkit& tk, std::string_view question) {
  tk.ErrorTone();
  ui::AskYesNo(tk, 18, 60, question, true, true);
  return tk.MenuChoice == 2;
}

}  // namespace

void NewFormRecords(MaintSession& s) {
  ui::Toolkit& tk = s.tk();
  records::RecordFiles& files = s.files();
  ui::FormTable& form = s.form();
  tk.DrawScreenFrame("MAINTENANCE / NEW RECORD / " + s.fileName);
  LoadMaintForm(s);
  const int rows = form.size();
  for (;;) {
    // Tested before each form, because SaveMaintRecord raises providerCount for every new
    // provider. With a limit of 5, the fifth save is followed by this message.
    if (s.file.limited && files.providerCount >= s.env.run.maxProviders) {
      ui::ErrorBox(tk, "No more Providers can be created", {.wait = 4});
      return;
    }
    tk.ShowStatusLine("F1=help  \x18,\x19=chg fields  '='=dupls  ENTER=accept  F10=save  Esc=exit");
    ui::ClearFormValues(form, 1, rows);
    ui::ShowFormFields(tk, form, 1, rows, LabelColour);
    showNote(s);
    bool changed = false;
    ui::EditForm(tk, form, 1, rows, changed, true, 1);
    ui::Key key = tk.LastKey;
    // Turns any other key after typing into one of two: Esc when the entries are given up, F10
    // when they are kept. With nothing typed the key stands, so Esc leaves and keys other than F10
    // start a fresh form.
    if (key != keys::F10 && changed) key = loseTyped(tk, "Lose entries?") ? keys::Esc : keys::F10;
    if (key == keys::F10) {
      // Comes before the test for changes, so F10 on an untouched provider form also gets the
      // message. For services an untouched form is simply not saved.
      if (s.file.scheduleChecked && ScheduleOneTimesGiven(form) < 2)
        ui::ErrorBox(tk, "Must enter Start and End times", {.wait = 4});
      else if (changed)
        SaveMaintRecord(s, true);
    } else if (key == keys::Esc) {
      return;
    }
  }
}

void ViewEditFormRecords(MaintSession& s) {
  ui::Toolkit& tk = s.tk();
  ui::FormTable& form = s.form();
  tk.DrawScreenFrame("MAINTENANCE / VIEW-EDIT / " + s.fileName);
  if (s.recordCount < 1) {
    ui::ErrorBox(tk, "No records to edit", {.wait = 2});
    return;
  }
  const records::Step first = s.pair.move(records::Move::First);
  // The record count can be above zero while the index has no entry to start from; that case is
  // told to the user here.
  if (first.outcome == records::Outcome::End) s.pair.showEnd();
  if (!first) return;
  s.CurrentMaintRecord = first.record.number();
  LoadMaintForm(s);
  const int rows = form.size();
  // ShowMaintRecord fills rows only as far as the record has fields, so the rest must be blank
  // beforehand.
  ui::ClearFormValues(form, 1, rows);
  if (!ShowMaintRecord(s)) return;
  showNote(s);
  for (;;) {
    // Moving and finding change the form's values without drawing them; this redraw makes them
    // visible.
    ui::ShowFormFields(tk, form, 1, rows, LabelColour);
    tk.ShowStatusLine("F1=help  ENTER=edit  F4,PgUp,PgDn=change record  Esc=exit");
    const ui::Key pressed = tk.ReadKey();
    if (pressed == keys::PgUp) {
      MoveMaintRecord(s, records::Move::Previous);
    } else if (pressed == keys::PgDn) {
      MoveMaintRecord(s, records::Move::Next);
    } else if (pressed == keys::Home) {
      MoveMaintRecord(s, records::Move::First);
    } else if (pressed == keys::End) {
      MoveMaintRecord(s, records::Move::Last);
    } else if (pressed == keys::F4) {
      FindMaintRecord(s);
    } else if (pressed == keys::Enter) {
      tk.ShowStatusLine("EDITING: F1=help  \x18,\x19=chg fields  '='=dupls  ENTER=accept  F10=save  Esc=exit");
      bool changed = false;
      // Services start at row 2, which leaves their code out of reach; providers start at row 1,
      // so their code can change.
      ui::EditForm(tk, form, s.file.firstEditRow, rows, changed, true, s.file.firstEditRow);
      bool save = tk.LastKey == keys::F10;
      if (!save && changed) {
        // Reading the record again puts the stored values back over the typed ones.
        if (loseTyped(tk, "Lose Changes?"))
          ShowMaintRecord(s);
        else
          save = true;
      }
      if (save) SaveMaintRecord(s, false);
    } else if (pressed == keys::Esc) {
      return;
    } else {
      tk.ErrorTone();
    }
  }
}

}  // namespace maintenance
