// The list-view message protocol: request numbers, window styles and the records that travel
// with the requests, numbered as the platform numbers them so that a descendant's handlers read
// like its documentation. The item store sends these requests to its list, so a descendant can
// intercept each one around the list's own handling.
#pragma once

#include <cstdint>

#include "host/graphics/geometry.h"
#include "host/windows/messageviews.h"

namespace host {

// ---- Requests (wParam and lParam as noted; the result where the list sets one) ----
enum : uint32_t {
  LVM_FIRST = 0x1000,
  // Result: the colour the list erases its background with (an RGB value; clNone: no erase).
  LVM_GETBKCOLOR = LVM_FIRST + 0,
  // lParam the colour the list erases its background with (clNone: no erase). Result: 1.
  LVM_SETBKCOLOR = LVM_FIRST + 1,
  // wParam an LVSIL_ code, lParam the TCustomImageList* (nullptr: none).
  LVM_SETIMAGELIST = LVM_FIRST + 3,
  // Result: the number of items.
  LVM_GETITEMCOUNT = LVM_FIRST + 4,
  // lParam an LVITEM whose iItem is the wanted index and whose lParam is the TListItem*;
  // an index beyond the end appends. Result: the index the item got, or -1.
  LVM_INSERTITEM = LVM_FIRST + 7,
  // wParam the item index. Result: 1 when an item was deleted.
  LVM_DELETEITEM = LVM_FIRST + 8,
  // Result: 1.
  LVM_DELETEALLITEMS = LVM_FIRST + 9,
  // wParam the item index, lParam a TRect whose Left holds an LVIR_ code on entry. Result: 1
  // when the index names an item.
  LVM_GETITEMRECT = LVM_FIRST + 14,
  // wParam the item index, lParam a TPoint that receives the position. Result: 1 when the index
  // names an item.
  LVM_GETITEMPOSITION = LVM_FIRST + 16,
  // lParam an LVHITTESTINFO with the client point. Result: the item index, or -1.
  LVM_HITTEST = LVM_FIRST + 18,
  // wParam the item index, lParam non-zero when a partly visible item is enough. Result: 1 when
  // the index names an item.
  LVM_ENSUREVISIBLE = LVM_FIRST + 19,
  // wParam dx, lParam dy in pixels: the content moves by (-dx, -dy), so a positive dy shows
  // items further down. Result: 1.
  LVM_SCROLL = LVM_FIRST + 20,
  // wParam an LVA_ code. Result: 1 when the list arranged its items by it.
  LVM_ARRANGE = LVM_FIRST + 22,
  // wParam the index of the item whose caption to edit, -1 ends an edit under way. Result: the
  // edit window, or nullptr when no edit began.
  LVM_EDITLABEL = LVM_FIRST + 23,
  // Result: the edit window of the edit under way, or nullptr.
  LVM_GETEDITCONTROL = LVM_FIRST + 24,
  // Result: the colour behind the captions of items that do not show as selected.
  LVM_GETTEXTBKCOLOR = LVM_FIRST + 37,
  // lParam the colour behind the captions of items that do not show as selected (clNone:
  // none). Result: 1.
  LVM_SETTEXTBKCOLOR = LVM_FIRST + 38,
  // lParam a TPoint that receives the view origin: the content point shown at the client's
  // top-left corner. Result: 1.
  LVM_GETORIGIN = LVM_FIRST + 41,
  // wParam the item index, lParam an LVITEM whose state and stateMask give the new bits.
  // Result: 1 when the index names an item.
  LVM_SETITEMSTATE = LVM_FIRST + 43,
  // wParam the item index, lParam a TPoint with the new position. Result: 1 when the index names
  // an item.
  LVM_SETITEMPOSITION32 = LVM_FIRST + 49,
};

// ---- Notifications the list sends its parent in WM_NOTIFY (NMHDR.code) ----
// Each carries an NMLISTVIEW; the parent reflects it back to the list as CN_NOTIFY.
enum : uint32_t {
  LVN_FIRST = static_cast<uint32_t>(-100),
  // Before an item's state changes; a result other than 0 refuses the change.
  LVN_ITEMCHANGING = LVN_FIRST - 0,
  // After an item's caption (LVIF_TEXT), image (LVIF_IMAGE) or state (LVIF_STATE) changed.
  LVN_ITEMCHANGED = LVN_FIRST - 1,
  // After an item was stored.
  LVN_INSERTITEM = LVN_FIRST - 2,
  // Before an item is freed.
  LVN_DELETEITEM = LVN_FIRST - 3,
  // With an NMLVDISPINFO: a caption edit is about to begin; a result other than 0 refuses it.
  LVN_BEGINLABELEDIT = LVN_FIRST - 5,
  // With an NMLVDISPINFO whose item.pszText is the edited caption, or nullptr when the edit was
  // cancelled or refused. Result: 1 when the caption was stored.
  LVN_ENDLABELEDIT = LVN_FIRST - 6,
};

// ---- Custom draw: the paint cycle asks the parent at each stage (NMLVCUSTOMDRAW) ----
enum : uint32_t {
  NM_FIRST = 0,
  NM_CUSTOMDRAW = NM_FIRST - 12,
};
// The stages of NMCUSTOMDRAW.dwDrawStage.
enum : uint32_t {
  CDDS_PREPAINT = 0x00000001,
  CDDS_POSTPAINT = 0x00000002,
  CDDS_ITEM = 0x00010000,
  CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT,
  CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT,
};
// The answers. At the pre-paint stage NOTIFYITEMDRAW asks for the item stages and
// NOTIFYPOSTPAINT for the post-paint one, SKIPDEFAULT skips the whole pass; at an item's
// pre-paint NOTIFYPOSTPAINT asks for its post-paint and SKIPDEFAULT skips its default drawing.
enum : uint32_t {
  CDRF_DODEFAULT = 0x00,
  CDRF_SKIPDEFAULT = 0x04,
  CDRF_NOTIFYPOSTPAINT = 0x10,
  CDRF_NOTIFYITEMDRAW = 0x20,
};
// The item states of NMCUSTOMDRAW.uItemState.
enum : uint32_t { CDIS_SELECTED = 0x0001, CDIS_FOCUS = 0x0010 };

// ---- Image lists of LVM_SETIMAGELIST ----
enum : uint32_t { LVSIL_NORMAL = 0, LVSIL_SMALL = 1 };

// ---- Window styles ----
enum : uint32_t {
  LVS_ICON = 0x0000,
  LVS_REPORT = 0x0001,
  LVS_SMALLICON = 0x0002,
  LVS_LIST = 0x0003,
  LVS_TYPEMASK = 0x0003,
  LVS_SINGLESEL = 0x0004,
  LVS_SHOWSELALWAYS = 0x0008,
  LVS_SHAREIMAGELISTS = 0x0040,
  LVS_NOLABELWRAP = 0x0080,
  LVS_AUTOARRANGE = 0x0100,
  LVS_EDITLABELS = 0x0200,
  LVS_ALIGNTOP = 0x0000,
  LVS_ALIGNLEFT = 0x0800,
  LVS_ALIGNMASK = 0x0C00,
  LVS_NOSCROLL = 0x2000,
};

// ---- Item fields of LVITEM.mask and item states ----
enum : uint32_t {
  LVIF_TEXT = 0x0001,
  LVIF_IMAGE = 0x0002,
  LVIF_PARAM = 0x0004,
  LVIF_STATE = 0x0008,
};
enum : uint32_t {
  LVIS_FOCUSED = 0x0001,
  LVIS_SELECTED = 0x0002,
};

// ---- Arrangement codes of LVM_ARRANGE ----
enum : uint32_t {
  LVA_DEFAULT = 0x0000,
  LVA_ALIGNLEFT = 0x0001,
  LVA_ALIGNTOP = 0x0002,
  LVA_ALIGNRIGHT = 0x0003,
  LVA_ALIGNBOTTOM = 0x0004,
  LVA_SNAPTOGRID = 0x0005,
};

// ---- Rectangle kinds of LVM_GETITEMRECT ----
enum : int32_t { LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2, LVIR_SELECTBOUNDS = 3 };

// ---- Hit-test answers ----
enum : uint32_t {
  LVHT_NOWHERE = 0x0001,
  LVHT_ONITEMICON = 0x0002,
  LVHT_ONITEMLABEL = 0x0004,
  LVHT_ONITEM = 0x000E,
};

// An item as the requests describe it. lParam carries the TListItem the request is about.
struct LVITEM {
  uint32_t mask = 0;
  int32_t iItem = 0;
  int32_t iSubItem = 0;
  uint32_t state = 0;
  uint32_t stateMask = 0;
  const char* pszText = nullptr;
  int32_t iImage = 0;
  intptr_t lParam = 0;
};

// LVM_HITTEST: pt in client coordinates; flags and iItem receive the answer.
struct LVHITTESTINFO {
  TPoint pt;
  uint32_t flags = 0;
  int32_t iItem = -1;
};

// One stage of the paint cycle: the context drawn on and the rectangle of the stage (the client
// area, or the item's bounds), and at the item stages the item's index, state and TListItem*.
struct NMCUSTOMDRAW {
  NMHDR hdr;
  uint32_t dwDrawStage = 0;
  HDC hdc = nullptr;
  TRect rc;
  uintptr_t dwItemSpec = 0;
  uint32_t uItemState = 0;
  intptr_t lItemlParam = 0;
};

// The list's stage: at an item's pre-paint the colours its caption is drawn in, which the
// parent may change (clrTextBk clNone draws no caption background).
struct NMLVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  uint32_t clrText = 0;
  uint32_t clrTextBk = 0;
  int32_t iSubItem = 0;
};

// What the label-edit notifications tell: the item (item.lParam the TListItem*) and the text.
struct NMLVDISPINFO {
  NMHDR hdr;
  LVITEM item;
};

// What the LVN_ notifications tell of an item: its index, which fields changed (LVIF_) and,
// for a state change, the LVIS_ bits before and after; lParam is the TListItem*.
struct NMLISTVIEW {
  NMHDR hdr;
  int32_t iItem = -1;
  int32_t iSubItem = 0;
  uint32_t uNewState = 0;
  uint32_t uOldState = 0;
  uint32_t uChanged = 0;
  TPoint ptAction;
  intptr_t lParam = 0;
};

}  // namespace host
