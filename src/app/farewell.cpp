/*
 * Clears the way for a goodbye by drawing the frame, then picks a phrase at random and shows it in
 * a timed message box.
 */
#include "app/farewell.h"

#include <array>
#include <random>
#include <string>

#include "ui/boxes.h"

namespace app {

std::string_view farewellPhrase(int n) {
  static constexpr std::array<std::string_view, 5> phrases{
      "Bye for now", "See you soon", "Glad I could help you", "Nice working with you",
      "Enjoy the rest of your day"};
  // Phrases count from 1, and larger numbers wrap round: 6 gives the first again.
  return phrases[static_cast<std::size_t>(n - 1) % phrases.size()];
}

void showFarewell(ui::Toolkit& tk, std::string_view longName) {
  tk.DrawScreenFrame(longName);
  const platform::TimeOfDay time = tk.clock().timeOfDay();
  // Ticks and the time of day seed the generator, so the phrase varies between runs.
  std::mt19937 random(static_cast<std::uint32_t>(tk.now() + time.second * 100 + time.hundredths));
  const int n = std::uniform_int_distribution<int>(1, 5)(random);
  ui::MessageBox(tk, "RIX says '" + std::string(farewellPhrase(n)) + "!'", {.row = 14, .wait = 5, .save = false});
}

}  // namespace app
