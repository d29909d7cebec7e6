#pragma once
#include <string_view>

#include "ui/toolkit.h"

namespace app {

// The goodbye screen: the long name framed and one of five phrases.
void showFarewell(ui::Toolkit& tk, std::string_view longName);

// Phrase n (1-5) of the goodbye.
std::string_view farewellPhrase(int n);

}  // namespace app
