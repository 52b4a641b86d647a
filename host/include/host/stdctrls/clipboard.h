// The clipboard of the process: text that edits copy, cut and paste. A native backend may put
// the system clipboard behind it later; until then it lives in memory.
#pragma once

#include <string>

namespace host {

// The text on the clipboard ("" when it holds none).
std::string ClipboardText();
void SetClipboardText(const std::string& Text);

}  // namespace host
