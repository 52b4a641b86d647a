// Reads arbitrary bytes as a form file of the library's classes and, when it holds a form, shows
// the form on the headless screen, paints it and takes its picture. Forms with controls or fonts
// beyond a cap are only read, so that each run stays fast; everything else must succeed or fail
// with host::Exception, never crash, hang or leak.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/core/exceptions.h"
#include "host/core/filer.h"
#include "library_classes.h"

namespace {

constexpr int64_t kMaxExtent = 2048;     // pixels a side
constexpr int64_t kMaxFontHeight = 256;  // pixels

bool WithinCaps(const host::TControl& C) {
  return int64_t{C.Width()} <= kMaxExtent && int64_t{C.Height()} <= kMaxExtent &&
         std::abs(int64_t{C.Font()->Height()}) <= kMaxFontHeight;
}

bool WithinCaps(host::TCustomForm& Form) {
  if (!WithinCaps(static_cast<const host::TControl&>(Form)))
    return false;
  for (int I = 0; I < Form.ComponentCount(); ++I) {
    if (auto* C = host::As<host::TControl>(Form.Components(I)); C && !WithinCaps(*C))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzzing::StartLibrary();
  std::string_view Text(reinterpret_cast<const char*>(Data), Size);
  host::TComponent* Root = nullptr;
  try {
    Root = host::ReadComponentText(Text);
  } catch (const host::EReadError&) {
    return 0;
  }
  auto* Form = host::As<host::TCustomForm>(Root);
  if (Form && WithinCaps(*Form)) {
    try {
      Form->Show();
      host::Application().ProcessMessages();
      Form->GetFormImage();
    } catch (const host::Exception&) {
      // A form that cannot be shown as it stands (a window too large, say) is refused cleanly.
    }
  }
  Root->Free();
  return 0;
}
