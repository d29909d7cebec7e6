#include "reports/export_calendar.h"

#include <libical/ical.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

#include "platform/cp437.h"

namespace reports {

namespace {

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string utf8(std::string_view cp437) { return platform::cp437::toUtf8(trimmed(cp437)); }

icaltimetype localTime(dates::PackedDate date, dates::Minutes start) {
  const dates::DateParts d = dates::unpackDate(date);
  icaltimetype t = icaltime_null_time();
  t.year = d.year;
  t.month = d.month;
  t.day = d.day;
  t.hour = start / 60;
  t.minute = start % 60;
  t.is_date = 0;
  return t;  // no zone: the office's own wall-clock time
}

// "SMITH,JOHN" -> "JOHN SMITH" reads better on a phone.
std::string displayName(const std::string& unpacked) {
  const std::string name = trimmed(unpacked);
  const std::size_t comma = name.find(',');
  if (comma == std::string::npos) return name;
  const std::string first = trimmed(name.substr(comma + 1));
  const std::string last = trimmed(name.substr(0, comma));
  return first.empty() ? last : first + " " + last;
}

std::string uidOf(const CalendarAppointment& a, std::set<std::string>& used) {
  char base[96];
  std::snprintf(base, sizeof base, "%s-%s-%s-%.0f", trimmed(a.providerCode).c_str(),
                dates::recordDate(a.date).c_str(), dates::minutesToHHMM(a.start).c_str(), a.clientRecord);
  std::string uid = base;
  // Two entries of one client at one time with one provider (a group booked
  // twice) still get identities of their own.
  for (int n = 2; used.count(uid) != 0; ++n) uid = std::string(base) + "-" + std::to_string(n);
  used.insert(uid);
  return platform::cp437::toUtf8(uid) + "@rix";
}

struct ComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

}  // namespace

std::string calendarText(const std::vector<CalendarAppointment>& appointments, const std::string& office,
                         platform::CivilDate stampDate, platform::TimeOfDay stampTime) {
  std::unique_ptr<icalcomponent, ComponentFree> calendar(icalcomponent_new_vcalendar());
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//RIX//Appointment book//EN"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));

  icaltimetype stamp = icaltime_null_time();
  stamp.year = stampDate.year;
  stamp.month = stampDate.month;
  stamp.day = stampDate.day;
  stamp.hour = stampTime.hour;
  stamp.minute = stampTime.minute;
  stamp.second = stampTime.second;
  // The clock's time of day is written as the stamp's UTC time: a stamp only
  // has to grow from one export to the next.
  stamp.zone = icaltimezone_get_utc_timezone();

  const std::string location = utf8(office);
  std::set<std::string> used;
  for (const CalendarAppointment& a : appointments) {
    icalcomponent* event = icalcomponent_new_vevent();
    icalcomponent_add_property(event, icalproperty_new_uid(uidOf(a, used).c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event, icalproperty_new_dtstart(localTime(a.date, a.start)));
    icalcomponent_add_property(event, icalproperty_new_duration(icaldurationtype_from_int(a.length * 60)));
    const std::string client = displayName(a.clientName);
    const std::string provider = utf8(a.providerName).empty() ? utf8(a.providerCode) : utf8(a.providerName);
    std::string summary = client + " - " + provider;
    if (a.noShow) summary += " (no-show)";
    icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
    std::string description = "Client: " + client;
    if (!trimmed(a.clientNumber).empty()) description += " #" + utf8(a.clientNumber);
    description += "\nProvider: " + utf8(a.providerCode) + " " + utf8(a.providerName);
    if (!trimmed(a.services).empty()) description += "\nServices: " + utf8(a.services);
    description += "\nLength: " + std::to_string(a.length) + " minutes";
    icalcomponent_add_property(event, icalproperty_new_description(description.c_str()));
    if (!location.empty()) icalcomponent_add_property(event, icalproperty_new_location(location.c_str()));
    if (!utf8(a.providerCode).empty())
      icalcomponent_add_property(event, icalproperty_new_categories(utf8(a.providerCode).c_str()));
    icalcomponent_add_component(calendar.get(), event);
  }
  char* text = icalcomponent_as_ical_string_r(calendar.get());
  std::string out = text != nullptr ? text : "";
  std::free(text);
  return out;
}

}  // namespace reports
