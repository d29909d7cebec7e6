#pragma once
// The horizontal menu bar with pull-downs, shared by the main menu and the
// maintenance screen. The bar state (MenuNumber, MenuChoice, LastMenuItem)
// lives in the toolkit, so the bar reopens on the menu used last.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit.h"

namespace ui {

// Menus 0..M by entries 0..7: entry 0 is the menu's title (a single blank
// is a spacer), 1..7 its entries (empty = none). The bar shows menus 1..M-1.
using MenuTable = std::vector<std::array<std::string, 8>>;

// Returns with Toolkit::MenuNumber and Toolkit::MenuChoice (> 0) set.
void runMenuBar(ui::Toolkit& tk, std::string_view heading, std::string_view label,
                const MenuTable& table, std::string_view helpSuffix);

}  // namespace ui
