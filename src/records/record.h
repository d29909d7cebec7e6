#pragma once
// One record of a record file as a value: its number, the deletion flag and
// the fields as stored (blank-padded text, dates as YYYYMMDD or blanks,
// numbers right-aligned). Fields are named by their 1-based number in file
// order or by name (without case). A field is read at the program's width
// for it, whatever width the file stores. A RecordView is the same over
// bytes it does not own, for walks in record order that copy nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace records {

struct FieldSpec {
  std::string name;
  char type = 'C';
  int width = 0;   // as stored in the file
  int decimals = 0;
  int offset = 0;  // from the record's first byte, the deletion flag
  // The program's width for the field, which a file another program wrote
  // may hold wider: what field() gives and set() writes.
  int shown = 0;
};
using FieldList = std::vector<FieldSpec>;

class RecordView {
 public:
  RecordView() = default;
  RecordView(const FieldList* fields, std::string_view raw, double number)
      : fields_(fields), raw_(raw), number_(number) {}

  double number() const { return number_; }
  bool deleted() const { return !raw_.empty() && raw_[0] == '*'; }
  // The stored text, cut to the program's width; empty for a field the file
  // does not have. Here, since a walk reads several fields of every record.
  std::string_view field(int n) const {
    const FieldSpec* f = spec(n);
    if (f == nullptr) return {};
    const auto from = static_cast<std::size_t>(f->offset);
    if (raw_.size() < from + static_cast<std::size_t>(f->width)) return {};
    return raw_.substr(from, static_cast<std::size_t>(f->shown > 0 && f->shown < f->width ? f->shown : f->width));
  }
  std::string_view field(std::string_view name) const;
  // 1-based; 0 when the file has no such field.
  int fieldNumber(std::string_view name) const;
  const FieldSpec* spec(int n) const {
    if (fields_ == nullptr || n < 1 || n > static_cast<int>(fields_->size())) return nullptr;
    return &(*fields_)[static_cast<std::size_t>(n - 1)];
  }
  int fieldCount() const { return fields_ ? static_cast<int>(fields_->size()) : 0; }
  std::string_view raw() const { return raw_; }

 private:
  const FieldList* fields_ = nullptr;
  std::string_view raw_;
  double number_ = 0;
};

class Record {
 public:
  Record() = default;
  Record(std::shared_ptr<const FieldList> fields, std::string raw, double number)
      : fields_(std::move(fields)), raw_(std::move(raw)), number_(number) {}

  RecordView view() const { return RecordView(fields_.get(), raw_, number_); }
  double number() const { return number_; }
  void setNumber(double n) { number_ = n; }
  bool deleted() const { return view().deleted(); }
  void setDeleted(bool deleted) {
    if (!raw_.empty()) raw_[0] = deleted ? '*' : ' ';
  }
  std::string field(int n) const { return std::string(view().field(n)); }
  std::string field(std::string_view name) const { return std::string(view().field(name)); }
  // The value cut or blank-padded to the field's width; false (nothing
  // changed) when the file has no such field. A field stored wider than the
  // program's width keeps its stored text when the value is what field()
  // gives for it: a save changes only what was edited.
  bool set(int n, std::string_view value);
  bool set(std::string_view name, std::string_view value) { return set(view().fieldNumber(name), value); }
  int fieldCount() const { return view().fieldCount(); }
  const FieldSpec* spec(int n) const { return view().spec(n); }
  // The record as the file holds it, flag first; empty for no record.
  const std::string& raw() const { return raw_; }
  bool empty() const { return raw_.empty(); }

 private:
  std::shared_ptr<const FieldList> fields_;
  std::string raw_;
  double number_ = 0;
};

}  // namespace records
