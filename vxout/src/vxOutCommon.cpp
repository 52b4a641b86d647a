/*
 * Passes the URL unchanged to the host and reports no result.
 */
#include "vxout/vxOutCommon.h"

#include "host/shell/shellexecute.h"

namespace vx {

void JumpToURL(const std::string& URL) {
  host::OpenDocument(URL);
}

}  // namespace vx
