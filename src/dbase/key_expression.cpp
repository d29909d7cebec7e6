/*
 * Turns the text of an index key expression into byte runs of the record, and cuts keys out of
 * records with them. CompileKeyExpression runs a Parser over the text; its methods append runs to
 * a list in reading order, so a plus sign needs no more than appending. The list is then merged
 * and its total length checked before the key is filled in. EvaluateKey works from that compiled
 * key and a record alone, without the field list.
 */
#include "dbase/key_expression.h"


#include "dbase/status.h"
#include "platform/ascii_text.h"

namespace dbase {

namespace {

// One method per level of the grammar, sharing the position at_, which moves forward only. A
// non-zero return ends the parse at once. The text and the fields are referenced, not copied, so
// they must outlive the parser.
class Parser {
 public:
  Parser(std::string_view text, const std::vector<DbField>& fields, int recordLength)
      : text_(text), fields_(fields), recordLength_(recordLength) {}

  int parse(std::vector<KeyPiece>& out) {
    if (int rc = expression(out)) return rc;
    skipBlanks();
    if (at_ != text_.size()) return text_[at_] == ')' ? status::ExprMissingParen : status::ExprSyntax;
    return status::Ok;
  }

 private:
  void skipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }
  bool take(char c) {
    skipBlanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  int expression(std::vector<KeyPiece>& out) {
    if (int rc = term(out)) return rc;
    while (take('+'))
      if (int rc = term(out)) return rc;
    return status::Ok;
  }

  static std::string upper(std::string_view s) { return platform::AsciiUpper(s); }

  int term(std::vector<KeyPiece>& out) {
    skipBlanks();
    if (take('(')) {
      if (int rc = expression(out)) return rc;
      return take(')') ? status::Ok : status::ExprMissingParen;
    }
    const std::size_t start = at_;
    if (at_ >= text_.size() || !platform::isAsciiLetter(text_[at_])) return status::ExprSyntax;
    while (at_ < text_.size() && (platform::isAsciiLetterOrDigit(text_[at_]) || text_[at_] == '_')) ++at_;
    // A dollar sign can only end a name, and only a function's: without a parenthesis after it the
    // name is refused below.
    if (at_ < text_.size() && text_[at_] == '$') ++at_;
    const std::string name = upper(text_.substr(start, at_ - start));
    // Tested before the fields, so a name followed by a parenthesis is a function even where a
    // field has the same name.
    if (take('(')) return function(name, out);
    if (name.back() == '$') return status::ExprSyntax;
    for (const DbField& f : fields_)
      if (upper(f.name) == name) {
        out.push_back({f.offset, f.width, false});
        return status::Ok;
      }
    return status::ExprUnknownField;
  }

  int function(const std::string& name, std::vector<KeyPiece>& out) {
    if (name == "RECORD") {
      if (!take(')')) return status::ExprMissingParen;
      out.push_back({0, recordLength_, false});
      return status::Ok;
    }
    const bool isUpper = name == "UCASE$" || name == "UPPER";
    const bool isLeft = name == "LEFT$" || name == "LEFT";
    if (!isUpper && !isLeft) return status::ExprUnknownFunction;
    std::vector<KeyPiece> inner;
    if (int rc = expression(inner)) return rc;
    if (isLeft) {
      if (!take(',')) return status::ExprMissingComma;
      skipBlanks();
      long count = 0;
      const std::size_t digits = at_;
      // Stopping once count passes the limit keeps long numbers from overflowing: 12345 stops at
      // 123 and is refused.
      while (at_ < text_.size() && platform::isAsciiDigit(text_[at_]) && count <= MaxKeyLength)
        count = count * 10 + (text_[at_++] - '0');
      if (at_ == digits || count < 1 || count > MaxKeyLength) return status::ExprBadNumber;
      long left = count;
      std::vector<KeyPiece> cut;
      // Whole runs are kept until the count is used up: runs of 10 and 5 bytes cut to 12 become 10
      // and 2. A count beyond the total keeps everything and pads nothing.
      for (KeyPiece p : inner) {
        if (left == 0) break;
        if (p.length > left) p.length = static_cast<int>(left);
        left -= p.length;
        cut.push_back(p);
      }
      inner = std::move(cut);
    } else {
      for (KeyPiece& p : inner) p.upper = true;
    }
    if (!take(')')) return status::ExprMissingParen;
    out.insert(out.end(), inner.begin(), inner.end());
    return status::Ok;
  }

  std::string_view text_;
  const std::vector<DbField>& fields_;
  int recordLength_;
  std::size_t at_ = 0;
};

}  // namespace

int CompileKeyExpression(std::string_view expression, const std::vector<DbField>& fields, int recordLength,
                         CompiledKey& key) {
  // Cleared first, so after a failed compile compiled() is false.
  key = CompiledKey{};
  std::size_t first = expression.find_first_not_of(" \t");
  if (first == std::string_view::npos) return status::ExprEmpty;
  // This limit also bounds how deep nested parentheses can make the parser recurse.
  if (expression.size() > MaxKeyExpressionLength) return status::ExprTooLong;
  std::vector<KeyPiece> pieces;
  Parser parser(expression, fields, recordLength);
  if (int rc = parser.parse(pieces)) return rc;
  int length = 0;
  std::vector<KeyPiece> merged;
  for (const KeyPiece& p : pieces) {
    length += p.length;
    // Runs that touch in the record and agree on upper case become one copy: offset 1 length 10
    // and offset 11 length 5 give offset 1 length 15.
    if (!merged.empty() && merged.back().offset + merged.back().length == p.offset && merged.back().upper == p.upper)
      merged.back().length += p.length;
    else
      merged.push_back(p);
  }
  if (length < 1 || length > MaxKeyLength) return status::ExprKeyTooLong;
  key.pieces = std::move(merged);
  key.keyLength = length;
  key.recordLength = recordLength;
  return status::Ok;
}

void EvaluateKey(const CompiledKey& key, std::string_view record, std::string& out) {
  out.resize(static_cast<std::size_t>(key.keyLength));
  std::size_t at = 0;
  for (const KeyPiece& p : key.pieces) {
    const char* from = record.data() + p.offset;
    if (p.upper) {
      for (int i = 0; i < p.length; ++i) {
        out[at++] = platform::AsciiUpper(from[i]);
      }
    } else {
      out.replace(at, static_cast<std::size_t>(p.length), from, static_cast<std::size_t>(p.length));
      at += static_cast<std::size_t>(p.length);
    }
  }
}

std::string UpperKey(std::string_view text) { return platform::AsciiUpper(text); }

}  // namespace dbase
