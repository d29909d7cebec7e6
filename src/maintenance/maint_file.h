#pragma once
// The three files the maintenance menu works on, each described once: its
// base name, index key length, form and the rules in which providers and
// services differ. Calendars have no form of their own here: the month grid
// builds theirs.
#include <span>
#include <string>
#include <string_view>

#include "ui/forms/form_table.h"

namespace maintenance {

enum class MaintKind { Calendar = 1, Provider = 2, Services = 3 };

struct MaintFile {
  MaintKind kind;
  std::string_view baseName;                 // CALENDAR, PROVIDER, SERVICES
  int keyLength;                             // 9, 4, 8
  std::span<const ui::FormLayoutLine> form;  // empty for calendars
  int firstEditRow;                          // View-edit edits from this row (services keep their code)
  bool scheduleChecked;                      // a new record needs two of schedule 1's four times
  bool limited;                              // at most RunState::maxProviders records
  std::string_view noteLine;                 // shown at row 23, column 26 ("" for none)
};

const MaintFile& CalendarFile();
const MaintFile& ProviderFile();
const MaintFile& ServicesFile();

// The index key of a record from its field texts, built as the index
// expressions build it: provider UCASE$(CODE); services
// UCASE$(SERV_CODE+HCFA_CODE); calendar UCASE$(PROVIDER)+YYMM+deletion flag.
// codeField is field 1, secondField field 2 (calendar YYMM) and hcfaField
// field 4 (services); the others are ignored by the kind.
std::string MaintKeyOf(MaintKind kind, std::string_view codeField, std::string_view secondField,
                       std::string_view hcfaField, char deletionFlag);

// How many of the four times of schedule 1 (form rows 5 to 8) are filled.
int ScheduleOneTimesGiven(const ui::FormTable& form);

}  // namespace maintenance
