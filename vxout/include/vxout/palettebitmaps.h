// The designer's palette icons of the library's nine components: 24 x 24 bitmaps in the classic
// 16 colours, each named after its class in capitals (TVXGROUPBAR, TVXVERTLISTVIEW,
// TVXTRANSPSCROLLBAR, TVXOUTBAR, TVXSCROLLBUTTON, TVXOUTHEADER, TVXHEADERPANEL,
// TVXBORDEREDPANEL, TVXSPLITTERPANEL).
#pragma once

namespace vx {

// Adds the nine bitmaps to the program's resources; later calls do nothing.
void RegisterPaletteBitmaps();

}  // namespace vx
