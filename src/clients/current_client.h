#pragma once
// The client chosen for booking, kept for the whole run. Screens show its
// number and names; record 0 means no client is current.
#include <string>

namespace clients {

struct CurrentClient {
  int record = 0;          // currentClientRecord: record number in the client file
  std::string number;      // REG_NUMBER as shown after "#"
  std::string firstName;
  std::string lastName;
  // OldKey: the index key of the folder as loaded, so a save that changes
  // the name can move its index entry.
  std::string oldKey;
  // The record as loaded: a date left untouched on the form is written back
  // with its stored eight characters (a birth date of 1950 would otherwise
  // come back through the two-digit window as 2050).
  std::string storedRecord;
};

}  // namespace clients
