/*
 * Keeps an item's file name, parameters and click handler in one block, created by the first
 * non-empty write or by a call of OnClick(), so that reading an item without them allocates
 * nothing. The caption measure kept in the item is dropped when the caption changes.
 */
#include "vxout/vertlistitem.h"

#include "host/listview/listview.h"

namespace vx {

using namespace host;

HOST_IMPLEMENT_CLASS(TVXVertListItem)

TVXVertListItem::TVXVertListItem(TListItems* Owner) : TListItem(Owner) {}

TVXVertListItem::~TVXVertListItem() = default;

void TVXVertListItem::DeclareProperties(TPropertyDecl<TVXVertListItem>&) {}

void TVXVertListItem::CaptionChanged() {
  FCaptionMeasure = TCaptionMeasure{};
}

TVXVertListItem::TShortcut& TVXVertListItem::Shortcut() {
  if (!FShortcut)
    FShortcut = std::make_unique<TShortcut>();
  return *FShortcut;
}

const std::string& TVXVertListItem::FileName() const {
  static const std::string Empty;
  return FShortcut ? FShortcut->FileName : Empty;
}

void TVXVertListItem::SetFileName(std::string_view Value) {
  // Without a block the getter returns an empty string already, so storing one needs no block.
  if (FShortcut || !Value.empty())
    Shortcut().FileName = Value;
}

const std::string& TVXVertListItem::Parameters() const {
  static const std::string Empty;
  return FShortcut ? FShortcut->Parameters : Empty;
}

void TVXVertListItem::SetParameters(std::string_view Value) {
  if (FShortcut || !Value.empty())
    Shortcut().Parameters = Value;
}

TNotifyEvent& TVXVertListItem::OnClick() {
  return Shortcut().OnClick;
}

bool TVXVertListItem::HasOnClick() const {
  return FShortcut && FShortcut->OnClick;
}

void TVXVertListItem::DoClick() {
  // Asks HasOnClick, because OnClick() would create the block. The handler gets the list view as
  // its sender, not the item.
  if (HasOnClick())
    FShortcut->OnClick(ListView());
}

}  // namespace vx
