/*
 * Shows a row of page tabs and, under it, the active page's component buttons. Reload copies the
 * page names from the registry and makes the tabs, then SetActivePage has ShowPage delete the old
 * page's buttons and make the new ones. A press on a tab or button goes back to the palette, which
 * alone holds the active page and the chosen class. The buttons read both when they paint, so a
 * change of state needs only an Invalidate.
 */
#include "palette.h"

#include <algorithm>

#include "host/core/colors.h"
#include "host/design/registry.h"
#include "host/graphics/edges.h"
#include "host/graphics/graphic.h"
#include "host/graphics/text.h"

namespace designer {

namespace {

// The arrow of the palette's first button, and the picture of a class without a bitmap.
const char* const kArrowRows[] = {
    "#.......", "##......", "###.....", "####....", "#####...", "######..",
    "#######.", "####....", "##.##...", "#..##...", ".....##.", ".....##.",
};

}  // namespace

// A page tab (a caption) or a component button (a picture, the class name as its hint), drawn
// pressed while it is the active page or the chosen component.
class TPaletteButton : public host::TCustomControl {
 public:
  TPaletteButton(TPalette& Palette, const host::TClassInfo* Class, int Page)
      : host::TCustomControl(&Palette), FPalette(Palette), FClass(Class), FPage(Page) {
    SetControlStyle(ControlStyle() >> host::csDoubleClicks);
    if (Class) {
      SetHint(Class->Name);
      SetShowHint(true);
      // Without a registered bitmap FPicture stays empty, which is how Paint knows to draw letters
      // instead.
      if (const host::TPictureResource* Picture = host::FindPaletteBitmap(*Class))
        FPicture.Surface() = Picture->Image;
    }
  }

  bool Down() const {
    // The arrow has a null FClass, so it is down exactly when no class is chosen.
    return FPage >= 0 ? FPalette.ActivePage() == FPage : FPalette.Chosen() == FClass;
  }

 protected:
  void MouseDown(host::TMouseButton Button, host::TShiftState, int, int) override {
    if (Button != host::mbLeft)
      return;
    // Changing the page deletes component buttons but not tabs, so the pressed tab outlives its
    // own handler.
    if (FPage >= 0)
      FPalette.SetActivePage(FPage);
    else
      FPalette.Choose(FClass);
  }

  void Paint() override {
    host::TCanvas& C = *Canvas();
    host::TRect R = GetClientRect();
    C.Brush().SetColor(host::clBtnFace);
    C.FillRect(R);
    host::DrawEdge(C.Handle(), R, Down() ? host::EDGE_SUNKEN : host::EDGE_RAISED, host::BF_RECT);
    if (FPage >= 0) {
      C.Brush().SetStyle(host::bsClear);
      host::TRect T = GetClientRect();
      host::DrawText(C.Handle(), FPalette.PageName(FPage), T,
                     host::DT_CENTER | host::DT_VCENTER | host::DT_SINGLELINE | host::DT_NOPREFIX);
      return;
    }
    const int Shift = Down() ? 1 : 0;
    if (!FPicture.Empty()) {
      // Centred, and one pixel right and down while pressed: a picture 24 wide on a button 28 wide
      // starts at 2, or at 3 when pressed.
      C.Draw((Width() - FPicture.Width()) / 2 + Shift, (Height() - FPicture.Height()) / 2 + Shift,
             &FPicture);
    } else if (!FClass) {
      // The 8 by 12 arrow is centred on a 28 pixel button: (28 - 8) / 2 = 10 across and (28 - 12)
      // / 2 = 8 down.
      for (int Y = 0; Y < 12; ++Y) {
        for (int X = 0; X < 8; ++X) {
          if (kArrowRows[Y][X] == '#')
            C.SetPixel(10 + X + Shift, 8 + Y + Shift, host::clBlack);
        }
      }
    } else {
      // A class without a bitmap shows the first letters of its name after the T.
      C.Brush().SetStyle(host::bsClear);
      host::TRect T{2 + Shift, 2 + Shift, Width() - 2 + Shift, Height() - 2 + Shift};
      // TButton shows as "But". The name needs at least one character, since substr(1, 3) throws
      // on an empty string.
      host::DrawText(C.Handle(), FClass->Name.substr(1, 3), T,
                     host::DT_CENTER | host::DT_VCENTER | host::DT_SINGLELINE | host::DT_NOPREFIX);
    }
  }

 private:
  TPalette& FPalette;
  const host::TClassInfo* FClass;
  int FPage;  // the page of a tab, -1 for a component button
  host::TBitmap FPicture;
};

TPalette::TPalette(host::TComponent* Owner) : host::TCustomControl(Owner) {
  SetBounds(0, 0, 400, kHeight);
}

void TPalette::Reload() {
  for (TPaletteButton* Tab : FTabs)
    delete Tab;
  FTabs.clear();
  FPages.clear();
  for (const auto& Page : host::DesignRegistry().PalettePages())
    FPages.push_back(Page.Name);
  // Text is measured on a bitmap: the palette's own canvas draws only while it paints.
  host::TBitmap Measure(1, 1);
  Measure.Canvas().SetFont(Font());
  int Left = 0;
  for (int I = 0; I < PageCount(); ++I) {
    auto* Tab = new TPaletteButton(*this, nullptr, I);
    Tab->SetParent(this);
    // A caption 70 wide gets the minimum of 96; one 100 wide gets 116.
    Tab->SetBounds(
        Left, 0,
        std::max(kMinTabWidth, Measure.Canvas().TextWidth(FPages[static_cast<size_t>(I)]) + 16),
        kTabHeight);
    Left += Tab->Width();
    FTabs.push_back(Tab);
  }
  // Makes page 0 count as a change, so its buttons are made again even if it was active before.
  FActivePage = -1;
  SetActivePage(PageCount() > 0 ? 0 : -1);
}

void TPalette::SetActivePage(int Index) {
  // The second test lets the very first call through when there are no pages: -1 is already active
  // then, but the arrow still has to be made.
  if (Index == FActivePage && !FButtons.empty())
    return;
  FActivePage = Index;
  FChosen = nullptr;
  ShowPage();
  for (TPaletteButton* Tab : FTabs)
    Tab->Invalidate();
}

void TPalette::ShowPage() {
  for (TPaletteButton* B : FButtons)
    delete B;
  FButtons.clear();
  FClasses.clear();
  // FActivePage counts in FPages but indexes the registry here, so the registry's pages must keep
  // their order until the next Reload.
  if (FActivePage >= 0)
    FClasses = host::DesignRegistry().PalettePages()[static_cast<size_t>(FActivePage)].Classes;
  for (int I = -1; I < static_cast<int>(FClasses.size()); ++I) {
    auto* B = new TPaletteButton(*this, I < 0 ? nullptr : FClasses[static_cast<size_t>(I)], -1);
    B->SetParent(this);
    // The arrow (I = -1) starts at 2, the first class at 30, the second at 58.
    B->SetBounds(2 + (I + 1) * kButtonSize, kTabHeight + 2, kButtonSize, kButtonSize);
    FButtons.push_back(B);
  }
}

host::TControl* TPalette::Tab(int Index) const {
  return FTabs.at(static_cast<size_t>(Index));
}

host::TControl* TPalette::Button(int Index) const {
  return FButtons.at(static_cast<size_t>(Index + 1));
}

// FChosen is set before OnChoose fires, so a handler that asks Chosen gets the new class. Choosing
// the same class again fires it again.
void TPalette::Choose(const host::TClassInfo* Class) {
  FChosen = Class;
  for (TPaletteButton* B : FButtons)
    B->Invalidate();
  if (OnChoose)
    OnChoose(Class);
}

void TPalette::Paint() {
  Canvas()->Brush().SetColor(host::clBtnFace);
  Canvas()->FillRect(GetClientRect());
}

}  // namespace designer
