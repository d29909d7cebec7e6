#pragma once
// The screen for a failure no other code handles: a box naming the failure
// and the file being worked on, then the end of the run without saving
// anything and without closing the record files.
#include <string_view>

#include "ui/toolkit.h"

namespace ui {

// Shows the box, waits for a key, then throws platform::ProgramEnd with a
// non-zero exit code and closeRecordFiles false. number: the platform's
// error code of the failed operation.
[[noreturn]] void ShowFatalError(Toolkit& tk, int number, std::string_view CurrentFileName);

// Exit code of a run ended by the fatal error screen.
inline constexpr int FatalErrorExitCode = 1;

}  // namespace ui
