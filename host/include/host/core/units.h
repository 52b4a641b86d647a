// Start-up and shut-down of library units. A unit is started by InitializeUnit, which runs its
// start-up only the first time (a per-unit counter counts the requests); FinalizeUnits runs the
// shut-downs of all started units in the reverse order of their start-ups. Units are used on one
// thread, like everything else in the class library.
#pragma once

#include <functional>
#include <string>

namespace host {

class TUnit {
 public:
  // Declared once, at namespace scope of the unit's source:
  //   host::TUnit vxOutBarUnit("vxOutBar", &StartOutBar, &StopOutBar);
  TUnit(std::string Name, std::function<void()> Initialization,
        std::function<void()> Finalization = {});
  // A unit destroyed while started is forgotten without its shut-down.
  ~TUnit();
  TUnit(const TUnit&) = delete;
  TUnit& operator=(const TUnit&) = delete;

  const std::string& Name() const { return FName; }
  // How many times the unit has been asked to start since its last shut-down; 0 when stopped.
  int InitCount() const { return FInitCount; }

 private:
  friend void InitializeUnit(TUnit& Unit);
  friend void FinalizeUnits();

  std::string FName;
  std::function<void()> FInitialization;
  std::function<void()> FFinalization;
  int FInitCount = 0;
  bool FStarting = false;
};

// Counts a request to start Unit and runs its start-up if it is not started. A start-up may start
// the units it needs first; they then shut down after it. An exception from the start-up
// propagates and leaves the unit stopped (its count unchanged), so that it can be tried again;
// a start-up that asks for its own unit raises Exception.
void InitializeUnit(TUnit& Unit);

// Runs the shut-down of every started unit, the last started first, and sets every count to 0.
// A shut-down that raises does not stop the others; the first exception is raised again after
// all of them have run.
void FinalizeUnits();

}  // namespace host
