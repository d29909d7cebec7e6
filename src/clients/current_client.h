#pragma once
// The client chosen for booking, kept for the whole run. Screens show its
// number and names; record 0 means no client is current.
#include <string>

#include "records/record.h"

namespace clients {

struct CurrentClient {
  int record = 0;          // currentClientRecord: record number in the client file
  std::string number;      // REG_NUMBER as shown after "#"
  std::string firstName;
  std::string lastName;
  // The folder as loaded or saved last: a date left untouched on the form is
  // written back with its stored eight characters (a birth date of 1950
  // would otherwise come back through the two-digit window as 2050), and a
  // move past either end of the index goes on from it.
  records::Record loaded;
};

}  // namespace clients
