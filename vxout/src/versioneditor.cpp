/*
 * Shows the library version as a read-only property value and opens the about box when the
 * property is edited.
 */
#include "vxout/versioneditor.h"

#include "vxout/aboutbox.h"
#include "vxout/vxoutconst.h"

namespace vx {

using namespace host;

void TVXVersionEditor::Edit() {
  ShowAboutBox();
}

TPropertyAttributes TVXVersionEditor::GetAttributes() {
  return TStringProperty::GetAttributes() + TPropertyAttributes{paDialog, paReadOnly};
}

std::string TVXVersionEditor::GetValue() {
  return VXOutVersion;
}

}  // namespace vx
