#pragma once
#include <functional>

#include "settings/run_state.h"
#include "ui/toolkit.h"

namespace app {

// Draws the title box, the lettering, the label and the help hint.
void drawTitleScreen(ui::Toolkit& tk, const settings::RunState& run);

// The title screen and the date question. Sets workingDate and viewDate and
// returns true; returns false when the user pressed Esc at the question.
bool TitleScreen(ui::Toolkit& tk, settings::RunState& run);

}  // namespace app
