// A descendant list for the protocol tests: it logs the requests the item store sends, makes its
// own item class, and can answer requests itself instead of the list's handling.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/listview/listview.h"

namespace hosttest {

// Counts its live instances, so that tests can see every item freed.
class TProbeItem : public host::TListItem {
  HOST_CLASS(TProbeItem, host::TListItem)
 public:
  explicit TProbeItem(host::TListItems* Owner) : TListItem(Owner) { ++Live; }
  ~TProbeItem() override { --Live; }
  static inline int Live = 0;
};

class TProbeList : public host::TCustomListView {
  HOST_CLASS(TProbeList, host::TCustomListView)
 public:
  using TCustomListView::TCustomListView;
  ~TProbeList() override;
  using TCustomListView::RecreateWnd;
  static void DeclareProperties(host::TPropertyDecl<TProbeList>& P) { P.Publish("Items"); }

  std::vector<std::string> Log;
  // Answers LVM_INSERTITEM with -1 without the list's handling.
  bool RefuseInsert = false;
  // Answers LVM_SETITEMPOSITION32 by putting the item on a grid of 10 pixels before the list's
  // handling stores it.
  bool SnapToGrid = false;
  // Answers LVM_GETITEMRECT for the bounds 10 pixels taller than the list's handling does.
  bool TallerBounds = false;
  // Answers LVM_GETORIGIN with this point without the list's handling.
  bool OwnOrigin = false;
  host::TPoint Origin{7, 9};
  // Set by the destructor: deletion requests are dropped from then on.
  bool FDestroying = false;

 protected:
  std::unique_ptr<host::TListItem> CreateListItem() override {
    return std::make_unique<TProbeItem>(Items());
  }
  HOST_MESSAGE(host::LVM_INSERTITEM, LVMInsertItem)
  HOST_MESSAGE(host::LVM_DELETEITEM, LVMDeleteItem)
  HOST_MESSAGE(host::LVM_SETITEMPOSITION32, LVMSetItemPosition32)
  HOST_MESSAGE(host::LVM_SETIMAGELIST, LVMSetImageList)
  HOST_MESSAGE(host::LVM_GETITEMRECT, LVMGetItemRect)
  HOST_MESSAGE(host::WM_SETREDRAW, WMSetRedraw)
  HOST_MESSAGE(host::WM_STYLECHANGED, WMStyleChanged)
  HOST_MESSAGE(host::LVM_EDITLABEL, LVMEditLabel)
  HOST_MESSAGE(host::LVM_GETORIGIN, LVMGetOrigin)
  HOST_MESSAGE(host::LVM_ENSUREVISIBLE, LVMEnsureVisible)
  HOST_MESSAGE(host::LVM_ARRANGE, LVMArrange)
  HOST_MESSAGE(host::LVM_SCROLL, LVMScroll)
};

}  // namespace hosttest
