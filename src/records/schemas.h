#pragma once
// The record files of the program: each base name's kind letter, the kind's
// schema rows, index key and current record length.
#include <span>
#include <string>
#include <string_view>

namespace records {

struct SchemaField {
  std::string name;
  char type;
  int width;
};

struct FileKind {
  char letter;
  std::string_view baseName;     // the file of this kind ("" for D, which is named by date)
  std::string_view expression;   // "" = no index
  int keyLength;
  bool unique;
  int recordLength;              // deletion flag included
};

// The second letter of the base name, in capitals (CLIENTS and CLIENEW: L).
char FileKindLetter(std::string_view baseName);
// nullptr for an unknown letter.
const FileKind* KindOf(char letter);
// The schema rows of a kind, in file order; empty for an unknown letter.
std::span<const SchemaField> SchemaOf(char letter);

// The side file a data file is rebuilt in (a re-shape, Remove deleted): the
// first four letters of the base name + NEW, so it keeps the kind letter.
std::string SideBaseName(std::string_view baseName);
// The data file whose side file baseName is ("PROVNEW" -> "PROVIDER"), or
// "" when baseName is no side file.
std::string_view SideFileOwner(std::string_view baseName);

// The key expression the client index is compiled from when the client file
// is opened: equivalent to the stored one, giving the same keys.
inline constexpr std::string_view ClientKeyExpression = "UCASE$(LASTNAME)+LEFT$(UCASE$(FIRSTNAME),4)";

}  // namespace records
