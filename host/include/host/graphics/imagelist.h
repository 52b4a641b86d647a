// Image lists: equally sized images with alpha, drawn by index, with change links that tell
// their users about every change.
#pragma once

#include <cstdint>
#include <vector>

#include "host/core/component.h"
#include "host/core/events.h"
#include "host/graphics/graphic.h"

namespace host {

// Colours and styles of ImageList_DrawEx (COLORREF values, not TColor).
constexpr uint32_t CLR_NONE = 0xFFFFFFFFu;
constexpr uint32_t CLR_DEFAULT = 0xFF000000u;
enum TImageListDrawStyle : uint32_t {
  ILD_NORMAL = 0x0000,
  ILD_TRANSPARENT = 0x0001,
  ILD_MASK = 0x0010
};

class TCustomImageList;

// A user's link to an image list; OnChange is raised after every change of the list.
class TChangeLink {
 public:
  TChangeLink() = default;
  TChangeLink(const TChangeLink&) = delete;
  TChangeLink& operator=(const TChangeLink&) = delete;
  // Unregisters itself from its list.
  ~TChangeLink();

  TCustomImageList* Sender() const { return FSender; }
  TNotifyEvent OnChange;

 private:
  friend class TCustomImageList;
  TCustomImageList* FSender = nullptr;
};

class TCustomImageList : public TComponent {
  HOST_CLASS(TCustomImageList, TComponent)
 public:
  explicit TCustomImageList(TComponent* Owner);
  ~TCustomImageList() override;

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  // Changing the size removes every image. Sizes below 1 fail.
  void SetWidth(int32_t Value) { SetSize(Value, FHeight); }
  void SetHeight(int32_t Value) { SetSize(FWidth, Value); }
  void SetSize(int32_t Width, int32_t Height);
  int Count() const { return static_cast<int>(FImages.size()); }
  // The background drawn under transparent pixels by CLR_DEFAULT; clNone draws none.
  TColor BkColor() const { return FBkColor; }
  void SetBkColor(TColor Value);

  // Adds the images of Image, cut into pieces of Width from the left (at least one); where
  // Mask is given its white pixels are transparent. Returns the index of the first.
  int Add(TBitmap* Image, TBitmap* Mask);
  // The same, with the pixels of MaskColor transparent (clDefault: the top-left pixel's colour).
  int AddMasked(TBitmap* Image, TColor MaskColor);
  // An icon: a picture whose alpha gives its shape.
  int AddIcon(TBitmap* Icon);
  void Replace(int Index, TBitmap* Image, TBitmap* Mask);
  void Delete(int Index);
  void Clear();
  // Copies image Index into Bitmap (with its alpha).
  void GetBitmap(int Index, TBitmap* Bitmap) const;

  // Draws image Index at (X, Y); a disabled image is drawn embossed in the shadow colours.
  void Draw(TCanvas* Canvas, int32_t X, int32_t Y, int Index, bool Enabled = true);
  // ImageList_DrawEx: the DX x DY top-left part (0: the whole image); Bk CLR_NONE leaves the
  // background, CLR_DEFAULT uses BkColor, another value fills it; ILD_MASK draws the shape in
  // black on white.
  void DrawEx(int Index, HDC DC, int32_t X, int32_t Y, int32_t DX, int32_t DY, uint32_t Bk,
              uint32_t Fg, uint32_t Style);

  void RegisterChanges(TChangeLink* Link);
  void UnRegisterChanges(TChangeLink* Link);
  TNotifyEvent OnChange;

  void Assign(TPersistent* Source) override;
  // The images are stored as the binary property "Bitmap": one 32-bit bitmap file, the images
  // side by side.
  void DefineProperties(TFiler& Filer) override;
  void ReadData(TStream& Stream);
  void WriteData(TStream& Stream) const;

 protected:
  // Tells the links and OnChange; called after every change.
  virtual void Change();

 private:
  void CheckIndex(int Index) const;
  std::vector<TSurface> Slice(const TSurface& Picture) const;

  int32_t FWidth = 16;
  int32_t FHeight = 16;
  TColor FBkColor = clNone;
  std::vector<TSurface> FImages;
  std::vector<TChangeLink*> FLinks;
};

// The published image list component.
class TImageList : public TCustomImageList {
  HOST_CLASS(TImageList, TCustomImageList)
 public:
  using TCustomImageList::TCustomImageList;
  static void DeclareProperties(TPropertyDecl<TImageList>& P);
};

}  // namespace host
