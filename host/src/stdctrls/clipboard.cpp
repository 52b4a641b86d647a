/*
 * Keeps clipboard text in one string shared by the process, not the desktop's clipboard.
 */
#include "host/stdctrls/clipboard.h"

namespace host {

namespace {
std::string& Store() {
  static std::string Text;
  return Text;
}
}  // namespace

std::string ClipboardText() {
  return Store();
}

void SetClipboardText(const std::string& Text) {
  Store() = Text;
}

}  // namespace host
