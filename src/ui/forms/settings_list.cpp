// The paged editor of a settings file of one value per line.
#include "ui/forms/settings_list.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "platform/ascii_text.h"
#include "platform/files.h"
#include "platform/text_lines.h"
#include "ui/boxes.h"
#include "ui/forms/form_editor.h"

namespace ui {
namespace {

constexpr int PageRows = 21;

}  // namespace

bool EditSettingsList(Toolkit& tk, FormTable& form, const std::string& fileName, int count,
                      const SettingsListHooks& hooks) {
  // Rows past the table's end would make the row access throw, so the count is cut to its size
  // first.
  count = std::min(count, form.size());
  if (count < 1) return false;

  ClearFormValues(form, 1, count);
  const std::vector<std::string> lines = platform::splitTextLines(platform::readWholeFileOrThrow(fileName));
  // Lines past the last row are ignored, and rows past the last line keep the blanks set above.
  for (int r = 1; r <= count && r <= static_cast<int>(lines.size()); ++r)
    form[r].value = lines[static_cast<std::size_t>(r - 1)];
  if (hooks.afterRead) hooks.afterRead(form);

  std::string status = count > PageRows ? "PgUp,PgDn=more  " : "";
  status += "\x18,\x19=select  ENTER=accept  F10=save  Esc=quit";

  int first = 1;
  int last = std::min(count, PageRows);
  for (;;) {
    tk.ClearFromRow(2);
    ShowFormFields(tk, form, first, last, 11);
    tk.ShowStatusLine(status, 25);
    bool changed = false;
    // The leave flag is set so that the paging keys, F10 and Esc come back here through LastKey. A
    // page without fields comes back as Esc.
    EditForm(tk, form, first, last, changed, true, 0);
    const Key key = tk.LastKey;
    if (key == keys::PgDn) {
      if (last == count) {
        tk.ErrorTone();
      } else {
        // With 50 rows the pages are 1-21, 22-42 and 43-50; PgUp from the last one returns to
        // 22-42.
        first = last + 1;
        last = std::min(last + PageRows, count);
      }
    } else if (key == keys::PgUp) {
      if (first == 1) {
        tk.ErrorTone();
      } else {
        first = std::max(first - PageRows, 1);
        last = std::min(first + PageRows - 1, count);
      }
    } else if (key == keys::Esc) {
      return false;
    } else if (key == keys::F10) {
      if (hooks.beforeSave) {
        hooks.beforeSave(form);
        // Shows the values the hook may have altered, with the labels in the same colour as
        // before.
        ShowFormFields(tk, form, first, last, 99);
      }
      MessageBox(tk, "Saving..", {.wait = -1, .save = false});
      // The lines are a copy, so what beforeWrite changes never reaches the form, and a failed
      // save can be repeated from the values as typed.
      std::vector<std::string> out;
      for (int r = 1; r <= count; ++r) {
        out.push_back(platform::trimRight(form[r].value));
      }
      if (hooks.beforeWrite) hooks.beforeWrite(out);
      // The result is checked rather than thrown, which lets editing go on after a failure.
      const platform::FileResult written = platform::writeFileAtomically(fileName, platform::joinDosLines(out));
      if (written.ok()) return true;
      // The old file stays; the typed values stay in the form, so the save
      // can be tried again once the disk has room or the file may be written.
      const int number = platform::basicErrorFromErrno(written.error);
      const std::string name = std::filesystem::path(fileName).filename().string();
      ErrorBox(tk, "Error " + std::to_string(number) + " - " + name +
                   (number == platform::basicerror::PermissionDenied ? " cannot be written" : " not saved"));
    } else {
      // The remaining form-ending keys, F1 to F9, do nothing here; the page is drawn again and
      // editing restarts at its first row.
      tk.Bell();
    }
  }
}

}  // namespace ui
