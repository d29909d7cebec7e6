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
};

}  // namespace clients
