// What the vertical item list keeps so that large lists stay fast: the measure of an item's
// caption block, and the column of its last completed layout pass (which also lets a pass over
// the same inputs keep the positions instead of placing every item again). Neither can go stale:
// each remembers everything its answer was derived from and is used only while all of that is
// unchanged, so an answer from them is always the one measuring or scanning would give.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/graphics/fonts.h"
#include "host/graphics/geometry.h"
#include "host/listview/listview.h"

namespace vx {

// The caption's extent as DrawText measures it for the caption block (one format), at a width,
// in the list's font of the stamp FontStamp (0: nothing measured). The item drops it when its
// caption changes.
struct TCaptionMeasure {
  uint32_t FontStamp = 0;
  int32_t Width = 0;
  int32_t TextWidth = 0;
  int32_t TextHeight = 0;
};

// An item's label as offsets from its position (Left, Top, Right, Bottom), taken for the hit
// test while the column of generation Generation stood (0: none). While that column stands,
// nothing the label depends on has changed.
struct TItemLabel {
  uint32_t Generation = 0;
  int16_t Offsets[4] = {};
};

// Everything an item rectangle of the list depends on beyond the item's caption and position.
struct TColumnKey {
  uint64_t ItemsStamp = 0;  // TListItems::ChangeStamp: insertions, deletions, captions
  host::TFontDesc Font;
  int ClientWidth = 0;
  host::TViewStyle ViewStyle = host::vsIcon;
  int WrapLineCount = 0;
  host::TSize ImageSize;
  uint32_t Style = 0;  // the list view's style bits (LVS_)
  friend bool operator==(const TColumnKey&, const TColumnKey&) = default;
};

// The bounds of every item as the last completed layout pass left them, in index order: tops
// strictly increasing, bottoms never decreasing, every item at the same left with the same
// padding and its icon cell at the same offset from its position. A pass whose items do not
// stand so leaves no column. The column follows items that
// all move by the same amount (a scroll moves them one by one); any other move, or a change of
// its key, ends it. Searches answer in client coordinates.
class TVertListColumn {
 public:
  // Forgets the column.
  void Clear();
  // Starts recording a pass under Key over Count items; Add each item in index order with its
  // client bounds top and bottom and its new position, then End. Every pass has a generation of
  // its own; false when the generations ran out and started again, so that records of the
  // earlier ones must be dropped.
  bool Begin(const TColumnKey& Key, int Count);
  uint32_t Generation() const { return FGeneration; }
  void Add(int Top, int Bottom, host::TPoint Position, int Padding, const host::TRect& IconCell);
  // The icon cell of an item at Position, while the column stands.
  host::TRect IconAt(host::TPoint Position) const {
    return {Position.X + FIconCell.Left, Position.Y + FIconCell.Top, Position.X + FIconCell.Right,
            Position.Y + FIconCell.Bottom};
  }
  void End();
  // Whether the column stands for the items as they are now, under Key.
  bool Current(const TColumnKey& Key) const;
  // The item Index was put at Position (by any request other than the pass itself).
  void Moved(int Index, host::TPoint Position);
  // Every item moved by Offset at once.
  void Shift(host::TPoint Offset);
  // How far every item has moved since the pass.
  host::TPoint Shifted() const { return FShift; }

  int Count() const { return static_cast<int>(FTops.size()); }
  // The first item whose bounds bottom + Below lies below Y (is greater), or Count().
  int FirstEndingBelow(int Y, int Below) const;
  // The first item from From on whose bounds top - Above lies below Y (is greater), or Count().
  int FirstStartingBelow(int Y, int Above, int From = 0) const;

 private:
  bool FValid = false;
  bool FRecording = false;
  uint32_t FGeneration = 0;
  TColumnKey FKey;
  std::vector<int32_t> FTops;
  std::vector<int32_t> FBottoms;
  int FLeft = 0;
  int FPadding = 0;
  host::TRect FIconCell;
  // Where every item has moved since the pass (a uniform shift), and the items already moved
  // by the pending shift FPending, before all of them have.
  host::TPoint FShift;
  host::TPoint FPending;
  std::vector<bool> FMoved;
  int FMovedCount = 0;
};

}  // namespace vx
