// The built-in cursor shapes, created cursors and the cursor shown now.
#include <algorithm>
#include <array>
#include <map>

#include "host/graphics/resources.h"

#include "manager.h"

namespace host {

namespace {

// Built on the first call and never resized. A built-in cursor's handle is the address of its
// element here, so the array must stay in place. Only Id and Name are filled in.
const std::array<TCursorShape, 14>& BuiltInCursors() {
  static const std::array<TCursorShape, 14> Shapes = [] {
    std::array<TCursorShape, 14> S;
    const std::pair<int, const char*> Names[] = {
        {IDC_ARROW, "arrow"},
        {IDC_IBEAM, "ibeam"},
        {IDC_WAIT, "wait"},
        {IDC_CROSS, "cross"},
        {IDC_UPARROW, "uparrow"},
        {IDC_SIZENWSE, "sizenwse"},
        {IDC_SIZENESW, "sizenesw"},
        {IDC_SIZEWE, "sizewe"},
        {IDC_SIZENS, "sizens"},
        {IDC_SIZEALL, "sizeall"},
        {IDC_NO, "no"},
        {IDC_HAND, "hand"},
        {IDC_APPSTARTING, "appstarting"},
        {IDC_HELP, "help"},
    };
    for (size_t I = 0; I < S.size(); ++I) {
      S[I].Id = Names[I].first;
      S[I].Name = Names[I].second;
    }
    return S;
  }();
  return Shapes;
}

// Cursors made from resources, by resource name; they live as long as the program.
std::map<std::string, TCursorShape, std::less<>>& ResourceCursors() {
  // Map nodes do not move when others are added, so the addresses handed out as handles stay
  // valid. The transparent std::less<> lets find take a string_view without building a string.
  static std::map<std::string, TCursorShape, std::less<>> Shapes;
  return Shapes;
}

// Compares addresses only: Cursor may be any handle a caller passes.
bool IsResourceCursor(HCURSOR Cursor) {
  const auto& Shapes = ResourceCursors();
  return std::any_of(Shapes.begin(), Shapes.end(),
                     [&](const auto& Entry) { return &Entry.second == Cursor; });
}

}  // namespace

HCURSOR LoadCursor(int Id) {
  const auto& Shapes = BuiltInCursors();
  auto It =
      std::find_if(Shapes.begin(), Shapes.end(), [&](const TCursorShape& S) { return S.Id == Id; });
  if (It == Shapes.end())
    throw EWindowError("There is no built-in cursor " + std::to_string(Id));
  // The handle points into the shared array, so loading the same Id twice gives the same handle.
  return &*It;
}

HCURSOR LoadCursor(std::string_view Name) {
  auto& Shapes = ResourceCursors();
  auto It = Shapes.find(Name);
  if (It == Shapes.end()) {
    // The resource is looked up only on the first request for a name; later calls return the
    // stored shape. The entry is keyed by R.Name, and emplace returns the existing entry if that
    // key is already there.
    const TCursorResource& R = Resources().Cursor(Name);
    It = Shapes.emplace(R.Name, TCursorShape{R.Id, R.Name, R.HotSpot, R.Image}).first;
  }
  return &It->second;
}

HCURSOR CreateCursor(const TSurface& Image, TPoint HotSpot, std::string Name) {
  if (Image.Empty())
    throw EWindowError("A cursor needs a picture");
  if (!PtInRect(Image.BoundsRect(), HotSpot))
    throw EWindowError("The hot spot of a cursor must lie in its picture");
  auto Shape = std::make_unique<TCursorShape>();
  Shape->Name = std::move(Name);
  Shape->HotSpot = HotSpot;
  Shape->Image = Image;
  // The cursor table takes ownership, and the shape lives until DestroyCursor or Clear removes it.
  return WM().Cursors.Add(std::move(Shape));
}

void DestroyCursor(HCURSOR Cursor) {
  TWindowManager& M = WM();
  // Created cursors are tried first, as they are the only ones that can be removed. Of the rest,
  // shared shapes are ignored quietly and an unknown handle throws.
  if (M.Cursors.Destroy(Cursor, M.Backend))
    return;
  const auto& Shapes = BuiltInCursors();
  if ((Cursor >= Shapes.data() && Cursor < Shapes.data() + Shapes.size()) ||
      IsResourceCursor(Cursor))
    return;  // built-in and resource shapes are shared and stay
  throw EWindowError("DestroyCursor: unknown cursor");
}

HCURSOR SetCursor(HCURSOR Cursor) {
  TWindowManager& M = WM();
  return M.Cursors.SetCurrent(Cursor, M.Backend);
}

HCURSOR GetCursor() {
  return WM().Cursors.Current();
}

HCURSOR TCursorTable::SetCurrent(HCURSOR Cursor, TBackend* Backend) {
  HCURSOR Old = FCurrent;
  // The backend hears only of real changes, and FCurrent is already updated when it does. A null
  // Backend still records the cursor.
  if (Cursor != Old) {
    FCurrent = Cursor;
    if (Backend)
      Backend->CursorChanged(Cursor);
  }
  return Old;
}

HCURSOR TCursorTable::Add(std::unique_ptr<TCursorShape> Shape) {
  // Take the address before the move, which leaves Shape null.
  HCURSOR Handle = Shape.get();
  FCreated.push_back(std::move(Shape));
  return Handle;
}

bool TCursorTable::Destroy(HCURSOR Cursor, TBackend* Backend) {
  auto It = std::find_if(FCreated.begin(), FCreated.end(),
                         [&](const auto& C) { return C.get() == Cursor; });
  if (It == FCreated.end())
    return false;
  // Switch away before erasing, so that neither FCurrent nor the backend is left with the address
  // of a freed shape.
  if (FCurrent == Cursor)
    SetCurrent(nullptr, Backend);
  FCreated.erase(It);
  return true;
}

void TCursorTable::Clear() {
  // Unlike Destroy, this drops the current cursor without notifying a backend.
  FCurrent = nullptr;
  FCreated.clear();
}

}  // namespace host
