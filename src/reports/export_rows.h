#pragma once
// One exported appointment with everything the three export files show:
// the ten EXPORT.DBF values, the client's folder as stored and the names of
// the provider and the services. All texts CP437, as stored. The texts are
// views of the book and of the client's record: a row lives only while it
// is written to the files.
#include <array>
#include <string_view>

#include "book/store/store.h"
#include "reports/appointment_fields.h"

namespace reports {

// Client fields by number (1-based, as in the client file's schema).
inline constexpr int ClientRegNumber = 1, ClientLastName = 2, ClientFirstName = 3, ClientAddress = 4, ClientCity = 5,
                     ClientState = 6, ClientZip = 7, ClientHomePhone = 8, ClientWorkPhone = 9, ClientReferral = 10,
                     ClientLastAppt = 11, ClientNextAppt = 12, ClientKeyDate = 13, ClientBirthDate = 14,
                     ClientClassif1 = 15, ClientClassif2 = 16;
inline constexpr int ExportedClientFields = 16;

struct ExportedAppointment {
  book::ApptEntry entry;
  AppointmentFields fields;  // as in EXPORT.DBF, the entry's date and time among them
  std::array<std::string_view, ExportedClientFields> client;  // field n at [n - 1]
  std::string_view providerName;
  std::array<std::string_view, 2> serviceNames;  // descriptions; empty without a service

  std::string_view clientField(int n) const { return client[static_cast<std::size_t>(n - 1)]; }
};

}  // namespace reports
