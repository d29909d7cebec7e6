#pragma once
// The 80x25 text page as cells of a CP437 byte and an attribute byte.
#include <array>
#include <cstdint>

namespace platform {

inline constexpr int ScreenRows = 25;
inline constexpr int ScreenColumns = 80;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend constexpr bool operator==(Cell, Cell) = default;
};

using Page = std::array<Cell, ScreenRows * ScreenColumns>;

// 1-based row and column, as every screen operation takes them.
constexpr int cellIndex(int row, int column) { return (row - 1) * ScreenColumns + (column - 1); }

struct CursorState {
  int row = 1;
  int column = 1;
  bool visible = false;
  int startLine = 6;  // first scan line of the cursor shape (6 colour, 12 mono)
};

}  // namespace platform
