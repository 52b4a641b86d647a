// TVXOutBarGroup: one group of a group bar, a window that holds the group's page. The bar draws
// the group's button from the caption properties; the group itself only fills its page.
#pragma once

#include <string>

#include "host/controls/wincontrol.h"
#include "vxout/vxoutconst.h"

namespace vx {

class TCustomVXGroupBar;
class TVXVertListView;

class TVXOutBarGroup : public host::TCustomControl {
  HOST_CLASS(TVXOutBarGroup, host::TCustomControl)
 public:
  explicit TVXOutBarGroup(host::TComponent* Owner);
  // Leaves the bar first (ending a caption edit), so the bar never holds a dead group.
  ~TVXOutBarGroup() override;

  // ---- published properties
  const std::string& Caption() const { return FCaption; }
  // Runs the caption change protocol: the bar may refuse; an accepted change is reported.
  void SetCaption(const std::string& Value);
  host::TAlignment CaptionAlignment() const { return FCaptionAlignment; }
  void SetCaptionAlignment(host::TAlignment Value);
  bool CaptionAutoSize() const { return FCaptionAutoSize; }
  void SetCaptionAutoSize(bool Value);
  int CaptionHeight() const { return FCaptionHeight; }
  // Any value is taken, negative ones too; the bar's geometry clamps what it derives from it.
  void SetCaptionHeight(int Value);
  // Position in the bar's list (-1 without a bar); writing moves the group within the bar.
  int GetIndex() const;
  void SetIndex(int Value);
  const TVXVersion& Version() const { return FVersion; }
  // Canvas(), the group's drawing surface, is published read-only and never written.

  // ---- the bar
  TCustomVXGroupBar* OutBar() const { return FOutBar; }
  // Moves the group to another bar, or detaches it (nullptr).
  void SetOutBar(TCustomVXGroupBar* Value);
  // The first child control that is an instance of Class (or of a descendant); nullptr if none.
  host::TControl* GetControlFromType(const host::TClassInfo& Class) const;
  // The group's item list: its first child control that is a TVXVertListView, or nullptr.
  TVXVertListView* GetListView() const;
  // Told by an item list of the group as it is destroyed: when it is the group's item list,
  // the group destroys itself at the list's removal notice.
  void ItemListDestroying(host::TControl* List);
  // A new group's caption: "New Group", or "New Group<n>" for the first n no group of the bar has.
  void InitCaption();
  // Re-places the bar's active group after this group's button geometry changed.
  void UpdateRects();

  // A group is placed only by its bar, through its window: bounds from anywhere else are ignored.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void ReadState(host::TReader& Reader) override;
  void Notification(host::TComponent* Component, host::TOperation Operation) override;

  static void DeclareProperties(host::TPropertyDecl<TVXOutBarGroup>& P);

 protected:
  // Tells the bar the caption changed.
  virtual void DoCaptionChanged();
  // Asks the bar whether the caption may become NewCaption; true without a bar.
  virtual bool DoCaptionChanging(const std::string& NewCaption);
  // Fills the page with the group's colour.
  void Paint() override;

  HOST_MESSAGE(host::WM_ERASEBKGND, WMEraseBkgnd)
  HOST_MESSAGE(host::CM_ENABLEDCHANGED, CMEnabledChanged)
  HOST_MESSAGE(host::CM_SHOWINGCHANGED, CMShowingChanged)
  HOST_MESSAGE(host::WM_RBUTTONDOWN, WMRButtonDown)

 private:
  friend class TCustomVXGroupBar;

  std::string FCaption;
  host::TAlignment FCaptionAlignment = host::taCenter;
  bool FCaptionAutoSize = true;
  int FCaptionHeight = 20;
  TCustomVXGroupBar* FOutBar = nullptr;
  host::TControl* FDyingListView = nullptr;
  TVXVersion FVersion;
};

}  // namespace vx
