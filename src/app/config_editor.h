#pragma once
// The settings editor: the 26 settings of RIX.CFG as a two-page form.
#include <filesystem>

#include "settings/config_settings.h"
#include "settings/run_state.h"
#include "ui/forms/form_table.h"
#include "ui/toolkit.h"

namespace app {

// What the settings editor works with.
struct ConfigEditorEnv {
  ui::Toolkit& tk;
  ui::FormTable& form;  // takes the settings form
  const std::filesystem::path& officeDir;
  settings::RunState& run;             // display type and title label applied again
  settings::ConfigSettings& settings;  // reloaded after a save
};

// Edits officeDir/RIX.CFG in the form table. F10 rewrites the file (new
// file, flushed, renamed over the old; CR LF line ends) and reloads it into
// env.settings (display type and title label applied again); Esc leaves the
// file and env.settings as they were. Returns true when the file was saved:
// the caller then reloads the in-memory tables, whose capacity may have
// changed. Either way the caller rebuilds the client folder form, since the
// form table now holds the settings form.
//
// The password never appears in the form nor reaches the file in clear: a set
// password shows as six "*"; left so, the stored hash stays (an older clear
// text is replaced by its hash); blanked, it is removed; anything typed
// becomes the new password's hash.
bool editConfiguration(const ConfigEditorEnv& env);

}  // namespace app
