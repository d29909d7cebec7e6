#pragma once
// rix-office reminders: one day's appointments with what a reminder call or
// an SMS gateway needs, taken from the day schedule's own tables.
#include <string>
#include <vector>

#include "book/store/store.h"
#include "tool_arguments.h"

namespace office {

struct Reminder {
  std::string time;      // as the day schedule shows it
  std::string provider;  // the provider's name
  std::string client;    // "FIRST LAST", or the book's packed name when the folder is not there
  std::string homePhone, workPhone;
  std::vector<std::string> services;  // codes
  friend bool operator==(const Reminder&, const Reminder&) = default;
};

// Every appointment (not the not-available blocks) of each provider's day,
// providers in their order, each day in the book's order.
std::vector<Reminder> remindersOf(const book::BookTables& tables, dates::PackedDate day,
                                  const std::filesystem::path& clientFile);

int runReminders(const Arguments& a, const ToolStreams& io, platform::Clock& clock);

}  // namespace office
