// Which old field fills which new one in a re-shape, and how values are
// fitted without losing anything.
#include <gtest/gtest.h>

#include "records/reshape_plan.h"

namespace {

using records::FitValue;
using records::SchemaField;

TEST(ReshapePlan, ValuesFitTheirNewFieldOrAreRefused) {
  struct Case {
    const char* value;
    SchemaField to;
    const char* fitted;  // nullptr: refused
  };
  const Case cases[] = {
      {"Brown       ", {"LASTNAME", 'C', 20}, "Brown               "},
      {"  Smith  ", {"NAME", 'C', 8}, "  Smith "},
      {"Smithsonian", {"NAME", 'C', 8}, nullptr},
      {" 30.0", {"LENGTH", 'N', 3}, " 30"},
      {"  7.5", {"LENGTH", 'N', 3}, nullptr},
      {"   .00", {"LENGTH", 'N', 3}, "  0"},
      {"  -4", {"LENGTH", 'N', 3}, " -4"},
      {" 1234", {"LENGTH", 'N', 3}, nullptr},
      {"  12a", {"LENGTH", 'N', 3}, nullptr},
      {"     ", {"LENGTH", 'N', 3}, "   "},
      {"19880808", {"LAST_APPT", 'D', 8}, "19880808"},
      {"        ", {"LAST_APPT", 'D', 8}, "        "},
      {"08/08/88", {"LAST_APPT", 'D', 8}, nullptr},
  };
  for (const Case& c : cases) {
    const auto got = FitValue(c.value, c.to);
    if (c.fitted == nullptr) {
      EXPECT_FALSE(got) << "'" << c.value << "' into " << c.to.name;
    } else {
      ASSERT_TRUE(got) << "'" << c.value << "' into " << c.to.name;
      EXPECT_EQ(*got, c.fitted) << "'" << c.value << "'";
    }
  }
}

std::vector<dbase::DbFieldInfoResult> fields(std::initializer_list<const char*> names) {
  std::vector<dbase::DbFieldInfoResult> out;
  for (const char* n : names) out.push_back({n, 'C', 6, 0});
  return out;
}

std::vector<std::pair<int, int>> moves(const std::vector<records::FieldCopy>& plan) {
  std::vector<std::pair<int, int>> out;
  for (const auto& c : plan) out.emplace_back(c.from, c.toNumber);
  return out;
}

TEST(ReshapePlan, OlderLayoutsByNumberOthersByName) {
  // The older provider layout: one start and one end per schedule.
  const auto older = records::ReshapePlan(
      'R', fields({"CODE", "NAME", "PHONE", "SPECIALTY", "START1", "END1", "START2", "END2", "START3", "END3",
                   "START4", "END4", "START5", "END5"}));
  const std::vector<std::pair<int, int>> olderMoves = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 8}, {7, 9},
                                                       {8, 12}, {9, 13}, {10, 16}, {11, 17}, {12, 20}, {13, 21},
                                                       {14, 24}};
  EXPECT_EQ(moves(older), olderMoves);
  // A peer's file: an extra column, another order, names in any case.
  const auto peer = records::ReshapePlan('E', fields({"price", "HCFA_CODE", "SERV_CODE", "Length", "DESCRIPTON"}));
  const std::vector<std::pair<int, int>> peerMoves = {{3, 1}, {5, 2}, {4, 3}, {2, 4}};
  EXPECT_EQ(moves(peer), peerMoves);
  // Nothing of the same name: nothing is copied (the original keeps it all).
  EXPECT_TRUE(records::ReshapePlan('E', fields({"A", "B", "C", "D"})).empty());
}

}  // namespace
