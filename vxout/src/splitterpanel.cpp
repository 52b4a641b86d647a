/*
 * Arranges a tree of panels in which a node divides its area between two panes, each of which may
 * be divided again. Split builds the tree, and AlignControls lays a node out: a leaf aligns its
 * ordinary controls, while a divided node places the first pane at its side, takes the bar off the
 * remaining area and gives the rest to the second. The layout records both panes, and the bar's
 * rectangle is derived from the recorded first one. While an alignment changes, a stored share
 * replaces the first pane's own extent. Layout and visibility changes that arrive during loading
 * are put off until Loaded.
 */
#include "vxout/splitterpanel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "host/core/exceptions.h"
#include "host/core/filer.h"

namespace vx {

using namespace host;

HOST_IMPLEMENT_CLASS(TCustomVXSplitterPanel)
HOST_IMPLEMENT_CLASS(TVXSplitterPanel)

namespace {

bool IsSideAligned(TAlign A) {
  return A == alTop || A == alBottom || A == alLeft || A == alRight;
}

bool IsVerticalAlign(TAlign A) {
  return A == alLeft || A == alRight;
}

// Coordinates are added in 64 bits and brought back here, so extreme sizes stop at the limits of
// int instead of overflowing.
int ClampToInt(int64_t V) {
  return static_cast<int>(std::clamp<int64_t>(V, INT_MIN, INT_MAX));
}

// Trunc(Extent x Share), held to the 32-bit range whatever the share (a degenerate subtree gives
// a share of 0 rather than a quotient of zeros).
int64_t ShareOf(int64_t Extent, double Share) {
  const double V = std::trunc(static_cast<double>(Extent) * Share);
  // The negated test also catches a NaN, which compares false with everything: it gives 0, while a
  // value at or below the lower limit gives INT_MIN.
  if (!(V > INT_MIN))
    return V < 0 ? INT_MIN : 0;
  return V < INT_MAX ? static_cast<int64_t>(V) : INT_MAX;
}

}  // namespace

TCustomVXSplitterPanel::TCustomVXSplitterPanel(TComponent* Owner) : TVXCustomBorderedPanel(Owner) {
  SetControlStyle(ControlStyle() >> csSetCaption);
}

void TCustomVXSplitterPanel::DeclareProperties(TPropertyDecl<TCustomVXSplitterPanel>& P) {
  DeclareVersion(P, &TCustomVXSplitterPanel::FVersion);
  P.Enum("AlignmentType", &TCustomVXSplitterPanel::AlignmentType,
         &TCustomVXSplitterPanel::SetAlignmentType)
      .AlwaysStored()
      .Protected();
  // A negative extent has no meaning; the layout takes any value code sets.
  P.Integer("MinSize", &TCustomVXSplitterPanel::MinSize, &TCustomVXSplitterPanel::SetMinSize)
      .AlwaysStored()
      .Range(0, INT_MAX)
      .Protected();
  P.Integer("SplitterSize", &TCustomVXSplitterPanel::SplitterSize,
            &TCustomVXSplitterPanel::SetSplitterSize)
      .AlwaysStored()
      .Range(0, INT_MAX)
      .Protected();
  P.Enum("Align", &TCustomVXSplitterPanel::GetAlign, &TCustomVXSplitterPanel::SetAlign)
      .AlwaysStored()
      .Protected();
  P.Boolean("SmoothVisible", &TCustomVXSplitterPanel::FSmoothVisible,
            &TCustomVXSplitterPanel::FSmoothVisible)
      .AlwaysStored()
      .Protected();
  // The lower bound of 1 matters because VisibleChanged divides by the step count.
  P.Integer("SmoothStepCount", &TCustomVXSplitterPanel::FSmoothStepCount,
            &TCustomVXSplitterPanel::FSmoothStepCount)
      .AlwaysStored()
      .Range(1, INT_MAX)
      .Protected();
  P.Integer("SmoothStepDelay", &TCustomVXSplitterPanel::FSmoothStepDelay,
            &TCustomVXSplitterPanel::FSmoothStepDelay)
      .AlwaysStored()
      .Range(0, UINT32_MAX)
      .Protected();
  P.Event("OnSmoothVisible", &TCustomVXSplitterPanel::OnSmoothVisible).Protected();
}

void TVXSplitterPanel::DeclareProperties(TPropertyDecl<TVXSplitterPanel>& P) {
  PublishBorderedPanelProperties(P);
  for (const char* Name : {"Version", "AlignmentType", "MinSize", "SplitterSize", "SmoothVisible",
                           "SmoothStepCount", "SmoothStepDelay", "OnSmoothVisible"})
    P.Publish(Name);
}

// ---- the tree

TCustomVXSplitterPanel* TCustomVXSplitterPanel::GetAllPanel(int Index) const {
  for (int I = 0; I < ControlCount(); ++I) {
    // Index is counted down only for children that are panes, since the tests before it cut the
    // expression short. Other controls among the children therefore do not shift the numbering.
    auto* P = As<TCustomVXSplitterPanel>(Controls(I));
    if (P && P->FIsPane && Index-- == 0)
      return P;
  }
  return nullptr;
}

int TCustomVXSplitterPanel::GetAllPanelCount() const {
  int N = 0;
  for (int I = 0; I < ControlCount(); ++I) {
    auto* P = As<TCustomVXSplitterPanel>(Controls(I));
    N += P && P->FIsPane;
  }
  return N;
}

TCustomVXSplitterPanel* TCustomVXSplitterPanel::GetPanel(int Index) const {
  for (int I = 0; I < ControlCount(); ++I) {
    auto* P = As<TCustomVXSplitterPanel>(Controls(I));
    // Hidden panes count at design time, so there the result agrees with GetAllPanel; at run time
    // the index runs over visible panes only.
    if (P && P->FIsPane && (P->Visible() || Designing()) && Index-- == 0)
      return P;
  }
  return nullptr;
}

int TCustomVXSplitterPanel::GetPanelCount() const {
  int N = 0;
  for (int I = 0; I < ControlCount(); ++I) {
    auto* P = As<TCustomVXSplitterPanel>(Controls(I));
    N += P && P->FIsPane && (P->Visible() || Designing());
  }
  return N;
}

// The caller must make sure that Panel has two panes, since the first is used without a test.
// First is the one aligned to a side, whichever was inserted earlier; if neither has a side, the
// later pane becomes First.
void TCustomVXSplitterPanel::GetControls(const TCustomVXSplitterPanel* Panel,
                                         TCustomVXSplitterPanel*& First,
                                         TCustomVXSplitterPanel*& Second) {
  TCustomVXSplitterPanel* P0 = Panel->GetAllPanel(0);
  TCustomVXSplitterPanel* P1 = Panel->GetAllPanel(1);
  const bool FirstIsSide = IsSideAligned(P0->Align());
  First = FirstIsSide ? P0 : P1;
  Second = FirstIsSide ? P1 : P0;
}

TCustomVXSplitterPanel* TCustomVXSplitterPanel::ParentSplitter() const {
  return As<TCustomVXSplitterPanel>(Parent());
}

TCustomVXSplitterPanel* TCustomVXSplitterPanel::Split(TAlign Align) {
  // A pane that is alone in its parent is not divided itself: the parent is, and gains the missing
  // second pane. This keeps the tree from growing a level that holds a single pane.
  TCustomVXSplitterPanel* Up = ParentSplitter();
  if (Up && Up->GetAllPanelCount() == 1)
    return Up->Split(Align == alLeft ? alLeft : alTop);
  FLeaf = false;
  auto NewPane = [this] {
    TCustomVXSplitterPanel* P = new TVXSplitterPanel(Owner());
    P->FIsPane = true;
    return P;
  };
  TCustomVXSplitterPanel* First = GetAllPanelCount() == 0 ? NewPane() : GetPanel(0);
  // The only pane is hidden at run time: it is still the one the controls go to.
  if (!First)
    First = GetAllPanel(0);
  First->SetAlign(Align);
  First->SetParent(this);
  // The controls move before the second pane is created; otherwise MoveControls would put that
  // pane inside the first.
  MoveControls(this, First);
  TCustomVXSplitterPanel* Second = NewPane();
  Second->SetAlign(alClient);
  Second->SetParent(this);
  if (Align == alLeft)
    First->SetWidth(Width() / 2);
  else
    First->SetHeight(Height() / 2);
  return Second;
}

void TCustomVXSplitterPanel::MoveControls(TWinControl* Source, TWinControl* Dest) {
  // Runs backwards because each SetParent takes the control out of Source's list, which would make
  // an ascending index skip its neighbour.
  for (int I = Source->ControlCount() - 1; I >= 0; --I) {
    TControl* C = Source->Controls(I);
    if (C != Dest)
      C->SetParent(Dest);
  }
}

// ---- geometry

bool TCustomVXSplitterPanel::IsVerticalSplitter() const {
  return FFirstPane && IsVerticalAlign(FFirstPane->Align());
}

// The bar lies against the first pane's inner edge and is not a control of its own. With a left
// pane from 0 to 100 and a splitter size of 4, it spans 100 to 104. Without a recorded pane or a
// side the rectangle is empty.
TRect TCustomVXSplitterPanel::GetSplitterRect() const {
  if (!FFirstPane)
    return {};
  const TRect B = FFirstPane->BoundsRect();
  const int S = FSplitterSize;
  switch (FFirstPane->Align()) {
    case alTop:
      return {B.Left, B.Bottom, B.Right, ClampToInt(int64_t{B.Bottom} + S)};
    case alBottom:
      return {B.Left, ClampToInt(int64_t{B.Top} - S), B.Right, B.Top};
    case alLeft:
      return {B.Right, B.Top, ClampToInt(int64_t{B.Right} + S), B.Bottom};
    case alRight:
      return {ClampToInt(int64_t{B.Left} - S), B.Top, B.Left, B.Bottom};
    default:
      return {};
  }
}

// The same bar moved to another place: only the coordinate across the bar is taken from X or Y,
// its length still comes from the first pane.
TRect TCustomVXSplitterPanel::GetSplitterRectByXY(int X, int Y) const {
  if (!FFirstPane)
    return {};
  const TRect B = FFirstPane->BoundsRect();
  if (IsVerticalSplitter())
    return {X, B.Top, ClampToInt(int64_t{X} + FSplitterSize), B.Bottom};
  return {B.Left, Y, B.Right, ClampToInt(int64_t{Y} + FSplitterSize)};
}

// ---- properties

void TCustomVXSplitterPanel::SetAlign(TAlign Value) {
  const TAlign Old = Align();
  TCustomVXSplitterPanel* Up = ParentSplitter();
  const bool Turns =
      IsSideAligned(Old) && IsSideAligned(Value) && IsVerticalAlign(Old) != IsVerticalAlign(Value);
  // The share has to be measured while the old alignment still holds, as it is taken along the old
  // axis. A left pane with a quarter of the width then becomes a top pane with a quarter of the
  // height.
  if (Turns && Up && Visible())
    SetNewKoef(Up);
  TControl::SetAlign(Value);
  // The share serves only the layout caused by this change. Left in force, it would override the
  // extents set later by dragging or by code.
  if (Up && Visible())
    SetNeedPropReAlignFalse(Up);
}

void TCustomVXSplitterPanel::SetAlignmentType(TAlignmentType Value) {
  if (Value == FAlignmentType)
    return;
  FAlignmentType = Value;
  // Shares are recorded first, used by the Realign in between and switched off afterwards, so the
  // order of these three calls matters.
  SetNewKoef(this);
  Realign();
  SetNeedPropReAlignFalse(this);
}

void TCustomVXSplitterPanel::SetMinSize(int Value) {
  if (Value == FMinSize)
    return;
  FMinSize = Value;
  if (GetPanelCount() != 2)
    return;
  TCustomVXSplitterPanel *First, *Second;
  GetControls(this, First, Second);
  const TAlign A = First->Align();
  if (!IsSideAligned(A))
    return;
  const bool Vertical = IsVerticalAlign(A);
  const int64_t Extent = Vertical ? Width() : Height();
  // When the panel cannot hold two minimum extents, the new value is kept but the panes stay as
  // they are.
  if (Extent < 2 * int64_t{Value})
    return;
  const int64_t E1 = Vertical ? First->Width() : First->Height();
  const int64_t E2 = Vertical ? Second->Width() : Second->Height();
  int64_t NewE1 = E1;
  // Only the first pane is resized, as the second takes what is left. With a minimum of 50 and
  // extents of 200 and 30, the second lacks 20 and the first shrinks to 180.
  if (E1 < Value)
    NewE1 = Value;
  else if (E2 < Value)
    NewE1 = E1 - (Value - E2);
  if (NewE1 == E1)
    return;
  if (Vertical)
    First->SetWidth(ClampToInt(NewE1));
  else
    First->SetHeight(ClampToInt(NewE1));
}

void TCustomVXSplitterPanel::SetSplitterSize(int Value) {
  if (Value == FSplitterSize)
    return;
  FSplitterSize = Value;
  Realign();
}

// ---- proportions

void TCustomVXSplitterPanel::SetNewKoef(TCustomVXSplitterPanel* Panel) {
  // Two counted panes are also what GetControls requires, and a leaf ends the recursion here.
  if (Panel->GetPanelCount() < 2)
    return;
  TCustomVXSplitterPanel *First, *Second;
  GetControls(Panel, First, Second);
  Panel->FNeedPropReAlign = true;
  const bool Vertical = IsVerticalAlign(First->Align());
  const double E1 = Vertical ? First->Width() : First->Height();
  const double E2 = Vertical ? Second->Width() : Second->Height();
  const double Whole = E1 + E2 + FSplitterSize;
  Panel->FKoef = Whole != 0 ? E1 / Whole : 0;
  SetNewKoef(First);
  SetNewKoef(Second);
}

// Walks the same nodes as SetNewKoef and returns them to the panes' own extents. FKoef keeps its
// value but is no longer consulted.
void TCustomVXSplitterPanel::SetNeedPropReAlignFalse(TCustomVXSplitterPanel* Panel) {
  if (Panel->GetPanelCount() < 2)
    return;
  TCustomVXSplitterPanel *First, *Second;
  GetControls(Panel, First, Second);
  Panel->FNeedPropReAlign = false;
  SetNeedPropReAlignFalse(First);
  SetNeedPropReAlignFalse(Second);
}

// ---- layout

void TCustomVXSplitterPanel::AlignControls(TControl*, TRect& Rect) {
  // During loading panes may still be absent or without their final bounds, so the request is only
  // noted and Loaded repeats it.
  if (Loading()) {
    FRealignPending = true;
    return;
  }
  // A node whose last pane went (destroyed or moved away, whichever pane the last layout
  // recorded) is a leaf again.
  if (!FLeaf && GetAllPanelCount() == 0)
    FLeaf = true;
  TRect R = GetClientRect();
  if (FLeaf) {
    TVXCustomBorderedPanel::AlignControls(nullptr, R);
    Rect = R;
    return;
  }
  AdjustClientRect(R);
  // Insets wider than the panel leave an empty area, not one of negative size.
  R.Right = std::max(R.Right, R.Left);
  R.Bottom = std::max(R.Bottom, R.Top);
  TCustomVXSplitterPanel* P0 = GetPanel(0);
  TCustomVXSplitterPanel* P1 = GetPanel(1);
  // A second pane implies a first, so P0 needs no test of its own here. A bar requires two counted
  // panes, at least one of them aligned to a side.
  if (!P1 || (!IsSideAligned(P0->Align()) && !IsSideAligned(P1->Align()))) {
    PlainLayout(R);
    return;
  }
  FHasSplitter = true;
  TCustomVXSplitterPanel *First, *Second;
  GetControls(this, First, Second);
  // The notification lets Notification clear the recorded pointers when a pane is destroyed;
  // without it the bar's geometry would read a dead pane.
  First->FreeNotification(this);
  Second->FreeNotification(this);
  FFirstPane = First;
  FSecondPane = Second;
  // A first pane without a side (only when hidden panes take part) is left where it is.
  if (IsSideAligned(First->Align()))
    PlaceFirstPane(First, R);
  // PlaceFirstPane has cut the first pane and the bar off R by now, so the second pane must come
  // last.
  Second->SetBoundsRect(R);
}

void TCustomVXSplitterPanel::PlainLayout(const TRect& R) {
  FHasSplitter = false;
  TCustomVXSplitterPanel* P0 = GetPanel(0);
  TCustomVXSplitterPanel* P1 = GetPanel(1);
  if (!P0)
    return;
  // A single pane fills the area and is still recorded as the first, but with FHasSplitter false
  // no bar is drawn or dragged.
  if (!P1) {
    P0->FreeNotification(this);
    P0->SetBoundsRect(R);
    FFirstPane = P0;
    FSecondPane = nullptr;
    return;
  }
  const int N = GetPanelCount();
  if (FAlignmentType == atHorizontal) {
    const int W = ClampToInt((int64_t{R.Right} - R.Left) / N);
    P0->SetBoundsRect({R.Left, R.Top, W, R.Bottom});
    P1->SetBoundsRect({W, R.Top, R.Right, R.Bottom});
  } else {
    const int Ht = ClampToInt((int64_t{R.Bottom} - R.Top - FSplitterSize) / N);
    P0->SetBoundsRect({R.Left, R.Top, R.Right, Ht});
    P1->SetBoundsRect({R.Left, Ht, R.Right, R.Bottom});
  }
  P1->FreeNotification(this);
  FSecondPane = P1;
}

// Places P at its side and reduces R to what remains beyond the bar. For a left pane of width 100,
// a bar of 4 and an area from 0 to 300, P gets 0 to 100 and R becomes 104 to 300. An area without
// extent leaves both untouched.
void TCustomVXSplitterPanel::PlaceFirstPane(TCustomVXSplitterPanel* P, TRect& R) {
  const int64_t RW = int64_t{R.Right} - R.Left, RH = int64_t{R.Bottom} - R.Top;
  if (RW <= 0 || RH <= 0)
    return;
  const bool Vertical = IsVerticalAlign(P->Align());
  int64_t W = P->Width(), H = P->Height();
  if (FNeedPropReAlign && GetPanelCount() == 2)
    (Vertical ? W : H) = ShareOf(Vertical ? RW : RH, FKoef);
  // During a smooth show or hide the pane must be able to pass through extents below the minimum,
  // down to nothing.
  if (!PaneInSmooth()) {
    int64_t& E = Vertical ? W : H;
    const int64_t Whole = Vertical ? RW : RH;
    // The minimum applies only where it fits twice, so the two corrections cannot contradict each
    // other. With an area of 300 and a minimum of 50, an extent of 280 is cut to 250.
    if (Whole >= 2 * int64_t{FMinSize}) {
      E = std::max<int64_t>(E, FMinSize);
      if (Whole - E < FMinSize)
        E = Whole - FMinSize;
    }
  }
  W = std::max<int64_t>(W, 0);
  H = std::max<int64_t>(H, 0);
  const int64_t S = FSplitterSize;
  int64_t L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  TRect Bounds;
  switch (P->Align()) {
    case alTop:
      // The pane and then the bar are each cut off at the far edge, so R may become empty but
      // never turns negative. The other sides work the same way.
      Bounds = {R.Left, R.Top, R.Right, ClampToInt(std::min(T + H, B))};
      T = std::min(int64_t{Bounds.Bottom} + S, B);
      break;
    case alBottom:
      Bounds = {R.Left, ClampToInt(std::max(B - H, T)), R.Right, R.Bottom};
      B = std::max(int64_t{Bounds.Top} - S, T);
      break;
    case alLeft:
      Bounds = {R.Left, R.Top, ClampToInt(std::min(L + W, Rt)), R.Bottom};
      L = std::min(int64_t{Bounds.Right} + S, Rt);
      break;
    default:
      Bounds = {ClampToInt(std::max(Rt - W, L)), R.Top, R.Right, R.Bottom};
      Rt = std::max(int64_t{Bounds.Left} - S, L);
      break;
  }
  R = {ClampToInt(L), ClampToInt(T), ClampToInt(Rt), ClampToInt(B)};
  P->SetBoundsRect(Bounds);
}

// ---- host hooks

void TCustomVXSplitterPanel::Loaded() {
  // The host lays the panel out here, once, now that loading is over.
  TVXCustomBorderedPanel::Loaded();
  // The deferred visibility change goes first because it alters pane extents, which the Realign
  // below then lays out.
  if (FVisiblePending) {
    FVisiblePending = false;
    VisibleChanged(FPendingVisible);
    // The pane was hidden before the adjustment ran: it gets its own size back now, as a
    // pane hidden later gets it once it has become hidden.
    if (!Visible())
      RestoreHiddenSize();
  }
  if (FRealignPending) {
    FRealignPending = false;
    Realign();
  }
}

void TCustomVXSplitterPanel::Notification(TComponent* Component, TOperation Operation) {
  TVXCustomBorderedPanel::Notification(Component, Operation);
  if (Operation != opRemove)
    return;
  if (Component == FActiveControl) {
    // A control being destroyed gets no handler back; the saved one is dropped so that
    // RestoreKeyDown finds nothing to do.
    FActiveControl = nullptr;
    FOldKeyDown = {};
  }
  if (Component != FFirstPane && Component != FSecondPane)
    return;
  if (Component == FFirstPane)
    FFirstPane = nullptr;
  if (Component == FSecondPane)
    FSecondPane = nullptr;
  // The pane may still be among the children while it is being destroyed.
  int Left = 0;
  // The node becomes a leaf only when no pane other than the departing one remains.
  for (int I = 0; I < GetAllPanelCount(); ++I)
    Left += GetAllPanel(I) != Component;
  FLeaf = Left == 0;
}

void TCustomVXSplitterPanel::DefineProperties(TFiler& Filer) {
  TVXCustomBorderedPanel::DefineProperties(Filer);
  // The two flags have no property of their own, yet a loaded panel needs them to know a pane from
  // an ordinary child. The last argument has them stored every time.
  Filer.DefineBinaryProperty(
      "Data", [this](TStream& S) { ReadBinaryData(S); }, [this](TStream& S) { WriteBinaryData(S); },
      true);
}

void TCustomVXSplitterPanel::ReadBinaryData(TStream& Stream) {
  const int64_t Size = Stream.Size();
  // The length is checked before anything is read, so a wrong block raises an error and leaves
  // both flags unchanged.
  if (Size != 2) {
    throw EPropertyError("a splitter panel stores 2 bytes (leaf, pane), not " +
                         std::to_string(Size));
  }
  uint8_t Bytes[2];
  Stream.ReadBuffer(Bytes, 2);
  FLeaf = Bytes[0] != 0;
  FIsPane = Bytes[1] != 0;
}

void TCustomVXSplitterPanel::WriteBinaryData(TStream& Stream) {
  // The order, leaf and then pane, has to match ReadBinaryData.
  const uint8_t Bytes[2] = {uint8_t{FLeaf}, uint8_t{FIsPane}};
  Stream.WriteBuffer(Bytes, 2);
}

}  // namespace vx
