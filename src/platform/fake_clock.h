#pragma once
// A clock for tests: time moves only when told to (or when a scripted wait
// jumps to its deadline).
#include "platform/clock.h"

namespace platform {

class FakeClock : public Clock {
 public:
  explicit FakeClock(CivilDate date = {1988, 8, 8}, TimeOfDay time = {9, 0, 0, 0})
      : date_(date), startHundredths_(hundredthsOf(time)) {}
  Ticks now() override { return ticks_; }
  TimeOfDay timeOfDay() override;
  CivilDate machineDate() override;
  // The machine's date and time of day read as UTC.
  std::int64_t utcSeconds() override;
  void sleepUntil(Ticks deadline) override { if (deadline > ticks_) ticks_ = deadline; }

  void advance(Ticks n) { ticks_ += n; }
  void setMachineDate(CivilDate date) { date_ = date; }

 private:
  static std::int64_t hundredthsOf(TimeOfDay t);
  CivilDate date_;
  std::int64_t startHundredths_;  // time of day at tick 0
  Ticks ticks_ = 0;
};

}  // namespace platform
