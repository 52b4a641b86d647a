/*
 * Records window messages as text lines in Log, mostly before handing them to the inherited
 * handler, so a test can compare the order of requests with what it expects. Flags set by the test
 * change some answers: an insertion can be refused, a position rounded, a rectangle enlarged or an
 * origin supplied. The destructor sets a flag that makes the deletion handler drop its requests.
 */
#include "host/listview/probelist.h"

namespace hosttest {

using namespace host;

HOST_IMPLEMENT_CLASS(TProbeItem)
HOST_IMPLEMENT_CLASS(TProbeList)

TProbeList::~TProbeList() {
  // Must be set before the Delete below, or that deletion request would be logged and handled as
  // usual.
  FDestroying = true;
  // A descendant that cleans up its items itself while its deletion handler drops requests.
  if (Items()->Count() > 0)
    Items()->Item(0)->Delete();
}

void TProbeList::LVMInsertItem(TMessage& Message) {
  const auto* Request = reinterpret_cast<const LVITEM*>(Message.LParam);
  Log.push_back("insert " + std::to_string(Request->iItem));
  if (RefuseInsert) {
    // Returning here skips the inherited handler, so a refused insertion leaves an "insert" line
    // with no "inserted at" line after it.
    Message.Result = -1;
    return;
  }
  HOST_INHERITED_MESSAGE(Message);
  // Logged after the inherited call, because only then does Result hold the index given to the
  // item.
  Log.push_back("inserted at " + std::to_string(Message.Result) + " of " +
                std::to_string(Items()->Count()));
}

void TProbeList::LVMDeleteItem(TMessage& Message) {
  if (FDestroying)
    return;
  Log.push_back("delete " + std::to_string(Message.WParam));
  HOST_INHERITED_MESSAGE(Message);
}

void TProbeList::LVMSetItemPosition32(TMessage& Message) {
  auto* P = reinterpret_cast<TPoint*>(Message.LParam);
  Log.push_back("position " + std::to_string(Message.WParam) + " " + std::to_string(P->X) + "," +
                std::to_string(P->Y));
  // Rounding works on a copy, so the sender's point stays as it was. With SnapToGrid, 27,34 is
  // forwarded as 20,30; division truncates toward zero, so -7 becomes 0.
  TPoint Snapped = *P;
  if (SnapToGrid)
    Snapped = {Snapped.X / 10 * 10, Snapped.Y / 10 * 10};
  TMessage Forward{Message.Msg, Message.WParam, reinterpret_cast<intptr_t>(&Snapped), 0};
  HOST_INHERITED_MESSAGE(Forward);
  // The inherited handler answered Forward, so its result has to be carried back to the sender's
  // message.
  Message.Result = Forward.Result;
}

void TProbeList::LVMSetImageList(TMessage& Message) {
  Log.push_back("imagelist " + std::to_string(Message.WParam) + (Message.LParam ? " set" : " nil"));
  HOST_INHERITED_MESSAGE(Message);
}

void TProbeList::LVMGetItemRect(TMessage& Message) {
  auto* R = reinterpret_cast<TRect*>(Message.LParam);
  // Left carries the requested part on entry and the rectangle's edge on return, so it is read
  // before the inherited call.
  bool Bounds = R->Left == LVIR_BOUNDS;
  HOST_INHERITED_MESSAGE(Message);
  if (TallerBounds && Bounds)
    R->Bottom += 10;
}

void TProbeList::WMSetRedraw(TMessage& Message) {
  Log.push_back("redraw " + std::to_string(Message.WParam));
  HOST_INHERITED_MESSAGE(Message);
}

void TProbeList::WMStyleChanged(TMessage& Message) {
  const auto* Change = reinterpret_cast<const STYLESTRUCT*>(Message.LParam);
  // The mask keeps only the view type bits, so other style changes log the same value on both
  // sides.
  Log.push_back("style " + std::to_string(Change->styleOld & LVS_TYPEMASK) + " -> " +
                std::to_string(Change->styleNew & LVS_TYPEMASK));
  HOST_INHERITED_MESSAGE(Message);
}

void TProbeList::LVMEditLabel(TMessage& Message) {
  Log.push_back("editlabel " + std::to_string(Message.WParam));
  HOST_INHERITED_MESSAGE(Message);
}

void TProbeList::LVMGetOrigin(TMessage& Message) {
  Log.push_back("origin");
  if (!OwnOrigin) {
    HOST_INHERITED_MESSAGE(Message);
    return;
  }
  *reinterpret_cast<TPoint*>(Message.LParam) = Origin;
  // Nonzero tells the sender that the point was filled in.
  Message.Result = 1;
}

void TProbeList::LVMEnsureVisible(TMessage& Message) {
  Log.push_back("ensurevisible " + std::to_string(Message.WParam) + " " +
                std::to_string(Message.LParam));
  HOST_INHERITED_MESSAGE(Message);
}

void TProbeList::LVMArrange(TMessage& Message) {
  Log.push_back("arrange " + std::to_string(Message.WParam));
  HOST_INHERITED_MESSAGE(Message);
}

void TProbeList::LVMScroll(TMessage& Message) {
  Log.push_back("scroll " + std::to_string(Message.WParam) + " " + std::to_string(Message.LParam));
  HOST_INHERITED_MESSAGE(Message);
}

}  // namespace hosttest
