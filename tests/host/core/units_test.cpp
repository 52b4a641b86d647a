/*
 * Starts and stops units whose callbacks append to a log, then compares the log with the expected
 * order. InitializeUnit counts starts per unit, and FinalizeUnits takes no argument because the
 * started units are tracked outside the fixture. The tests cover repeated starts, nested starts,
 * failures on either side, and a unit destroyed while started.
 */
#include "host/core/units.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/core/exceptions.h"

namespace host {
namespace {

// Units that write "start X" and "stop X" to a log; a unit can be told to fail its start-up.
class UnitsTest : public testing::Test {
 protected:
  // Units left started by a test would otherwise carry over into the next one. This runs before
  // the fixture's members are destroyed, so the stop callbacks can still write to Log.
  void TearDown() override { FinalizeUnits(); }

  // Units are held by pointer so that returned references stay valid when the vector grows. The
  // name is compared with FailingUnit when the unit starts, not when it is made, so a test can
  // switch the failure on and off later.
  TUnit& MakeUnit(const std::string& Name) {
    Units.push_back(std::make_unique<TUnit>(
        Name,
        [this, Name] {
          if (Name == FailingUnit)
            throw Exception("cannot start " + Name);
          Log.push_back("start " + Name);
        },
        [this, Name] { Log.push_back("stop " + Name); }));
    return *Units.back();
  }

  std::vector<std::string> Log;
  std::string FailingUnit;
  // Declared after Log, so the units are destroyed first, while the log their callbacks use still
  // exists.
  std::vector<std::unique_ptr<TUnit>> Units;
};

using TLog = std::vector<std::string>;

TEST_F(UnitsTest, StartsOnceAndStopsInReverseOrder) {
  TUnit& A = MakeUnit("A");
  TUnit& B = MakeUnit("B");
  TUnit& C = MakeUnit("C");
  for (int Pass = 0; Pass < 2; ++Pass) {  // the module initialised twice
    InitializeUnit(A);
    InitializeUnit(B);
    InitializeUnit(C);
  }
  EXPECT_EQ(Log, (TLog{"start A", "start B", "start C"}));
  EXPECT_EQ(A.InitCount(), 2);
  // One call takes A from a count of 2 to 0 and stops it once; it does not need a call for each
  // start.
  FinalizeUnits();
  EXPECT_EQ(Log, (TLog{"start A", "start B", "start C", "stop C", "stop B", "stop A"}));
  EXPECT_EQ(A.InitCount(), 0);
  EXPECT_EQ(C.InitCount(), 0);
  FinalizeUnits();  // nothing left to stop
  EXPECT_EQ(Log.size(), 6u);
}

TEST_F(UnitsTest, StartsAgainAfterShutDown) {
  TUnit& A = MakeUnit("A");
  InitializeUnit(A);
  FinalizeUnits();
  InitializeUnit(A);
  EXPECT_EQ(A.InitCount(), 1);
  EXPECT_EQ(Log, (TLog{"start A", "stop A", "start A"}));
}

TEST_F(UnitsTest, FailedStartUpPropagatesAndCanBeRetried) {
  TUnit& A = MakeUnit("A");
  TUnit& B = MakeUnit("B");
  InitializeUnit(A);
  FailingUnit = "B";
  try {
    InitializeUnit(B);
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "cannot start B");
  }
  EXPECT_EQ(B.InitCount(), 0);
  FailingUnit.clear();
  // The failed attempt left no count and no log line, so this one runs the start-up afresh and B
  // takes its place after A.
  InitializeUnit(B);
  EXPECT_EQ(B.InitCount(), 1);
  FinalizeUnits();
  EXPECT_EQ(Log, (TLog{"start A", "start B", "stop B", "stop A"}));
}

TEST_F(UnitsTest, FailedUnitIsNotShutDown) {
  TUnit& A = MakeUnit("A");
  FailingUnit = "A";
  EXPECT_THROW(InitializeUnit(A), Exception);
  FinalizeUnits();
  EXPECT_TRUE(Log.empty());
}

TEST_F(UnitsTest, UnitsStartedByAStartUpStopAfterIt) {
  TUnit& Base = MakeUnit("Base");
  // Bar is asked for first, but Base finishes starting first. Stopping reverses the order of
  // finished starts, so Bar can still rely on Base while it shuts down.
  TUnit Bar(
      "Bar",
      [&] {
        InitializeUnit(Base);
        Log.push_back("start Bar");
      },
      [&] { Log.push_back("stop Bar"); });
  InitializeUnit(Bar);
  FinalizeUnits();
  EXPECT_EQ(Log, (TLog{"start Base", "start Bar", "stop Bar", "stop Base"}));
}

TEST_F(UnitsTest, StartUpThatStartsItsOwnUnitRaises) {
  // The lambda needs a unit that is not yet built, so it captures this pointer by reference; it is
  // filled in before the start-up runs.
  TUnit* Self = nullptr;
  TUnit Loop("Loop", [&] { InitializeUnit(*Self); });
  Self = &Loop;
  try {
    InitializeUnit(Loop);
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Unit Loop was started again by its own start-up");
  }
  EXPECT_EQ(Loop.InitCount(), 0);
}

TEST_F(UnitsTest, FailingShutDownDoesNotStopTheOthers) {
  TUnit& A = MakeUnit("A");
  TUnit Bad(
      "Bad", [] {}, [] { throw Exception("cannot stop Bad"); });
  TUnit& C = MakeUnit("C");
  InitializeUnit(A);
  InitializeUnit(Bad);
  InitializeUnit(C);
  try {
    // C stops, Bad throws, and A is stopped all the same before the exception gets out. Bad's
    // count still returns to 0, so it is not tried again in TearDown.
    FinalizeUnits();
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "cannot stop Bad");
  }
  EXPECT_EQ(Log, (TLog{"start A", "start C", "stop C", "stop A"}));
  EXPECT_EQ(Bad.InitCount(), 0);
}

TEST_F(UnitsTest, DestroyedUnitIsForgotten) {
  TUnit& A = MakeUnit("A");
  InitializeUnit(A);
  {
    // Leaving the block destroys a started unit without running its stop callback. A kept pointer
    // to it would dangle in FinalizeUnits.
    TUnit Temporary(
        "Temporary", [] {}, [&] { Log.push_back("stop Temporary"); });
    InitializeUnit(Temporary);
  }
  FinalizeUnits();
  EXPECT_EQ(Log, (TLog{"start A", "stop A"}));
}

}  // namespace
}  // namespace host
