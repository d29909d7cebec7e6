#pragma once
// The openings box of the day screen and the overviews: what to look for
// (service codes or a length, one provider or any, the first date, morning,
// afternoon or any), then the next ten openings to choose from.
#include <optional>
#include <string>

#include "book/openings/openings.h"
#include "settings/run_state.h"
#include "ui/toolkit.h"

namespace book {

struct OpeningsEnv {
  ui::Toolkit& tk;
  const BookTables& tables;
  PackedDate firstDate;      // the date on view
  int provider = 0;          // the provider the field starts with; 0 = any
  int client = 0;            // the client chosen for booking, 0 = none
};

// The opening chosen with Enter; nothing after Esc, when none fit, or on a
// full book (each said in a box). The screen is put back as it was.
std::optional<Opening> chooseOpening(const OpeningsEnv& env);

// A provider code as typed: the provider whose code it is (case and
// trailing blanks ignored), 0 for a blank text, -1 for no such provider.
int findProviderCode(const BookTables& tables, std::string_view typed);

}  // namespace book
