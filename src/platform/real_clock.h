#pragma once
// The machine's clock: ticks from a monotonic clock (so a change of the
// machine's time never makes a timed wait jump), time of day and date from
// local time.
#include <chrono>

#include "platform/clock.h"

namespace platform {

class RealClock : public Clock {
 public:
  RealClock();
  Ticks now() override;
  TimeOfDay timeOfDay() override;
  CivilDate machineDate() override;
  std::int64_t utcSeconds() override;
  void sleepUntil(Ticks deadline) override;

  // Time left until a deadline in ticks, never negative; for waits that a
  // system call measures in milliseconds.
  std::chrono::milliseconds untilDeadline(Ticks deadline);

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace platform
