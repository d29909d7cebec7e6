/*
 * Prints one provider's day by moving a clock t, in minutes: where no appointment is due it prints
 * an empty slot, otherwise the appointment, and t moves on by a step or by the appointment's
 * length. slot and entry count the extra lines they write; lineDone, called after each, counts the
 * main line, asks whether to break off and turns the page. scheduleLayout sets the page limit they
 * work against.
 */
#include "reports/schedule_page.h"

#include <algorithm>
#include <cctype>

#include "clients/folder_text.h"
#include "dates/dates.h"
#include "platform/cp437.h"

namespace reports {

namespace {

using clients::trimRight;

// Office and title take two lines each, heading and rule one each: 2 + 2 + 1 + 1 = 6. Change this
// together with header, or the pages break at the wrong line.
constexpr int HeaderLines = 6;
constexpr std::string_view HeadingLine =
    " TIME   NAME                SVC1  SVC2   HOME PHONE      WORK PHONE    AGE";

// Starting column of a text centred the way the headers are.
int centredColumn(std::string_view text) {
  return (ui::PrintWidth - static_cast<int>(trimRight(text).size())) / 2;
}

std::string fitted(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

class ProviderPrinter {
 public:
  ProviderPrinter(ui::OutputChannel& out, const ScheduleInput& in, int provider)
      : out_(out), in_(in), t_(in.tables), layout_(in.layout), provider_(provider) {}

  ScheduleResult print();

 private:
  void header();
  void slot(dates::Minutes t);
  void entry(const book::ApptEntry& e, bool repeatsTime);
  // The count of a printed line and the page break; true to break off.
  bool lineDone();

  ui::OutputChannel& out_;
  const ScheduleInput& in_;
  const book::BookTables& t_;
  const ScheduleLayout& layout_;
  int provider_;
  int lines_ = HeaderLines;
};

void ProviderPrinter::header() {
  const std::string& office = in_.officeName;
  out_.tab(centredColumn(office)).print(trimRight(office)).lineEnd(2);
  const std::string title =
      "SCHEDULE FOR " + trimRight(t_.providerEntry(provider_).name) + " " + dates::longDate(in_.date);
  out_.tab(centredColumn(title)).print(trimRight(title)).lineEnd(2);
  out_.tab(3).print(HeadingLine).lineEnd();
  out_.tab(3).print(std::string(77, platform::cp437::LightHorizontal)).lineEnd();
  lines_ = HeaderLines;
}

void ProviderPrinter::slot(dates::Minutes t) {
  out_.tab(3).print(dates::minutesToDisplayTime(t)).lineEnd();
  out_.lineEnd(layout_.blankLines);
  lines_ += layout_.blankLines;
}

void ProviderPrinter::entry(const book::ApptEntry& e, bool repeatsTime) {
  if (repeatsTime) {
    out_.print(std::string(10, ' '));
  } else {
    out_.tab(3).print(dates::minutesToDisplayTime(e.startTime));
  }
  if (e.isBlock()) {
    out_.tab(11).print("-not available-").lineEnd();
    return;
  }
  out_.tab(11).print(book::unpackName(e.packedName)).tab(31);
  for (const std::uint8_t service : {e.service1, e.service2}) {
    // A number outside 1 .. serviceCount prints as three blanks and never reaches the table.
    const bool known = service >= 1 && service <= t_.serviceCount();
    out_.print(known ? fitted(t_.ServiceTable[service].code, 3) : std::string(3, ' '));
    out_.print(service == e.service1 ? "   " : "    ");
  }
  // An appointment without a record, or with one that cannot be read, prints with an empty client;
  // its address and note lines are still written, so the line count holds.
  const book::ClientRecord* client = e.clientRecord > 0 ? in_.client(e.clientRecord) : nullptr;
  static const book::ClientRecord none;
  const book::ClientRecord& c = client ? *client : none;
  out_.tab(44).print(fitted(c.field(8), 13)).print("   ").print(fitted(c.field(9), 13)).print(" ");
  if (const std::optional<int> age = ageOn(c.field(14), in_.listingDateYmd)) {
    const std::string years = std::to_string(*age);
    out_.print(std::string(years.size() < 3 ? 3 - years.size() : 0, ' ') + years);
  }
  out_.lineEnd();
  if (layout_.address) {
    out_.print(std::string(10, ' ') + "  " + trimRight(c.field(4)) + "  " + trimRight(c.field(5)) + "  " +
               trimRight(c.field(6)))
        .lineEnd();
    ++lines_;
  }
  for (int n = 0; n < layout_.noteLines; ++n) {
    out_.print(std::string(12, ' ') + c.field(33 + n)).lineEnd();
    ++lines_;
  }
  out_.lineEnd(layout_.blankLines);
  lines_ += layout_.blankLines;
}

bool ProviderPrinter::lineDone() {
  if (in_.breakRequested && in_.breakRequested()) return true;
  if (++lines_ > layout_.pageLimit) {
    out_.formFeed();
    header();
  }
  return false;
}

ScheduleResult ProviderPrinter::print() {
  const book::ProviderEntry& p = t_.providerEntry(provider_);
  // Both early returns come before the header, so with NoEntries the caller decides whether a
  // blank page is due.
  if (p.lastAppt == 0) return ScheduleResult::NoEntries;
  const book::DayRange range = t_.computeDayRange(provider_, in_.date);
  if (range.dayLast == 0) return ScheduleResult::NoEntries;

  header();
  const book::WorkHours hours = t_.computeWorkHours(provider_, in_.date);
  const int step = layout_.minIncrement;
  int i = range.dayFirst;
  const dates::Minutes firstStart = t_.entry(i).startTime;
  // A day without working hours starts at the normal start, not at midnight.
  const dates::Minutes dayStart = hours.amStart > 0 ? hours.amStart : layout_.normalStart;
  // An appointment before the normal start sets the first time: with a normal start of 540 and a
  // first appointment at 510, printing starts at 510 even if amStart is 480.
  dates::Minutes t = firstStart < layout_.normalStart ? firstStart : dayStart;
  dates::Minutes previous = -1;  // no entry printed yet
  const dates::Minutes lastStart = t_.entry(range.dayLast).startTime;
  while (true) {
    const book::ApptEntry& e = t_.entry(i);
    const bool ofThisDay = i <= range.dayLast;
    if (!ofThisDay || t < e.startTime || previous > e.startTime) {
      slot(t);
      // Returns to the step's grid after an odd end: with step 15, 550 gives (550 / 15 + 1) * 15 =
      // 555, and 555 gives 570.
      t = (t % step == 0) ? t + step : (t / step + 1) * step;
    } else {
      // An overlapping appointment turns t back: after one from 540 to 600, the next at 570 is
      // printed with its own time.
      t = e.startTime;
      entry(e, previous == t);
      previous = t;
      t += e.length > 0 ? e.length : step;
      if (i <= range.dayLast) ++i;
    }
    if (lineDone()) return ScheduleResult::BrokenOff;
    if (t > hours.amEnd && t > lastStart) break;
  }
  out_.formFeed();
  return ScheduleResult::Printed;
}

}  // namespace

ScheduleResult printProviderSchedule(ui::OutputChannel& out, const ScheduleInput& in, int provider) {
  return ProviderPrinter(out, in, provider).print();
}

ScheduleLayout scheduleLayout(const settings::ConfigSettings& config) {
  ScheduleLayout l;
  const std::string& notes = config.schedNoteLines;
  const auto digit = std::find_if(notes.begin(), notes.end(), [](char c) { return c >= '0' && c <= '9'; });
  l.noteLines = digit == notes.end() ? 0 : std::min(*digit - '0', 3);
  l.address = notes.find_first_of("aA") != std::string::npos;
  l.blankLines = std::clamp(config.schedBlankLines, 0, 3);
  // The limit is tested after an entry, so it leaves room for the longest one: "A2" with 1 blank
  // line gives 58 - 2 - 1 - 1 = 54, and a 5-line entry begun at 54 ends at 59, as a 1-line entry
  // begun at 58 does.
  l.pageLimit = 58 - l.noteLines - l.blankLines - (l.address ? 1 : 0);
  // At least 1, because print divides by it and moves the clock by it.
  l.minIncrement = std::clamp(config.minIncrement, 1, 24 * 60);
  l.normalStart = config.normalStart;
  return l;
}

std::optional<int> ageOn(std::string_view birth, std::string_view date) {
  if (birth.size() < 8 || date.size() < 8) return std::nullopt;
  if (!std::all_of(birth.begin(), birth.begin() + 8, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return std::nullopt;
  const int years = std::stoi(std::string(date.substr(0, 4))) - std::stoi(std::string(birth.substr(0, 4)));
  // MMDD compares as text in calendar order: 19800615 to 20240610 is 44 years, less one as "0610"
  // comes before "0615"; on the birthday itself the full number counts.
  return date.substr(4, 4) < birth.substr(4, 4) ? years - 1 : years;
}

}  // namespace reports
