// The designer's editor of every Version property: it shows the library's version, cannot be
// typed into, and its ellipsis button opens the about box.
#pragma once

#include <string>

#include "host/design/propertyeditors.h"

namespace vx {

class TVXVersionEditor : public host::TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  // Shows the about box modally.
  void Edit() override;
  // The inherited attributes with paDialog and paReadOnly.
  host::TPropertyAttributes GetAttributes() override;
  // The library's version, whatever the property holds.
  std::string GetValue() override;
};

}  // namespace vx
