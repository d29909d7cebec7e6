// The contents of the sample office: a small group practice on a Monday in
// August 1988, with the calendars of the summer around it.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "dates/dates.h"
#include "sample_office.h"

namespace sample {

namespace {

using dates::Minutes;
using dates::PackedDate;

// Gives exactly width characters: longer text is cut, shorter text is filled with blanks on the
// right. Record values are later strung together without separators, so one value of the wrong
// width would shift all the fields behind it.
std::string pad(std::string_view s, std::size_t width) {
  std::string out(s.substr(0, std::min(s.size(), width)));
  out.resize(width, ' ');
  return out;
}
// Right-aligns the number, so number(15, 3) gives " 15". A number with more digits than width is
// not cut and comes out too wide, so callers must choose a width that holds it.
std::string number(int n, std::size_t width) {
  std::string s = std::to_string(n);
  return std::string(width > s.size() ? width - s.size() : 0, ' ') + s;
}
// Comes out as 13 characters, such as "(503)555-4410", as long as area and exchange have at most
// three digits and line at most four. The blank work phone in clientRecord has to keep the same
// width.
std::string phone(int area, int exchange, int line) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "(%03d)%03d-%04d", area, exchange, line);
  return buf;
}
std::string recordDateOf(int year, int month, int day) {
  return dates::recordDate(dates::makeDate(year, month, day));
}

// --- providers --------------------------------------------------------------

struct Period {
  // The times are kept as the text that goes into the record. An empty string becomes a blank
  // field, which is how a half day leaves out its second period.
  const char* amStart;
  const char* amEnd;
  const char* pmStart;
  const char* pmEnd;
};
// One provider as the tables below describe it. The position in Providers, counted from 1, is the
// number that ApptSpec::provider refers to, so a provider inserted in the middle would move the
// appointments of those after it.
struct ProviderSpec {
  const char* code;
  const char* name;
  int phoneLine;
  const char* specialty;
  // The numbers in week count these from 1: a day with 2 is worked by the second schedule, and 0
  // needs no schedule at all.
  std::array<Period, 5> schedules;
  // Schedule worked Monday .. Sunday (0 = off).
  std::array<int, 7> week;
};

// Fills the schedule places a provider does not use; each of its four times is written as six
// blanks.
constexpr Period Off{"", "", "", ""};

// Different days for each: full days, a half day, late hours, a Saturday
// morning, one long period without a lunch break (END1A and START1P blank).
const ProviderSpec Providers[] = {
    {"ANDR", "Dr. R. Anderson", 4410, "Family",
     {{{"08:00a", "12:00p", "01:00p", "05:00p"}, {"08:00a", "12:00p", "", ""}, Off, Off, Off}},
     {1, 1, 2, 1, 1, 0, 0}},
    {"BREN", "Dr. P. Brennan", 4412, "Internal",
     {{{"09:00a", "12:30p", "01:30p", "06:00p"}, {"07:30a", "11:30a", "", ""}, Off, Off, Off}},
     {1, 1, 1, 1, 2, 0, 0}},
    {"CHEN", "Dr. Lily Chen", 4415, "Pediatric",
     {{{"08:30a", "12:00p", "01:00p", "04:30p"}, {"10:00a", "", "", "07:00p"}, Off, Off, Off}},
     {1, 2, 1, 1, 1, 0, 0}},
    {"DELG", "M. Delgado, PT", 4418, "Phys.Ther",
     {{{"07:00a", "11:00a", "12:00p", "03:00p"}, Off, Off, Off, Off}},
     {1, 1, 1, 1, 1, 0, 0}},
    {"EVAN", "Tom Evans, DC", 4420, "Chiropr.",
     {{{"10:00a", "01:00p", "02:00p", "07:00p"}, {"09:00a", "12:00p", "", ""}, Off, Off, Off}},
     {1, 0, 1, 0, 1, 2, 0}},
    {"FOXS", "Dr. Sarah Fox", 4424, "Dermatol.",
     {{{"08:00a", "11:30a", "12:30p", "04:30p"}, {"01:00p", "05:00p", "", ""}, Off, Off, Off}},
     {1, 2, 0, 1, 2, 0, 0}},
    {"GRAN", "Ann Grant, RN", 4430, "Nursing",
     {{{"08:00a", "", "", "04:00p"}, Off, Off, Off, Off}},
     {0, 1, 1, 1, 1, 0, 0}},
};

// Four descriptive fields are followed by five schedules of four times each, 24 values in all.
// Their order and widths must agree with the provider file's schema, because the writer joins them
// by position and not by name.
Record providerRecord(const ProviderSpec& p) {
  Record r = {pad(p.code, 4), pad(p.name, 20), phone(503, 555, p.phoneLine), pad(p.specialty, 9)};
  for (const Period& s : p.schedules)
    for (const char* t : {s.amStart, s.amEnd, s.pmStart, s.pmEnd}) r.push_back(pad(t, 6));
  return r;
}

// Office holidays of the sample summer: nobody works.
bool holiday(PackedDate d) {
  // Takes precedence over the weekly pattern in calendarRecord. Both dates are Mondays, so
  // providers whose week has a 1 there still get 0 on these two days.
  return d == dates::makeDate(1988, 7, 4) || d == dates::makeDate(1988, 9, 5);
}

// One provider's month: the code, the month key and then 31 day values, each the number of the
// schedule worked that day or 0 for off. The weekday indexes week, which starts at Monday, so the
// first provider has 2 on Wednesday, August 10, and 1 on the days either side of it.
Record calendarRecord(const ProviderSpec& p, int month) {
  Record r = {pad(p.code, 4), dates::monthKey(dates::makeDate(1988, month, 1))};
  for (int day = 1; day <= 31; ++day) {
    int code = 0;
    // The record has 31 places whatever the month. Places past its end, such as September 31, stay
    // 0, and no date is built for them.
    if (day <= dates::daysInMonth(1988, month)) {
      const PackedDate d = dates::makeDate(1988, month, day);
      code = holiday(d) ? 0 : p.week[static_cast<std::size_t>(dates::dayOfWeek(d))];
    }
    r.push_back(number(code, 1));
  }
  return r;
}

// --- services ---------------------------------------------------------------

struct ServiceSpec {
  // The code is what the appointment table uses to name a service; serviceNumber turns it into the
  // position stored in the book.
  const char* code;
  const char* description;
  // In minutes, written to the record as three right-aligned characters.
  int length;
  const char* hcfa;
};
// In code order, which is the order of the service index and so the
// positions the book refers to.
const ServiceSpec Services[] = {
    {"ADJ", "Spinal adjustmt", 15, "98940"}, {"CON", "Consultation", 30, "99243"},
    {"DER", "Skin biopsy", 20, "11100"},     {"ECG", "ECG tracing", 15, "93000"},
    {"EST", "Office visit", 15, "99213"},    {"FLU", "Flu shot", 10, "90658"},
    {"IMM", "Immunization", 10, "90700"},    {"LAB", "Lab draw", 10, "36415"},
    {"NPE", "New patient", 45, "99203"},     {"PHY", "Physical exam", 30, "99396"},
    {"PTE", "PT evaluation", 45, "97001"},   {"THX", "Therapeutic ex", 30, "97110"},
};

// Positions count from 1, so "PHY", the tenth row, gives 10. An empty or unknown code gives 0,
// which is how an appointment without a second service is stored. A misspelled code in the
// appointment table would therefore turn into no service, without any message.
int serviceNumber(std::string_view code) {
  for (std::size_t i = 0; i < std::size(Services); ++i)
    if (code == Services[i].code) return static_cast<int>(i) + 1;
  return 0;
}

// --- clients ----------------------------------------------------------------

struct ClientSpec {
  const char* last;
  const char* first;
  const char* street;
  int city;  // index into Cities
  // Used for the birth date and, by the year alone, for the choice between the two age classes in
  // clientRecord.
  int birthYear, birthMonth, birthDay;
};
struct City {
  const char* name;
  const char* state;
  const char* zip;
  // The area code of the client's home phone. Work phones use 503 whatever the city.
  int area;
};
const City Cities[] = {
    {"Portland", "OR", "97205", 503}, {"Beaverton", "OR", "97005", 503}, {"Gresham", "OR", "97030", 503},
    {"Lake Oswego", "OR", "97034", 503}, {"Vancouver", "WA", "98660", 206}, {"Tigard", "OR", "97223", 503},
};
// The position here, counted from 1, is the client's record number, and the appointments refer to
// it. New clients belong at the end, since a row put in earlier would hand later appointments to
// the wrong people. The names run in alphabetical order to Zimmerman and then start again at
// Adams, so record order is not name order.
const ClientSpec Clients[] = {
    {"Abbott", "Margaret", "1420 SW Elm St", 0, 1941, 3, 12},
    {"Baker", "Thomas", "88 NE Fremont Ave", 0, 1955, 11, 2},
    {"Castillo", "Rosa", "2310 SE Division St", 0, 1962, 6, 21},
    {"Dawson", "Henry", "17 Maple Ct", 1, 1930, 1, 30},
    {"Ellis", "Karen", "904 Oak Ridge Dr", 1, 1968, 9, 9},
    {"Fischer", "Walter", "3315 N Vancouver Ave", 0, 1947, 4, 17},
    {"Garcia", "Elena", "612 E Burnside St", 0, 1979, 12, 5},
    {"Hughes", "David", "45 Cedar Ln", 2, 1951, 7, 28},
    {"Ito", "Kenji", "1207 NW Johnson St", 0, 1960, 2, 14},
    {"Jensen", "Linda", "780 Lakeview Blvd", 3, 1944, 10, 3},
    {"Kowalski", "Peter", "5520 SE Foster Rd", 0, 1938, 5, 19},
    {"Larsen", "Ingrid", "31 Birch St", 4, 1972, 8, 8},
    {"Martin", "Paul", "2001 Main St", 4, 1958, 3, 1},
    {"Nguyen", "Anh", "4418 SE 82nd Ave", 0, 1983, 1, 22},
    {"O'Neil", "Patrick", "96 Hawthorne Blvd", 0, 1949, 3, 17},
    {"Peterson", "Carol", "1130 Greenway Dr", 5, 1936, 11, 25},
    {"Quinn", "Brian", "250 River Rd", 2, 1966, 6, 6},
    {"Ramirez", "Luis", "1876 N Lombard St", 0, 1975, 4, 30},
    {"St. John", "Alice", "7 Church Hill Rd", 3, 1952, 12, 24},
    {"Thompson", "George", "3400 SW Macadam Ave", 0, 1927, 2, 8},
    {"Underwood", "Beth", "615 Spruce Ave", 1, 1970, 7, 4},
    {"Vasquez", "Maria", "2828 NE Sandy Blvd", 0, 1964, 10, 10},
    {"Walker", "James", "140 Pine St", 5, 1957, 5, 5},
    {"Young", "Deborah", "909 Columbia Way", 4, 1961, 9, 15},
    {"Zimmerman", "Frank", "61 Orchard Ln", 2, 1939, 8, 31},
    {"Adams", "Susan", "2150 SW Vista Ave", 0, 1967, 2, 27},
    {"Bishop", "Robert", "18 Willow Ct", 1, 1945, 6, 13},
    {"Carter", "Nancy", "4701 SE Woodstock Blvd", 0, 1954, 3, 29},
    {"Dixon", "Michael", "335 Alder St", 2, 1976, 11, 11},
    {"Edwards", "Joan", "5 Park Pl", 3, 1933, 4, 4},
    {"Foster", "William", "1212 Evergreen Way", 4, 1950, 1, 9},
    {"Gibson", "Helen", "76 Sunset Dr", 5, 1942, 7, 19},
    {"Harris", "Richard", "2640 NE Broadway", 0, 1963, 10, 28},
    {"Iverson", "Kristin", "419 Meadow Ln", 1, 1980, 5, 16},
    {"Johnson", "Mary", "1505 SE Belmont St", 0, 1948, 8, 2},
    {"Johnson", "Mark", "1505 SE Belmont St", 0, 1946, 12, 12},
    {"Keller", "Joseph", "803 Hillcrest Rd", 3, 1959, 9, 23},
    {"Lopez", "Carmen", "2277 N Williams Ave", 0, 1971, 3, 3},
    {"Murphy", "Kathleen", "12 Shamrock Ln", 2, 1956, 3, 17},
    {"Nelson", "Eric", "940 Fir Ave", 5, 1965, 6, 30},
    {"Olsen", "Greta", "58 Harbor Dr", 4, 1935, 2, 2},
    {"Patel", "Ravi", "3090 SW Beaverton Hwy", 1, 1969, 11, 19},
    {"Reed", "Barbara", "725 NE Killingsworth", 0, 1943, 4, 26},
    {"Santos", "Miguel", "1840 SE Stark St", 0, 1982, 7, 7},
    {"Taylor", "Jennifer", "66 Rosewood Ct", 3, 1973, 12, 1},
    {"Ulrich", "Hans", "3901 N Interstate Ave", 0, 1931, 10, 14},
    {"Vogel", "Anna", "287 Lilac Ln", 2, 1977, 5, 21},
    {"Warren", "Charles", "1450 Country Club Rd", 3, 1940, 8, 18},
    {"Xavier", "Lucia", "503 Magnolia St", 5, 1974, 1, 6},
    {"Yamamoto", "Yuki", "2112 NW Thurman St", 0, 1966, 4, 9},
    {"Zeller", "Ruth", "840 Pioneer Pkwy", 2, 1928, 6, 24},
    {"Bell", "Andrew", "4026 SE Hawthorne", 0, 1984, 9, 30},
    {"Clark", "Dorothy", "19 Elmwood Ave", 1, 1937, 3, 8},
    {"Duffy", "Sean", "1167 Mill Plain Blvd", 4, 1962, 2, 19},
    {"Engel", "Monika", "555 Bridgeport Rd", 5, 1953, 10, 22},
    {"Flynn", "Maureen", "71 Tualatin Ave", 3, 1958, 12, 30},
    {"Grant", "Steven", "2480 NE Glisan St", 0, 1970, 5, 12},
    {"Holt", "Virginia", "310 Cascade Dr", 2, 1932, 11, 4},
    {"Irwin", "Gary", "1906 SE 39th Ave", 0, 1961, 7, 27},
    {"Jordan", "Tamara", "842 Sycamore St", 1, 1978, 2, 11},
};
constexpr int ClientCount = static_cast<int>(std::size(Clients));

// clientRecord deals these out by the remainder of the client number, which starts at 1: client 1
// gets the second entry, "Friend", and client 6 the first. Adding or removing an entry changes the
// value for many clients.
const char* const Referrals[] = {"Yellow Pg", "Friend", "Dr. Moss", "Insurance", "Walk-in", "Newspaper"};
const char* const Classes[] = {"Blue Cross", "Medicare", "Private pay", "Kaiser", "Workers comp"};

// --- appointments -------------------------------------------------------------

struct ApptSpec {
  // This number and the client number below are positions in the tables above and are not checked
  // when the book is built, so a new row must name a provider and a client that exist.
  int provider;  // 1-based record number
  int month, day;
  int hour, minute;
  int length;
  int client;  // 1-based record number; 0 = a not-available block
  // Service codes, with "" for none. They are looked up only for rows with a client; a
  // not-available block ignores them, and its flags too.
  const char* service1;
  const char* service2;
  std::uint8_t flags;
};

constexpr std::uint8_t NS = book::NoShowFlag;
constexpr std::uint8_t PL = book::PrintLaterFlag;

// 08/08/88, a Monday: providers 1 .. 6 work a full day; Ann Grant is off on
// Mondays. The days around it hold a few visits too, so finding a client's
// next appointment has somewhere to go.
const ApptSpec Appts[] = {
    // Dr. Anderson: a group (two at 10:00), a lunch block, a no-show.
    {1, 8, 8, 8, 0, 30, 1, "PHY", "LAB", 0},
    {1, 8, 8, 8, 30, 15, 2, "EST", "", 0},
    {1, 8, 8, 8, 45, 15, 3, "EST", "", NS},
    {1, 8, 8, 9, 0, 45, 4, "NPE", "", 0},
    {1, 8, 8, 10, 0, 30, 5, "CON", "", 0},
    {1, 8, 8, 10, 0, 30, 6, "CON", "", 0},
    {1, 8, 8, 10, 30, 15, 7, "IMM", "", PL},
    {1, 8, 8, 11, 0, 30, 8, "PHY", "ECG", 0},
    {1, 8, 8, 11, 30, 15, 9, "EST", "", 0},
    {1, 8, 8, 12, 0, 60, 0, "", "", 0},
    {1, 8, 8, 13, 0, 15, 10, "EST", "LAB", 0},
    {1, 8, 8, 13, 15, 15, 11, "FLU", "", 0},
    {1, 8, 8, 14, 0, 45, 12, "NPE", "LAB", PL},
    {1, 8, 8, 15, 0, 15, 13, "EST", "", 0},
    {1, 8, 8, 15, 30, 30, 14, "PHY", "", 0},
    {1, 8, 8, 16, 15, 15, 15, "EST", "", 0},
    {1, 8, 9, 9, 0, 15, 1, "EST", "", 0},
    {1, 8, 10, 8, 30, 30, 16, "CON", "", 0},
    // Dr. Brennan
    {2, 8, 5, 9, 30, 15, 17, "EST", "", 0},
    {2, 8, 8, 9, 0, 30, 18, "CON", "ECG", 0},
    {2, 8, 8, 9, 30, 15, 19, "EST", "", 0},
    {2, 8, 8, 10, 0, 15, 20, "EST", "LAB", 0},
    {2, 8, 8, 10, 15, 45, 21, "NPE", "", 0},
    {2, 8, 8, 11, 15, 15, 22, "EST", "", NS},
    {2, 8, 8, 12, 30, 60, 0, "", "", 0},
    {2, 8, 8, 13, 30, 30, 23, "PHY", "", 0},
    {2, 8, 8, 14, 0, 15, 24, "ECG", "", 0},
    {2, 8, 8, 14, 30, 30, 25, "CON", "", PL},
    {2, 8, 8, 15, 30, 15, 26, "EST", "", 0},
    {2, 8, 8, 16, 0, 15, 1, "ECG", "", 0},
    {2, 8, 8, 17, 0, 30, 27, "PHY", "LAB", 0},
    // Dr. Chen: children's visits, one squeezed into her lunch hour.
    {3, 8, 8, 8, 30, 30, 29, "PHY", "IMM", 0},
    {3, 8, 8, 9, 0, 15, 30, "EST", "", 0},
    {3, 8, 8, 9, 15, 15, 31, "EST", "", 0},
    {3, 8, 8, 9, 30, 30, 32, "PHY", "", PL},
    {3, 8, 8, 10, 30, 15, 33, "IMM", "FLU", 0},
    {3, 8, 8, 11, 0, 45, 34, "NPE", "", 0},
    {3, 8, 8, 12, 0, 15, 28, "IMM", "", 0},
    {3, 8, 8, 13, 0, 15, 35, "EST", "", 0},
    {3, 8, 8, 13, 30, 15, 36, "EST", "", NS},
    {3, 8, 8, 14, 0, 30, 37, "PHY", "", 0},
    {3, 8, 8, 15, 0, 60, 0, "", "", 0},
    {3, 8, 8, 16, 0, 15, 38, "IMM", "", 0},
    // Maria Delgado: therapy sessions from 07:00.
    {4, 8, 8, 7, 0, 45, 39, "PTE", "", 0},
    {4, 8, 8, 8, 0, 30, 40, "THX", "", 0},
    {4, 8, 8, 8, 30, 30, 41, "THX", "", 0},
    {4, 8, 8, 9, 0, 30, 42, "THX", "", 0},
    {4, 8, 8, 9, 30, 45, 43, "PTE", "THX", 0},
    {4, 8, 8, 10, 30, 30, 44, "THX", "", 0},
    {4, 8, 8, 12, 0, 30, 45, "THX", "", PL},
    {4, 8, 8, 12, 30, 30, 46, "THX", "", 0},
    {4, 8, 8, 13, 0, 45, 47, "PTE", "", 0},
    {4, 8, 8, 14, 0, 30, 48, "THX", "", NS},
    {4, 8, 10, 8, 0, 30, 39, "THX", "", 0},
    // Tom Evans: late hours, short adjustments.
    {5, 8, 8, 10, 0, 15, 49, "ADJ", "", 0},
    {5, 8, 8, 10, 15, 15, 50, "ADJ", "", 0},
    {5, 8, 8, 10, 30, 30, 51, "CON", "ADJ", 0},
    {5, 8, 8, 11, 0, 15, 52, "ADJ", "", 0},
    {5, 8, 8, 11, 30, 15, 53, "ADJ", "", 0},
    {5, 8, 8, 14, 0, 15, 54, "ADJ", "", 0},
    {5, 8, 8, 14, 15, 15, 55, "ADJ", "", PL},
    {5, 8, 8, 15, 0, 30, 56, "CON", "", 0},
    {5, 8, 8, 16, 0, 15, 57, "ADJ", "", 0},
    {5, 8, 8, 17, 30, 15, 58, "ADJ", "", 0},
    {5, 8, 8, 18, 0, 30, 49, "ADJ", "THX", 0},
    // Dr. Fox
    {6, 8, 8, 8, 0, 20, 59, "DER", "", 0},
    {6, 8, 8, 8, 30, 15, 60, "EST", "", 0},
    {6, 8, 8, 9, 0, 30, 2, "CON", "DER", 0},
    {6, 8, 8, 10, 0, 20, 3, "DER", "", 0},
    {6, 8, 8, 11, 0, 60, 0, "", "", 0},
    {6, 8, 8, 13, 0, 15, 8, "EST", "", 0},
    {6, 8, 8, 13, 30, 30, 12, "CON", "", 0},
    {6, 8, 8, 14, 30, 20, 16, "DER", "", NS},
    {6, 8, 8, 15, 30, 15, 20, "EST", "", 0},
    // Ann Grant: not on Mondays.
    {7, 8, 9, 8, 0, 10, 11, "FLU", "", 0},
    {7, 8, 9, 8, 15, 10, 24, "IMM", "", 0},
    {7, 8, 9, 9, 0, 10, 30, "LAB", "", 0},
};

// The client's next appointment from the sample day on, as the folder keeps it.
std::string nextApptOf(int client) {
  // Starting from NoDate relies on it comparing greater than a real date, so that the first match
  // replaces it; if it is still there at the end, the client has no coming visit.
  PackedDate best = dates::NoDate;
  for (const ApptSpec& a : Appts) {
    const PackedDate d = dates::makeDate(1988, a.month, a.day);
    // The table is grouped by provider and not by date, so the whole of it is searched for the
    // earliest day. Client 16 shows why: the row for August 10 comes before the one for August 8,
    // and August 8 must win. Client 17 was seen only on August 5, before the sample day, and gets
    // a blank date.
    if (a.client == client && d >= dates::makeDate(1988, 8, 8) && d < best) best = d;
  }
  return best == dates::NoDate ? std::string(8, ' ') : dates::recordDate(best);
}

// Builds the record for client n, counted from 1. What the client table does not hold is worked
// out from n by remainders, so each run gives the same data while the clients still differ. The
// values must stay in the order of the client file's fields, because the writer goes by position.
Record clientRecord(int n) {
  const ClientSpec& c = Clients[n - 1];
  const City& city = Cities[c.city];
  Record r;
  r.push_back(pad(std::to_string(1000 + n), 10));              // REG_NUMBER
  r.push_back(pad(c.last, 20));                                 // LASTNAME
  r.push_back(pad(c.first, 10));                                // FIRSTNAME
  r.push_back(pad(c.street, 25));                               // ADDRESS
  r.push_back(pad(city.name, 15));                              // CITY
  r.push_back(pad(city.state, 2));                              // STATE
  r.push_back(pad(city.zip, 10));                               // ZIP
  // The remainders keep the exchange within 200 ... 899 and the line within 1000 ... 9999, so the
  // number always fills its width. Client 1 gets (503)237-1613.
  r.push_back(phone(city.area, 200 + (n * 37) % 700, 1000 + (n * 613) % 9000));  // H_PHONE
  // Every third client has no work phone, which gives the reminder list both cases to show. The
  // blanks are as wide as a number made by phone().
  r.push_back(n % 3 == 0 ? std::string(13, ' ') : phone(503, 555, 2000 + n * 17));  // W_PHONE
  r.push_back(pad(Referrals[n % std::size(Referrals)], 10));    // REFERRAL
  // A visit earlier in the summer for most; the next one from the book.
  r.push_back(n % 4 == 0 ? std::string(8, ' ') : recordDateOf(1988, 6 + n % 2, 1 + (n * 7) % 28));  // LAST_APPT
  r.push_back(nextApptOf(n));                                   // NEXT_APPT
  // Years run over 1985 ... 1987 and days stop at 28, so February needs no special case: client 1
  // gets February 2, 1986.
  r.push_back(recordDateOf(1985 + n % 3, 1 + n % 12, 1 + n % 28));  // KEY_DATE
  r.push_back(recordDateOf(c.birthYear, c.birthMonth, c.birthDay));  // BIRTH_DATE
  r.push_back(pad(Classes[n % std::size(Classes)], 25));        // CLASSIF_1
  // Only the year counts, so a client born at any time in 1970 falls in the second class.
  r.push_back(pad(c.birthYear < 1970 ? "Adult" : "Minor/student", 25));  // CLASSIF_2
  for (int k = 1; k <= 8; ++k) {                                // C1_SENT .. C8_RCVD
    // Every client has the first of the eight pairs sent, and clients with even numbers the second
    // as well; the rest stay blank. Client 2 has July 4 and July 5 as sent dates.
    const bool sent = k == 1 || (k == 2 && n % 2 == 0);
    r.push_back(sent ? recordDateOf(1988, 7, 1 + (n + k) % 28) : std::string(8, ' '));
    // Every third client has no received date, so there are letters still waiting for an answer.
    // For client 2 the received dates are July 6 and July 7.
    r.push_back(sent && n % 3 != 0 ? recordDateOf(1988, 7, 3 + (n + k) % 26) : std::string(8, ' '));
  }
  // An empty note still fills its 60 characters; most clients have one, since only every fifth
  // gets this text.
  r.push_back(pad(n % 5 == 0 ? "Prefers morning appointments" : "", 60));  // NOTES_1
  r.push_back(pad(n % 7 == 0 ? "Allergic to penicillin" : "", 60));        // NOTES_2
  r.push_back(pad("", 60));                                                // NOTES_3
  return r;
}

}  // namespace

// Turns the tables above into the rows of four record files and a filled appointment book. Both
// sides number providers, services and clients by table position from 1, which is what makes the
// book's references fit the record files, so the rows must be pushed in table order.
SampleSet buildSampleSet() {
  SampleSet set;
  for (const ProviderSpec& p : Providers) set.providers.push_back(providerRecord(p));
  // July, August and September for each provider in turn, 21 records in all.
  for (const ProviderSpec& p : Providers)
    for (int month = 7; month <= 9; ++month) set.calendars.push_back(calendarRecord(p, month));
  for (const ServiceSpec& s : Services)
    set.services.push_back({pad(s.code, 3), pad(s.description, 15), number(s.length, 3), pad(s.hcfa, 5)});
  for (int n = 1; n <= ClientCount; ++n) set.clients.push_back(clientRecord(n));

  book::BookTables& b = set.book;
  const int providerCount = static_cast<int>(std::size(Providers));
  // One row more than there are providers, because they are numbered from 1 and row 0 is not
  // filled here.
  b.ProviderTable.resize(static_cast<std::size_t>(providerCount) + 1);
  for (int p = 1; p <= providerCount; ++p) {
    b.ProviderTable[static_cast<std::size_t>(p)].code = Providers[p - 1].code;
    // The book keeps 15 characters of the name, where the provider record has 20.
    b.ProviderTable[static_cast<std::size_t>(p)].name = pad(Providers[p - 1].name, 15);
  }
  // The provider table must be filled before this point, and the empty book and its ranges must be
  // ready before the first appointment is added.
  b.createEmptyBook(book::ApptCapacity);
  b.computeProviderRanges();
  for (const ApptSpec& a : Appts) {
    const PackedDate date = dates::makeDate(1988, a.month, a.day);
    // Minutes since midnight: 13:15 becomes 795.
    const Minutes start = a.hour * 60 + a.minute;
    // Each row starts as a not-available block. Rows with a client then get a name, a record
    // number, services and flags; rows with client 0 are added just as makeBlock leaves them.
    book::ApptEntry e = book::makeBlock(a.provider, date, start, a.length);
    if (a.client != 0) {
      const ClientSpec& c = Clients[a.client - 1];
      // The name is stored in the entry besides the record number, so the book can show it without
      // the client file.
      e.packedName = book::packName(c.first, c.last);
      e.clientRecord = static_cast<std::int16_t>(a.client);
      e.service1 = static_cast<std::uint8_t>(serviceNumber(a.service1));
      e.service2 = static_cast<std::uint8_t>(serviceNumber(a.service2));
      e.flags = a.flags;
    }
    b.addAppt(e);
  }
  // Comes after the last addAppt, so that the finished book, with all its appointments, is what
  // counts as saved.
  b.markBookSaved();
  return set;
}

}  // namespace sample
