/*
 * Compares a file's fields with the schema of its kind, so that wider text fields can be used cut.
 * ProgramWidth holds the rule for one field, and both HoldsLongerText and CompileProgramKey ask
 * it, so the scan and the keys cut at the same place. It finds fields by name wherever they stand,
 * while WiderTextOnly also wants the same order.
 */
#include "records/field_widths.h"

#include "dbase/status.h"

namespace records {

namespace {

bool sameName(std::string_view a, std::string_view b) { return dbase::UpperKey(a) == dbase::UpperKey(b); }

}  // namespace

int ProgramWidth(char kind, std::string_view name, char type, int width) {
  if (type != 'C') return width;
  // The smaller width wins: with an own width of 30, a file's 40 is read as 30, but its 20 stays
  // 20.
  for (const SchemaField& f : SchemaOf(kind))
    if (f.type == 'C' && sameName(f.name, name)) return std::min(f.width, width);
  return width;
}

bool WiderTextOnly(char kind, const std::vector<dbase::DbFieldInfoResult>& fields) {
  const std::span<const SchemaField> own = SchemaOf(kind);
  if (own.empty() || fields.size() != own.size()) return false;
  for (std::size_t i = 0; i < own.size(); ++i) {
    const dbase::DbFieldInfoResult& f = fields[i];
    if (!sameName(f.name, own[i].name) || f.type != own[i].type) return false;
    // A character field fails only when narrower; any other type needs the exact width and no
    // decimals.
    if (f.type == 'C' ? f.width < own[i].width : f.width != own[i].width || f.decimals != 0) return false;
  }
  return true;
}

bool HoldsLongerText(dbase::RecordLayer& layer, dbase::Handle file, char kind) {
  dbase::DbFileInfo info;
  if (layer.DbInfo(file, info) != dbase::status::Ok) return false;
  struct Wide {
    int number;
    std::size_t own;
  };
  std::vector<Wide> wide;
  for (int n = 1; n <= info.fieldCount; ++n) {
    dbase::DbFieldInfoResult f;
    if (layer.DbFieldInfo(file, n, f) != dbase::status::Ok) return false;
    // Only fields that would be cut are kept; when there are none, no record is read.
    if (const int own = ProgramWidth(kind, f.name, f.type, f.width); own < f.width)
      wide.push_back({n, static_cast<std::size_t>(own)});
  }
  std::string record, value;
  bool longer = false;
  for (double r = 1; r <= info.recordCount && !longer && !wide.empty(); ++r) {
    if (layer.DbRead(file, r, record) != dbase::status::Ok) break;
    for (const Wide& w : wide) {
      if (layer.DbGetField(file, w.number, record, value) != dbase::status::Ok) break;
      // The position counts from 0, so a last non-blank at 30 means 31 characters, one too many
      // for a width of 30.
      const std::size_t end = value.find_last_not_of(' ');
      if (end != std::string::npos && end + 1 > w.own) longer = true;
    }
  }
  // A failed read just ends the scan, so its code must not stay behind as the layer's status.
  layer.RecordFileStatus = dbase::status::Ok;
  return longer;
}

int CompileProgramKey(dbase::RecordLayer& layer, dbase::Handle file, char kind, std::string_view expression,
                      dbase::CompiledKey& key) {
  dbase::DbFileInfo info;
  if (const int rc = layer.DbInfo(file, info)) return rc;
  std::vector<dbase::DbField> cut;
  int offset = 1;  // the deletion flag is byte 0
  for (int n = 1; n <= info.fieldCount; ++n) {
    dbase::DbFieldInfoResult f;
    if (const int rc = layer.DbFieldInfo(file, n, f)) return rc;
    cut.push_back({f.name, f.type, ProgramWidth(kind, f.name, f.type, f.width), f.decimals, offset});
    // Moves on by the stored width, not the cut one: a 40-wide field at offset 1 puts the next at
    // 41 even when read as 30.
    offset += f.width;
  }
  return layer.RecordFileStatus = dbase::CompileKeyExpression(expression, cut, info.recordLength, key);
}

}  // namespace records
