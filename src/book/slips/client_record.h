#pragma once
// A client folder read by record number from the client file (open for the
// whole run), for the printouts that show a client's address, phones, birth
// date and notes beside the appointment book's entries.
#include <string>
#include <vector>

#include "records/record_files.h"

namespace book {

struct ClientRecord {
  int record = 0;
  std::vector<std::string> fields;  // field texts in schema order, full width
  // Field n (1-based: 1 REG_NUMBER, 2 LASTNAME, 3 FIRSTNAME, 4 ADDRESS,
  // 5 CITY, 6 STATE, 7 ZIP, 8 H_PHONE, 9 W_PHONE, 14 BIRTH_DATE,
  // 33-35 NOTES_1-3); empty when the record has fewer fields.
  const std::string& field(int n) const;
};

// False when it could not be read (the record-file error has been shown).
bool readClientRecord(records::RecordFiles& files, int record, ClientRecord& out);

}  // namespace book
