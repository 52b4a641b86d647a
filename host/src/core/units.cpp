#include "host/core/units.h"

#include <exception>
#include <vector>

#include "host/core/exceptions.h"
#include "host/core/resstrings.h"

namespace host {
namespace {

// The started units in the order their start-ups finished.
std::vector<TUnit*>& StartedUnits() {
  static std::vector<TUnit*> Units;
  return Units;
}

}  // namespace

TUnit::TUnit(std::string Name, std::function<void()> Initialization,
             std::function<void()> Finalization)
    : FName(std::move(Name)),
      FInitialization(std::move(Initialization)),
      FFinalization(std::move(Finalization)) {
  // Touched here so that the list outlives every unit, whatever the order of static destruction.
  StartedUnits();
}

TUnit::~TUnit() {
  std::erase(StartedUnits(), this);
}

void InitializeUnit(TUnit& Unit) {
  if (Unit.FStarting)
    throw Exception(Format(SCircularUnitStart, {Unit.FName}));
  if (Unit.FInitCount == 0) {
    Unit.FStarting = true;
    try {
      if (Unit.FInitialization)
        Unit.FInitialization();
    } catch (...) {
      Unit.FStarting = false;
      throw;
    }
    Unit.FStarting = false;
    // Listed only once its start-up succeeded, after the units that start-up started itself.
    StartedUnits().push_back(&Unit);
  }
  ++Unit.FInitCount;
}

void FinalizeUnits() {
  std::vector<TUnit*> Units;
  Units.swap(StartedUnits());
  std::exception_ptr First;
  for (auto It = Units.rbegin(); It != Units.rend(); ++It) {
    TUnit& Unit = **It;
    Unit.FInitCount = 0;
    try {
      if (Unit.FFinalization)
        Unit.FFinalization();
    } catch (...) {
      if (!First)
        First = std::current_exception();
    }
  }
  if (First)
    std::rethrow_exception(First);
}

}  // namespace host
