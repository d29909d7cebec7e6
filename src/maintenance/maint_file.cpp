/*
 * Describes the three maintenance files in constant tables and builds their index keys. The order
 * of the form rows is the order of the record's fields, because showing and saving pair row m with
 * field m; a row can be placed elsewhere on the screen but not elsewhere in the table. Each
 * description refers to its form array without copying it, so the arrays must live as long as the
 * descriptions.
 */
#include "maintenance/maint_file.h"

#include <array>

#include "maintenance/maint_text.h"

namespace maintenance {
namespace {

using Line = ui::FormLayoutLine;

// Schedule n (1-5): START and END of the first part on one row, of the
// second part on the next; only schedule 1's starts are Tab stops.
constexpr std::array<Line, 24> ProviderForm{{
    {6, 25, "CODE:  ", 1, 4, "L", "", 32},
    {8, 25, "NAME:  ", 1, 20, "L*", "", 32},
    {9, 25, "PHONE: ", 1, 13, "P", "", 32},
    {10, 25, "SPEC:  ", 0, 9, "L", "", 32},
    {12, 25, "1. START ", 5, 6, "T*", "", 34},
    {12, 45, "  END ", 5, 6, "T", "", 51},
    {13, 25, "   START ", 5, 6, "T*", "", 34},
    {13, 45, "  END ", 5, 6, "T", "", 51},
    {14, 25, "2. START ", 5, 6, "T", "", 34},
    {14, 45, "  END ", 5, 6, "T", "", 51},
    {15, 25, "   START ", 5, 6, "T", "", 34},
    {15, 45, "  END ", 5, 6, "T", "", 51},
    {16, 25, "3. START ", 5, 6, "T", "", 34},
    {16, 45, "  END ", 5, 6, "T", "", 51},
    {17, 25, "   START ", 5, 6, "T", "", 34},
    {17, 45, "  END ", 5, 6, "T", "", 51},
    {18, 25, "4. START ", 5, 6, "T", "", 34},
    {18, 45, "  END ", 5, 6, "T", "", 51},
    {19, 25, "   START ", 5, 6, "T", "", 34},
    {19, 45, "  END ", 5, 6, "T", "", 51},
    {20, 25, "5. START ", 5, 6, "T", "", 34},
    {20, 45, "  END ", 5, 6, "T", "", 51},
    {21, 25, "   START ", 5, 6, "T", "", 34},
    {21, 45, "  END ", 5, 6, "T", "", 51},
}};

// The HCFA code is typed in a number field: digits only, all five once typed.
constexpr std::array<Line, 4> ServicesForm{{
    {9, 25, "SERVICE CODE:", 1, 3, "L", "", 39},
    {11, 25, "DESCRIPTION:", 1, 15, "L*", "", 39},
    {13, 25, "LENGTH:", 0, 3, "N", "", 39},
    {15, 25, "HCFA CODE:", 5, 5, "N", "", 39},
}};

// Editing starts at row 3, the first day, after provider code and YYMM. The key length is 4 + 4
// characters plus one for the deletion flag.
const MaintFile Calendar{MaintKind::Calendar, "CALENDAR", 9, {}, 3, false, false, ""};
const MaintFile Provider{MaintKind::Provider, "PROVIDER", 4, ProviderForm, 1, true, true,
                         "(NOTE: Enter noon as 12:00p)"};
// The key is 3 characters of service code and 5 of HCFA code. Editing from row 2 protects the
// first part only; the HCFA code in row 4 can still change the key.
const MaintFile Services{MaintKind::Services, "SERVICES", 8, ServicesForm, 2, false, false, ""};

}  // namespace

// Callers may hold on to the reference: the menu's commands keep it for as long as the program
// runs.
const MaintFile& CalendarFile() { return Calendar; }
const MaintFile& ProviderFile() { return Provider; }
const MaintFile& ServicesFile() { return Services; }

// Each part has a fixed width, so the parts cannot run into each other: service "x10" with HCFA
// code "12345" gives "X1012345". The calendar's flag comes last, which lets provider and month
// alone serve as the leading part of the key.
std::string MaintKeyOf(MaintKind kind, std::string_view codeField, std::string_view secondField,
                       std::string_view hcfaField, char deletionFlag) {
  switch (kind) {
    case MaintKind::Calendar:
      return upperCase(fitted(codeField, 4)) + fitted(secondField, 4) + std::string(1, deletionFlag);
    case MaintKind::Provider: return upperCase(fitted(codeField, 4));
    case MaintKind::Services: return upperCase(fitted(codeField, 3) + fitted(hcfaField, 5));
  }
  return {};
}

// Any of the four times count, not necessarily a pair: "9:00a" in row 5 and "5:00p" in row 8 give
// 2. The size test lets a shorter form pass without reading rows it does not have.
int ScheduleOneTimesGiven(const ui::FormTable& form) {
  int given = 0;
  // A time field's ":" alone is no time.
  for (int row = 5; row <= 8 && row <= form.size(); ++row)
    if (form[row].value.find_first_not_of(" :") != std::string::npos) ++given;
  return given;
}

}  // namespace maintenance
