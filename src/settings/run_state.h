#pragma once
// The run-wide values every subsystem may read. One instance per run, owned
// by app::Program; the start-up code and the few screens named in the field
// comments write it.
#include <cstdint>
#include <string>

#include "dates/dates.h"
#include "platform/clock.h"

namespace settings {

struct RunState {
  bool sampleMode = false;          // "/S": sample files, fixed working date
  bool exportAtStart = false;       // "/E": export, then end
  bool fastStart = false;           // "/F" or "/E": no date question, update or farewell
  bool timeAnalysisPresent = false; // VEVOVOZ.COM in the office directory

  int maxProviders = 16;
  int maxClients = 32000;
  int apptCapacity = 2800;

  std::string longName = "RIXPLAN";
  std::string releaseText = "4.1.0";
  std::string titleLabel;           // "** Sample data **" in sample mode
  // The working date; zero until the title screen sets it. Its MM/DD/YY
  // text is made where it is shown (dates::screenDate).
  dates::PackedDate workingDate;
  // MM/DD/YY of the last schedule listing; empty until the first one. The
  // overview's date question starts with it.
  std::string listDateText;
  int findPos = 0;                  // F5 of the day screen: book index found last, 0 = from the start
  int lastFindClient = 0;           // the client findPos belongs to

  // The provider and the day the appointment screens show. Every screen that
  // moves them goes through these two setters.
  int currentProvider() const { return currentProvider_; }  // 1-based
  dates::PackedDate viewDate() const { return viewDate_; }
  void setCurrentProvider(int provider) { currentProvider_ = provider; }
  void setViewDate(dates::PackedDate date) { viewDate_ = date; }

 private:
  int currentProvider_ = 1;
  dates::PackedDate viewDate_;
};

}  // namespace settings
