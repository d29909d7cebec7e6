#pragma once
// Index key expressions: field names joined by "+", the functions UCASE$ /
// UPPER (upper case), LEFT$(e, n) / LEFT(e, n) (first n characters) and
// RECORD() (the raw record, deletion flag first). Names and functions are
// read without regard to case. A compiled key is a list of byte runs of the
// record, so evaluating it copies and upper-cases a few bytes.
#include <string>
#include <string_view>
#include <vector>

#include "dbase/dbf.h"

namespace dbase {

struct KeyPiece {
  int offset = 0;  // in the record, the flag being byte 0
  int length = 0;
  bool upper = false;
};

struct CompiledKey {
  std::vector<KeyPiece> pieces;
  int keyLength = 0;
  int recordLength = 0;  // of the file it was compiled against
  bool compiled() const { return recordLength > 0; }
};

inline constexpr int MaxKeyExpressionLength = 100;
inline constexpr int MaxKeyLength = 100;

// 0, or a code 131 ... 149.
int CompileKeyExpression(std::string_view expression, const std::vector<DbField>& fields, int recordLength,
                         CompiledKey& key);
// record holds exactly recordLength bytes.
void EvaluateKey(const CompiledKey& key, std::string_view record, std::string& out);

// Upper case as keys use it: the letters a-z only, every other byte as is.
std::string UpperKey(std::string_view text);

}  // namespace dbase
