/*
 * Builds random fixed-width client records: the caller's generator picks a number, a name and a
 * street address, and each is fitted to its field's width before being laid over a blank record.
 */
#pragma once
// Realistic client names for the benchmarks' 32000-folder files, CP437
// letters among them, and the blank padding of fixed-width fields.
#include <cstddef>
#include <random>
#include <string>

namespace rixbench {

// The octal \224 is the same byte as \x94; a hex escape there would run on into the "de" that
// follows, as both are hex digits.
inline const char* LastNames[] = {
    "Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller", "Davis", "Rodriguez", "Martinez",
    "Hernandez", "Lopez", "Gonzalez", "Wilson", "Anderson", "Thomas", "Taylor", "Moore", "Jackson", "Martin",
    "Lee", "Perez", "Thompson", "White", "Harris", "Sanchez", "Clark", "Ramirez", "Lewis", "Robinson",
    "Walker", "Young", "Allen", "King", "Wright", "Scott", "Torres", "Nguyen", "Hill", "Flores",
    "Green", "Adams", "Nelson", "Baker", "Hall", "Rivera", "Campbell", "Mitchell", "Carter", "Roberts",
    "Gomez", "Phillips", "Evans", "Turner", "Diaz", "Parker", "Cruz", "Edwards", "Collins", "Reyes",
    "Stewart", "Morris", "Morales", "Murphy", "Cook", "Rogers", "Gutierrez", "Ortiz", "Morgan", "Cooper",
    "Peterson", "Bailey", "Reed", "Kelly", "Howard", "Ramos", "Kim", "Cox", "Ward", "Richardson",
    "Watson", "Brooks", "Chavez", "Wood", "James", "Bennett", "Gray", "Mendoza", "Ruiz", "Hughes",
    "Price", "Alvarez", "Castillo", "Sanders", "Patel", "Myers", "Long", "Ross", "Foster", "Jimenez",
    "M\x81ller", "Schr\224der", "O'Brien", "McIntyre", "Van der Berg", "Fran\x87ois", "Nakamura", "Kowalski",
};
inline const char* FirstNames[] = {
    "James", "Mary", "John", "Patricia", "Robert", "Jennifer", "Michael", "Linda", "William", "Elizabeth",
    "David", "Barbara", "Richard", "Susan", "Joseph", "Jessica", "Thomas", "Sarah", "Charles", "Karen",
    "Christopher", "Nancy", "Daniel", "Lisa", "Matthew", "Betty", "Anthony", "Margaret", "Mark", "Sandra",
    "Donald", "Ashley", "Steven", "Kimberly", "Paul", "Emily", "Andrew", "Donna", "Joshua", "Michelle",
    "Kenneth", "Dorothy", "Kevin", "Carol", "Brian", "Amanda", "George", "Melissa", "Edward", "Deborah",
};

// Appending a full width of blanks before the cut gives exactly width characters for any input:
// "Lee" at 20 gains 17 blanks, "Christopher" at 10 becomes "Christophe".
inline std::string padded(const std::string& s, std::size_t width) { return (s + std::string(width, ' ')).substr(0, width); }

// A 519-byte client record (deletion flag included): number, last and first
// name, street address; the other fields blank.
inline std::string randomClient(std::mt19937& rng) {
  // Byte 0 stays blank, which marks a dBASE record as not deleted, so the fields start at offset
  // 1.
  std::string r(519, ' ');
  // Numbers can repeat between records. The order of the draws matters: changing it gives
  // different clients for the same seed.
  r.replace(1, 10, padded(std::to_string(rng() % 1000000), 10));
  r.replace(11, 20, padded(LastNames[rng() % std::size(LastNames)], 20));
  r.replace(31, 10, padded(FirstNames[rng() % std::size(FirstNames)], 10));
  r.replace(41, 25, padded(std::to_string(rng() % 9999) + " Main Street", 25));
  return r;
}

}  // namespace rixbench
