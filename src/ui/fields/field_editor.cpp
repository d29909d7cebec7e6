// The editing loop shared by all five field editors, and the per-kind rules
// (which character each position takes, how Enter/F10 checks the text).
#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "dates/dates.h"
#include "platform/ascii_text.h"
#include "ui/fields/fields.h"

namespace ui {
namespace {

using platform::isBlank;
bool isDigit(char c) { return c >= '0' && c <= '9'; }
std::size_t trimmedRightLength(std::string_view s) { return platform::trimRightView(s).size(); }

// What Enter or F10 does with the text.
enum class Completion {
  Accept,   // leave with the working text
  KeepOld,  // leave with the old text (a blank untouched field)
  Refuse,   // error tone, editing goes on
  Invalid,  // the invalid notice, editing goes on
};

// The rules of one kind of field. Positions are 1-based.
class FieldRules {
 public:
  virtual ~FieldRules() = default;
  virtual int width() const = 0;
  virtual int leftmost() const { return 1; }
  // The fixed character at a position, or 0 for an editable one.
  virtual char fixedAt(int /*pos*/) const { return 0; }
  // The character stored for a typed one, or 0 when refused here.
  virtual char accept(const std::string& text, int pos, char typed) const = 0;
  virtual Completion complete(const std::string& text, int pos, bool changed, bool leaveFlag) const = 0;
  virtual bool escClearsChanged() const { return true; }
  virtual bool insertDelete() const { return false; }
  // The notice shown over the field for an invalid value, and the blanks
  // (in the normal colours) that clear it when it is wider than the field.
  virtual std::string_view invalidNotice() const { return "INVALID!"; }
  virtual int noticeClearWidth() const { return 0; }
  // A password: typed characters show as "*", and the first one typed
  // replaces the whole old text rather than overwriting part of it.
  virtual bool secret() const { return false; }
  // A number: a digit typed before any other key replaces the whole value,
  // so 75 over " 30" is 75, not 750.
  virtual bool digitReplacesUntouched() const { return false; }
};

// What the screen shows of a field's text.
std::string shown(const FieldRules& rules, const std::string& text) {
  return rules.secret() ? MaskedText(text) : text;
}

bool isNavigationKey(Key key) {
  return key == keys::Up || key == keys::Down || key == keys::PgUp || key == keys::PgDn ||
         key == keys::Tab || key == keys::Equals || key.isFunction(59, 67);
}

// Two seconds, as the message boxes count them.
constexpr Ticks NoticeTicks = 2 * 18;

std::string runField(Toolkit& tk, const FieldRules& rules, std::string_view oldText, bool leaveFlag) {
  const int row = tk.cursor().row;
  const int column = tk.cursor().column;
  const int width = rules.width();
  tk.FieldChanged = false;

  std::string text(oldText.substr(0, std::min<std::size_t>(oldText.size(), static_cast<std::size_t>(width))));
  text.resize(static_cast<std::size_t>(width), ' ');
  for (int p = 1; p <= width; ++p)
    if (char f = rules.fixedAt(p)) text[static_cast<std::size_t>(p - 1)] = f;
  auto draw = [&] { tk.PutText(shown(rules, text), row, column, FieldAttribute); };
  draw();

  const int first = rules.leftmost();
  int pos = first;
  auto skipFixed = [&] {
    while (pos < width && rules.fixedAt(pos)) ++pos;
  };
  // One position to the left, over a fixed character when there is one.
  auto stepLeft = [&] {
    --pos;
    if (pos > first && rules.fixedAt(pos)) --pos;
  };
  auto leave = [&](std::string result) {
    tk.SetCursor(row, column);
    tk.ShowCursor(false);
    return result;
  };

  // No key yet: the cursor is still where the field put it.
  bool untouched = true;
  for (;;) {
    skipFixed();
    tk.SetCursor(row, column + pos - 1);
    tk.ShowCursor(true);
    const Key key = tk.ReadKey();
    const auto at = static_cast<std::size_t>(pos - 1);
    const bool firstKey = std::exchange(untouched, false);

    if (key == keys::Enter || key == keys::F10) {
      switch (rules.complete(text, pos, tk.FieldChanged, leaveFlag)) {
        case Completion::Accept:
          return leave(text);
        case Completion::KeepOld:
          return leave(std::string(oldText));
        case Completion::Refuse:
          tk.ErrorTone();
          break;
        case Completion::Invalid: {
          tk.Bell();
          tk.ShowCursor(false);
          tk.PutText(rules.invalidNotice(), row, column, FieldAttribute);
          tk.present();
          tk.clock().sleepUntil(tk.now() + NoticeTicks);
          if (int blanks = rules.noticeClearWidth())
            tk.PutText(std::string(static_cast<std::size_t>(blanks), ' '), row, column, tk.normalAttribute());
          draw();
          break;
        }
      }
    } else if (key == keys::Esc) {
      if (rules.escClearsChanged()) tk.FieldChanged = false;
      return leave(std::string(oldText));
    } else if (isNavigationKey(key)) {
      if (!leaveFlag) {
        tk.ErrorTone();
        continue;
      }
      tk.FieldChanged = false;
      return leave(std::string(oldText));
    } else if (key == keys::Backspace) {
      if (pos <= first) {
        tk.ErrorTone();
        continue;
      }
      stepLeft();
      text[static_cast<std::size_t>(pos - 1)] = ' ';
      tk.FieldChanged = true;
      draw();
    } else if (key == keys::Left) {
      if (pos <= first) tk.ErrorTone();
      else stepLeft();
    } else if (key == keys::Right) {
      if (pos >= width) tk.ErrorTone();
      else ++pos;
    } else if ((key == keys::Ins || key == keys::Del) && rules.insertDelete()) {
      if (key == keys::Ins) {
        text.insert(at, 1, ' ');
        text.pop_back();
      } else {
        text.erase(at, 1);
        text.push_back(' ');
      }
      tk.FieldChanged = true;
      draw();
    } else if (!key.extended() && !key.empty()) {
      const char stored = rules.accept(text, pos, static_cast<char>(key.ch));
      if (!stored) {
        tk.ErrorTone();
        continue;
      }
      if ((rules.secret() && !tk.FieldChanged) || (firstKey && rules.digitReplacesUntouched() && isDigit(stored))) {
        text.assign(text.size(), ' ');
        pos = first;
      }
      text[static_cast<std::size_t>(pos - 1)] = stored;
      tk.FieldChanged = true;
      draw();
      if (pos < width) ++pos;
    } else {
      tk.ErrorTone();
    }
  }
}

class TextRules : public FieldRules {
 public:
  TextRules(int minLength, int maxLength, std::string_view allowed)
      : minLength_(minLength), width_(std::max(maxLength, 1)), allowed_(allowed) {}
  int width() const override { return width_; }
  bool insertDelete() const override { return true; }
  char accept(const std::string&, int, char typed) const override {
    // Control characters would end a line of a settings file or a record
    // field early; they are never text.
    if (static_cast<unsigned char>(typed) < 32) return 0;
    if (allowed_.empty() || allowed_.find(typed) != std::string_view::npos) return typed;
    return 0;
  }
  Completion complete(const std::string& text, int, bool changed, bool leaveFlag) const override {
    if (isBlank(text) && !changed && leaveFlag) return Completion::KeepOld;
    if (static_cast<int>(trimmedRightLength(text)) < minLength_) return Completion::Refuse;
    return Completion::Accept;
  }

 private:
  int minLength_;
  int width_;
  std::string_view allowed_;
};

class NumberRules : public TextRules {
 public:
  using TextRules::TextRules;
  bool digitReplacesUntouched() const override { return true; }
};

class SecretRules : public TextRules {
 public:
  using TextRules::TextRules;
  bool secret() const override { return true; }
};

class DateRules : public FieldRules {
 public:
  int width() const override { return 8; }
  char fixedAt(int pos) const override { return pos == 3 || pos == 6 ? '/' : 0; }
  char accept(const std::string& text, int pos, char c) const override {
    if (!isDigit(c)) return 0;
    switch (pos) {
      case 1: return c <= '1' ? c : 0;
      case 2: return text[0] != '1' || c <= '2' ? c : 0;
      case 4: return c <= '3' ? c : 0;
      case 5: return text[3] != '3' || c <= '1' ? c : 0;
      default: return c;
    }
  }
  Completion complete(const std::string& text, int pos, bool changed, bool leaveFlag) const override {
    if (pos == 1 && !changed && leaveFlag) return Completion::KeepOld;
    if (leaveFlag && dates::isEmptyDate(text)) return Completion::Accept;
    // A date with a blank digit would be stored with a blank inside it.
    for (int p : {1, 2, 4, 5, 7, 8})
      if (!isDigit(text[static_cast<std::size_t>(p - 1)])) return Completion::Invalid;
    return dates::isValidDate(text) ? Completion::Accept : Completion::Invalid;
  }
};

class PhoneRules : public FieldRules {
 public:
  int width() const override { return 13; }
  int leftmost() const override { return 2; }
  char fixedAt(int pos) const override {
    switch (pos) {
      case 1: return '(';
      case 5: return ')';
      case 9: return '-';
      default: return 0;
    }
  }
  char accept(const std::string&, int pos, char c) const override {
    switch (pos) {
      // Area codes take any digit in every place, and a blank for none.
      case 2:
      case 3:
      case 4: return c == ' ' || isDigit(c) ? c : 0;
      default: return isDigit(c) ? c : 0;
    }
  }
  Completion complete(const std::string& text, int pos, bool changed, bool leaveFlag) const override {
    if (pos == 2 && !changed && leaveFlag) return Completion::KeepOld;
    return trimmedRightLength(text) == 13 ? Completion::Accept : Completion::Refuse;
  }
  bool escClearsChanged() const override { return false; }
};

class TimeRules : public FieldRules {
 public:
  int width() const override { return 6; }
  char fixedAt(int pos) const override { return pos == 3 ? ':' : 0; }
  char accept(const std::string& text, int pos, char c) const override {
    switch (pos) {
      case 1: return c == ' ' || c == '0' || c == '1' ? c : 0;
      case 2: return isDigit(c) && (text[0] != '1' || c <= '2') ? c : 0;
      case 4: return c == ' ' || (c >= '0' && c <= '5') ? c : 0;
      case 5: return isDigit(c) ? c : 0;
      default: {
        const char lower = platform::AsciiLower(c);
        return lower == 'a' || lower == 'p' ? lower : 0;
      }
    }
  }
  Completion complete(const std::string& text, int pos, bool changed, bool leaveFlag) const override {
    if (pos == 1 && !changed && leaveFlag) return Completion::KeepOld;
    // The units digit of the hour must be there: "1 " would read as 1 here
    // and as 10 wherever the text is read digit by digit.
    if (!isDigit(text[1]) || (text[0] != ' ' && !isDigit(text[0]))) return Completion::Invalid;
    int hour = (text[0] == ' ' ? 0 : text[0] - '0') * 10 + (text[1] - '0');
    if (hour < 1 || hour > 12) return Completion::Invalid;
    if (text[3] == ' ' || text[4] == ' ' || text[5] == ' ') return Completion::Invalid;
    return Completion::Accept;
  }
  std::string_view invalidNotice() const override { return "INVALID"; }
  int noticeClearWidth() const override { return 7; }
};

// The editor's result as the callers get it; LastKey and FieldChanged
// hold the same for those that read them.
FieldResult finished(const Toolkit& tk, std::string text) { return {std::move(text), tk.LastKey, tk.FieldChanged}; }

}  // namespace

FieldResult EditTextField(Toolkit& tk, int minLength, int maxLength, std::string_view allowed,
                          std::string_view text, bool leaveFlag) {
  return finished(tk, runField(tk, TextRules(minLength, maxLength, allowed), text, leaveFlag));
}

FieldResult EditSecretField(Toolkit& tk, int minLength, int maxLength, std::string_view allowed,
                            std::string_view text, bool leaveFlag) {
  return finished(tk, runField(tk, SecretRules(minLength, maxLength, allowed), text, leaveFlag));
}

std::string MaskedText(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c != ' ') c = '*';
  return out;
}

FieldResult EditNumberField(Toolkit& tk, int minLength, int maxLength, std::string_view text,
                            bool leaveFlag) {
  const std::string allowed = tk.Digits + std::string(NumberExtraCharacters);
  const FieldResult typed = finished(tk, runField(tk, NumberRules(minLength, maxLength, allowed), text, leaveFlag));
  if (!typed.completed()) return finished(tk, std::string(text));
  std::string result = platform::trimBlanks(typed.text);
  const auto width = static_cast<std::size_t>(std::max(maxLength, 0));
  if (result.size() >= width) return finished(tk, result.substr(0, width));
  return finished(tk, std::string(width - result.size(), ' ') + result);
}

FieldResult EditDateField(Toolkit& tk, std::string_view text, bool leaveFlag) {
  return finished(tk, runField(tk, DateRules(), text, leaveFlag));
}

FieldResult EditPhoneField(Toolkit& tk, std::string_view text, bool leaveFlag) {
  return finished(tk, runField(tk, PhoneRules(), text, leaveFlag));
}

FieldResult EditTimeField(Toolkit& tk, std::string_view text, bool leaveFlag) {
  return finished(tk, runField(tk, TimeRules(), text, leaveFlag));
}

}  // namespace ui
