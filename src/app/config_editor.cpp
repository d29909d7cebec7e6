/*
 * Describes the settings as a table of form lines and runs them through the shared settings list
 * editor. Three hooks adapt that editor: one hides the password after the file is read, one brings
 * the appointment limit into range before saving, and one turns the password field into its stored
 * form before the lines are written. The hooks share the password as read, so the first must run
 * before the last. Only a successful save reloads the settings.
 */
#include "app/config_editor.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "settings/config_file.h"
#include "settings/password.h"
#include "ui/forms/settings_list.h"

namespace app {
namespace {

// These two are 1-based setting numbers and must match the numbers in SettingsForm, since the
// hooks find their fields by them.
constexpr int MaxApptsLine = 18;
constexpr int PasswordLine = 22;
constexpr std::string_view PasswordShown = "******";

// Setting i sits on row (i - 1) mod 21 + 3: 21 to a page.
constexpr int rowOf(int line) { return (line - 1) % 21 + 3; }
constexpr int ValueColumn = 39;
constexpr int width(std::size_t w) { return static_cast<int>(w); }

// Setting 21 lands on row 23, and setting 22 starts again on row 3 of the second page.
constexpr ui::FormLayoutLine line(int n, std::string_view label, int minLength, int maxLength,
                                  std::string_view type, std::string_view allowed = {}) {
  return ui::FormLayoutLine{rowOf(n), 1, label, minLength, maxLength, type, allowed, ValueColumn};
}

// The order here is the line order of the file: the editor is given ConfigLineCount lines, and the
// password hook counts on setting n being lines[n - 1]. Moving an entry changes which setting a
// line of an existing file fills.
constexpr std::array<ui::FormLayoutLine, settings::ConfigLineCount> SettingsForm{{
    line(1, "Display type (A,B,C,M,S):", 1, 1, "C*", "ABCMS"),
    line(2, "Backup drive (A:,B:)", 0, 2, "C", "AB:"),
    line(3, "Minimum time increment(minutes):", 1, 2, "N"),
    line(4, "Normal start time (HH:MMa):", 6, 6, "T"),
    line(5, "Provider title:", 1, width(settings::ProviderTitleWidth), "C"),
    line(6, "Correspondence title #1:", 0, width(settings::CorrTitleWidth), "C"),
    line(7, "Correspondence title #2:", 0, width(settings::CorrTitleWidth), "C"),
    line(8, "Correspondence title #3:", 0, width(settings::CorrTitleWidth), "C"),
    line(9, "Correspondence title #4:", 0, width(settings::CorrTitleWidth), "C"),
    line(10, "Correspondence title #5:", 0, width(settings::CorrTitleWidth), "C"),
    line(11, "Correspondence title #6:", 0, width(settings::CorrTitleWidth), "C"),
    line(12, "Correspondence title #7:", 0, width(settings::CorrTitleWidth), "C"),
    line(13, "Correspondence title #8:", 0, width(settings::CorrTitleWidth), "C"),
    line(14, "Appt slip message - Line #1:", 0, width(settings::SlipMessageWidth), "C"),
    line(15, "Appt slip message - Line #2:", 0, width(settings::SlipMessageWidth), "C"),
    line(16, "Appt slip return  Row,Col:", 0, 5, "C", "0123456789,"),
    line(17, "Appt slip address Row,Col:", 0, 5, "C", "0123456789,"),
    line(18, "Max appts (2800 limit):", 1, 4, "N"),
    line(19, "Export file type (A/D):", 0, 1, "C", "AD"),
    line(20, "Blank lines on provider sched(1-3):", 0, 1, "C", " 123"),
    line(21, "Note lines on  provider sched(1-3A):", 0, 2, "C", " 123A"),
    line(22, "Password:", 0, 6, "C"),
    line(23, "Office name    :", 0, width(settings::OfficeLineWidth), "C"),
    line(24, "Street address :", 0, width(settings::OfficeLineWidth), "C"),
    line(25, "City, State ZIP:", 0, width(settings::OfficeLineWidth), "C"),
    line(26, "Office phone   :", width(settings::OfficePhoneWidth), width(settings::OfficePhoneWidth), "P"),
}};

}  // namespace

bool editConfiguration(const ConfigEditorEnv& env) {
  ui::Toolkit& tk = env.tk;
  ui::FormTable& form = env.form;
  tk.ClearScreen();
  tk.SetCursor(1, 1);
  tk.PrintCentred("EDIT CONFIGURATION");
  form.load(SettingsForm);

  // The password as the file holds it, so that an untouched field keeps it.
  std::string storedPassword;
  ui::SettingsListHooks hooks;
  hooks.afterRead = [&](ui::FormTable& f) {
    storedPassword = settings::passwordSetting(f[PasswordLine].value);
    // The mask has the same six characters whatever the password's length; with no password the
    // field is filled with blanks instead.
    f[PasswordLine].value = settings::passwordRequired(storedPassword) ? std::string(PasswordShown)
                                                             : std::string(6, ' ');
    f[PasswordLine].secret = true;
  };
  // What the loader would make of the number is what is saved and shown.
  hooks.beforeSave = [&](ui::FormTable& f) {
    ui::FormField& max = f[MaxApptsLine];
    const int typed = settings::readConfigNumber(max.value);
    const int used = settings::maxApptsInRange(typed, env.run.apptCapacity);
    // A number already in range is left exactly as typed, spacing included.
    if (used == typed) return;
    const std::string n = std::to_string(used);
    // Right-aligns the number in the field: 500 in a width of 4 becomes " 500". The max with 0
    // keeps a number wider than the field from giving a negative count, which would turn into a
    // huge size.
    max.value = std::string(std::size_t(std::max(0, max.maxLength - static_cast<int>(n.size()))), ' ') + n;
  };
  hooks.beforeWrite = [&](std::vector<std::string>& lines) {
    std::string& typed = lines[PasswordLine - 1];
    // The mask means "unchanged" only if a password was stored. With none stored, six typed
    // asterisks are handled like any other typed text.
    const bool untouched = settings::passwordRequired(storedPassword) && typed == PasswordShown;
    typed = untouched ? settings::passwordLineToStore(storedPassword) : settings::passwordLineForTyped(typed);
  };

  const bool saved =
      ui::EditSettingsList(tk, form, (env.officeDir / settings::ConfigFileName).string(), settings::ConfigLineCount, hooks);
  if (saved) env.settings = settings::loadConfiguration(env.officeDir, tk, env.run);
  return saved;
}

}  // namespace app
