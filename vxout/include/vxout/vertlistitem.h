// TVXVertListItem: an item of the vertical item list. Beyond the host's item it can be a shortcut:
// the file it opens when executed, the parameters passed with it, and a click handler. None of
// these is stored with the form. They are rarely set, so they live out of line until the first
// one is: an item without them costs one pointer more than the host's, and the measures that
// the list keeps with it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/core/events.h"
#include "host/listview/listitems.h"
#include "vxout/vertlistcolumn.h"

namespace vx {

class TVXVertListItem : public host::TListItem {
  HOST_CLASS(TVXVertListItem, host::TListItem)
 public:
  explicit TVXVertListItem(host::TListItems* Owner);
  ~TVXVertListItem() override;

  // The file or document opened when the item is executed; empty opens nothing.
  const std::string& FileName() const;
  void SetFileName(std::string_view Value);
  // The parameters passed with FileName.
  const std::string& Parameters() const;
  void SetParameters(std::string_view Value);
  // Fired by DoClick with the item's list view as Sender. Reading it for assignment makes the
  // out-of-line part.
  host::TNotifyEvent& OnClick();
  bool HasOnClick() const;
  void DoClick();

  static void DeclareProperties(host::TPropertyDecl<TVXVertListItem>& P);

 protected:
  // Drops the caption's measure.
  void CaptionChanged() override;

 private:
  friend class TVXVertListView;
  struct TShortcut {
    std::string FileName;
    std::string Parameters;
    host::TNotifyEvent OnClick;
  };
  TShortcut& Shortcut();

  std::unique_ptr<TShortcut> FShortcut;
  // The caption block's measure and the label of the hit test, kept by the list.
  TCaptionMeasure FCaptionMeasure;
  TItemLabel FHitLabel;
};

}  // namespace vx
