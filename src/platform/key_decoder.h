#pragma once
// The mapping from what curses delivers (a character or a KEY_* code) to the
// PC key values of keys.h. Pure: the terminal feeds it, tests feed it too.
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

#include "platform/keys.h"

namespace platform {

// One result of get_wch.
struct CursesInput {
  bool keyCode = false;    // get_wch returned KEY_CODE_YES: value is a KEY_* code
  std::uint32_t value = 0;  // the character or the key code
};

class KeyDecoder {
 public:
  // Knows the standard curses codes (KEY_F(n), KEY_HOME, ...).
  KeyDecoder();

  // Keys whose curses code the terminal description assigns at run time
  // (extended names such as kHOM5 = Ctrl+Home): the terminal looks each name
  // up and registers the code it finds.
  struct NamedKey {
    const char* capability;
    Key key;
  };
  static std::span<const NamedKey> namedKeys();

  // Sequences terminals really send that their descriptions may lack; the
  // terminal adds each missing one (define_key) under a code of its own.
  struct ExtraSequence {
    const char* sequence;
    Key key;
  };
  static std::span<const ExtraSequence> extraSequences();
  // A code no curses key uses, for the n-th extra sequence.
  static constexpr int privateCode(int n) { return 0x6000 + n; }

  void registerCode(int code, Key key);

  // The key for one input. Unknown key codes give keys::Unrecognised; Esc
  // gives Esc (pairing with a following key is decodeAfterEsc's job).
  Key decode(CursesInput in) const;

  // Esc followed within the escape delay by next: the Alt form, nothing when
  // the two are not one key (then Esc stands alone and next is decoded by
  // itself). Alt+1 ... Alt+9, Alt+0 give F1 ... F10 for terminals that keep
  // the function keys for themselves.
  std::optional<Key> decodeAfterEsc(CursesInput next) const;

  // Esc + '[' (CSI) or Esc + 'O' (SS3) arriving together is a sequence
  // curses did not know; it is read to its end as one key, so none of it is
  // typed as text. True when c, a printable character after the
  // introducer, ends it.
  static bool isSequenceIntroducer(CursesInput in);
  static bool endsSequence(std::uint32_t introducer, std::uint32_t c);
  // The key of such a sequence given its final character (0 when nothing
  // followed the introducer: Alt+O or Alt+[). The keypad in application mode
  // (SS3 p-y, M, j-o, X) gives its characters as with Num Lock on, SS3 P-S
  // the F1-F4 of the VT100; anything else is Unrecognised.
  static Key sequenceKey(std::uint32_t introducer, std::uint32_t finalChar);

 private:
  std::unordered_map<int, Key> codes_;
};

}  // namespace platform
