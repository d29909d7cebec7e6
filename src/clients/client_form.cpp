/*
 * Builds the 35-row client form and blanks its values. The rows are put together in client field
 * order: 16 biographical lines, 8 pairs of correspondence dates, then 3 note lines. That order
 * lets one number serve as form row and field number when folders are loaded and saved.
 */
#include "clients/client_form.h"

#include <string>
#include <vector>

#include "ui/forms/form_editor.h"

namespace clients {

namespace {

constexpr std::array<ui::FormLayoutLine, 16> Biographical{{
    {5, 9, "CLIENT NUMBER:", 0, 10, "C", "", 29},
    {6, 9, "NAME (LAST FIRST):", 1, 20, "C*", "", 29},
    {6, 49, ", ", 0, 10, "C", "", 51},
    {7, 9, "ADDRESS:", 0, 25, "C", "", 29},
    {8, 9, "CITY:", 0, 15, "C", "", 29},
    {9, 9, "STATE/PROVINCE:", 0, 2, "C", "", 29},
    {10, 9, "POSTAL CODE:", 0, 10, "C", "", 29},
    {11, 9, "HOME PHONE:", 0, 13, "P*", "", 29},
    {12, 9, "WORK PHONE:", 0, 13, "P", "", 29},
    {14, 9, "REFERRAL SOURCE:", 0, 10, "C", "", 29},
    {15, 9, "LAST APPT (auto):", 0, 8, "D", "", 29},
    {16, 9, "NEXT APPT (auto):", 0, 8, "D", "", 29},
    {17, 9, "KEY DATE:", 0, 8, "D*", "", 29},
    {18, 9, "BIRTH DATE:", 0, 8, "D", "", 29},
    {19, 9, "CLASSIFICATION 1:", 0, 25, "C", "", 29},
    {20, 9, "CLASSIFICATION 2:", 0, 25, "C", "", 29},
}};

constexpr std::array<ui::FormLayoutLine, 3> Notes{{
    {5, 5, "Notes:", 0, 60, "C", "", 12},
    {6, 5, "", 0, 60, "C", "", 12},
    {7, 5, "", 0, 60, "C", "", 12},
}};

}  // namespace

void SetUpClientForm(ui::FormTable& form, const settings::ConfigSettings& config) {
  std::vector<ui::FormLayoutLine> lines(Biographical.begin(), Biographical.end());
  // Pair k fills form rows 15 + 2k and 16 + 2k: k = 1 gives 17 and 18, k = 8 gives 31 and 32, the
  // span of the second folder page.
  for (int k = 1; k <= 8; ++k) {
    lines.push_back({7 + k, 8, std::string_view(config.corrTitle[static_cast<std::size_t>(k - 1)]).substr(0, settings::CorrTitleWidth), 0, 8, k == 1 ? "D*" : "D", "", 48});
    lines.push_back({7 + k, 62, "", 0, 8, "D", "", 62});
  }
  lines.insert(lines.end(), Notes.begin(), Notes.end());
  form.load(lines);
  ui::ClearFormValues(form, 1, ClientFieldCount);
}

bool isDateRow(const ui::FormTable& form, int r) {
  // Only the first letter counts, so "D*" is a date row too.
  return r >= 1 && r <= form.size() && !form[r].type.empty() && form[r].type[0] == 'D';
}

}  // namespace clients
