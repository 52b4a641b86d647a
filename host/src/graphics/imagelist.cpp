/*
 * Keeps a sequence of equally sized pictures and draws them by index with alpha blending. Bitmaps
 * come in as horizontal strips: the adding methods first settle each pixel's alpha from a mask, a
 * key colour or the bitmap itself, then Slice cuts the strip into images. Edits end in Change,
 * which tells the registered links and then the list's own handler. Streaming joins the images
 * into one strip and cuts it up again on loading.
 */
#include "host/graphics/imagelist.h"

#include <algorithm>
#include <string>

#include "host/core/filer.h"
#include "host/graphics/blit.h"

namespace host {

HOST_IMPLEMENT_CLASS(TCustomImageList)
HOST_IMPLEMENT_CLASS(TImageList)

TChangeLink::~TChangeLink() {
  if (FSender)
    FSender->UnRegisterChanges(this);
}

TCustomImageList::TCustomImageList(TComponent* Owner) : TComponent(Owner) {}

TCustomImageList::~TCustomImageList() {
  // Links can outlive the list; without this their destructors would call into a destroyed sender.
  for (TChangeLink* Link : FLinks)
    Link->FSender = nullptr;
}

void TCustomImageList::SetSize(int32_t Width, int32_t Height) {
  if (Width < 1 || Height < 1 || Width > TSurface::kMaxSide || Height > TSurface::kMaxSide) {
    throw EPropertyError("Invalid image size " + std::to_string(Width) + " x " +
                         std::to_string(Height));
  }
  if (Width == FWidth && Height == FHeight)
    return;
  FWidth = Width;
  FHeight = Height;
  // Stored images still have the old size, while drawing and WriteData read FWidth by FHeight
  // pixels from each, so none may stay.
  FImages.clear();
  Change();
}

void TCustomImageList::SetBkColor(TColor Value) {
  if (Value == FBkColor)
    return;
  FBkColor = Value;
  Change();
}

void TCustomImageList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) {
    throw EListError("Image index " + std::to_string(Index) + " out of range (" +
                     std::to_string(Count()) + " images)");
  }
}

std::vector<TSurface> TCustomImageList::Slice(const TSurface& Picture) const {
  std::vector<TSurface> Out;
  // The division drops a remainder: at FWidth 16, a picture 40 wide gives 2 images and loses
  // columns 32 to 39. One 10 wide still gives a single image, with 6 transparent columns.
  int Pieces = std::max(1, Picture.Width() / FWidth);
  for (int K = 0; K < Pieces; ++K) {
    // Parts outside the picture stay transparent.
    TSurface Image(FWidth, FHeight, 0);
    for (int32_t Y = 0; Y < std::min(FHeight, Picture.Height()); ++Y) {
      int32_t X0 = K * FWidth;
      int32_t N = std::max(0, std::min(FWidth, Picture.Width() - X0));
      std::copy_n(Picture.Row(Y) + X0, N, Image.Row(Y));
    }
    Out.push_back(std::move(Image));
  }
  return Out;
}

int TCustomImageList::Add(TBitmap* Image, TBitmap* Mask) {
  if (!Image || Image->Empty())
    throw EInvalidGraphic("Cannot add an empty image");
  TSurface Picture = Image->Surface();
  bool UseAlpha = Image->AlphaFormat() == afDefined;
  for (int32_t Y = 0; Y < Picture.Height(); ++Y) {
    TPixel* Row = Picture.Row(Y);
    for (int32_t X = 0; X < Picture.Width(); ++X) {
      // Without defined alpha the stored alpha byte means nothing, so the pixel is made opaque.
      // This has to precede the mask, or it would undo the mask's transparency.
      if (!UseAlpha)
        Row[X] |= kOpaque;
      // White in the mask means transparent; the mask's own alpha is ignored.
      if (Mask && (Mask->Surface().Pixel(X, Y) & 0xFFFFFF) == 0xFFFFFF)
        Row[X] &= 0x00FFFFFF;
    }
  }
  // The index of the first new image: a strip of three added to a list of five returns 5 and fills
  // 5 to 7.
  int First = Count();
  for (TSurface& S : Slice(Picture))
    FImages.push_back(std::move(S));
  Change();
  return First;
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
  if (!Image || Image->Empty())
    throw EInvalidGraphic("Cannot add an empty image");
  // With clDefault the top left pixel supplies the key colour.
  TPixel Key =
      MaskColor == clDefault ? Image->Surface().Row(0)[0] : TDeviceContext::Resolve(MaskColor);
  TSurface Picture = Image->Surface();
  for (int32_t Y = 0; Y < Picture.Height(); ++Y) {
    TPixel* Row = Picture.Row(Y);
    for (int32_t X = 0; X < Picture.Width(); ++X) {
      // The comparison covers colour bits only. With key 0xFF00FF, pixel 0xFFFF00FF becomes
      // 0x00FF00FF; a pixel of another colour becomes opaque.
      Row[X] = ((Row[X] ^ Key) & 0xFFFFFF) == 0 ? (Row[X] & 0xFFFFFF) : (Row[X] | kOpaque);
    }
  }
  int First = Count();
  for (TSurface& S : Slice(Picture))
    FImages.push_back(std::move(S));
  Change();
  return First;
}

int TCustomImageList::AddIcon(TBitmap* Icon) {
  if (!Icon || Icon->Empty())
    throw EInvalidGraphic("Cannot add an empty icon");
  // Slice returns at least one image, so front() is valid; further pieces of a wide icon are
  // dropped.
  FImages.push_back(Slice(Icon->Surface()).front());
  Change();
  return Count() - 1;
}

void TCustomImageList::Replace(int Index, TBitmap* Image, TBitmap* Mask) {
  CheckIndex(Index);
  // A scratch list of the same size reuses Add's alpha and mask handling without notifying this
  // list's links. If Add throws, the old image is still in place. Only the first piece of a wide
  // picture is used.
  TCustomImageList Scratch(nullptr);
  Scratch.SetSize(FWidth, FHeight);
  Scratch.Add(Image, Mask);
  FImages[Index] = std::move(Scratch.FImages.front());
  Change();
}

void TCustomImageList::Delete(int Index) {
  CheckIndex(Index);
  FImages.erase(FImages.begin() + Index);
  Change();
}

void TCustomImageList::Clear() {
  if (FImages.empty())
    return;
  FImages.clear();
  Change();
}

void TCustomImageList::GetBitmap(int Index, TBitmap* Bitmap) const {
  CheckIndex(Index);
  if (!Bitmap)
    throw Exception("GetBitmap needs a bitmap");
  Bitmap->SetPicture({FImages[Index], 32, true});
}

void TCustomImageList::DrawEx(int Index, HDC DC, int32_t X, int32_t Y, int32_t DX, int32_t DY,
                              uint32_t Bk, uint32_t, uint32_t Style) {
  CheckIndex(Index);
  TDeviceContext& Dst = CheckDC(DC);
  // Zero or negative extents mean the full image, and larger ones are cut, not stretched: at
  // FWidth 16, a DX of 0 or 40 gives 16 and 8 gives 8.
  int32_t W = DX > 0 ? std::min(DX, FWidth) : FWidth;
  int32_t H = DY > 0 ? std::min(DY, FHeight) : FHeight;
  // Work on a copy, because the mask style overwrites pixels.
  TSurface Picture = FImages[Index];
  if (Style & ILD_MASK) {
    for (int32_t Row = 0; Row < FHeight; ++Row) {
      for (int32_t Col = 0; Col < FWidth; ++Col) {
        TPixel& P = Picture.Row(Row)[Col];
        // Alpha is reduced to two opaque values: 128 and up counts as shape, 127 and below turns
        // white.
        P = PixelAlpha(P) >= 128 ? kOpaque : 0xFFFFFFFFu;
      }
    }
  } else {
    TColor Back = Bk == CLR_DEFAULT ? FBkColor
                  : Bk == CLR_NONE  ? clNone
                                    : static_cast<TColor>(Bk & 0xFFFFFF);
    // The background goes down before the blend so that it shows through transparent pixels.
    if ((Style & ILD_TRANSPARENT) == 0 && Back != clNone) {
      Dst.FillRect(Bounds(X, Y, W, H), Back);
    }
  }
  TDeviceContext Src(&Picture);
  AlphaBlend(&Dst, X, Y, W, H, &Src, 0, 0, W, H);
}

void TCustomImageList::Draw(TCanvas* Canvas, int32_t X, int32_t Y, int Index, bool Enabled) {
  if (!Canvas)
    throw Exception("Draw needs a canvas");
  CheckIndex(Index);
  HDC DC = Canvas->Handle();
  if (Enabled) {
    // CLR_NONE keeps DrawEx from filling with the list's own background colour.
    DrawEx(Index, DC, X, Y, 0, 0, CLR_NONE, CLR_NONE, ILD_NORMAL);
    return;
  }
  // Disabled: the shape in highlight, one pixel down and right, under the shape in shadow.
  TSurface Shape = FImages[Index];
  for (TColor Color : {clBtnHighlight, clBtnShadow}) {
    TPixel P = TDeviceContext::Resolve(Color) & 0x00FFFFFF;
    for (int32_t Row = 0; Row < FHeight; ++Row) {
      for (int32_t Col = 0; Col < FWidth; ++Col) {
        TPixel& Q = Shape.Row(Row)[Col];
        // Only the colour changes; the alpha holds the shape, which the second pass needs again.
        Q = (Q & 0xFF000000u) | P;
      }
    }
    TDeviceContext Src(&Shape);
    int32_t Shift = Color == clBtnHighlight ? 1 : 0;
    AlphaBlend(DC, X + Shift, Y + Shift, FWidth, FHeight, &Src, 0, 0, FWidth, FHeight);
  }
}

void TCustomImageList::RegisterChanges(TChangeLink* Link) {
  if (!Link || Link->FSender == this)
    return;
  // A link belongs to one list at a time. Leaving the old list clears FSender, so this must come
  // before the new assignment.
  if (Link->FSender)
    Link->FSender->UnRegisterChanges(Link);
  Link->FSender = this;
  FLinks.push_back(Link);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* Link) {
  auto It = std::find(FLinks.begin(), FLinks.end(), Link);
  // A link registered elsewhere keeps its sender.
  if (It == FLinks.end())
    return;
  FLinks.erase(It);
  Link->FSender = nullptr;
}

void TCustomImageList::Change() {
  // A link may unregister while it is told, so tell a copy of the list.
  std::vector<TChangeLink*> Links = FLinks;
  for (TChangeLink* Link : Links) {
    if (Link->FSender == this && Link->OnChange)
      Link->OnChange(this);
  }
  if (OnChange)
    OnChange(this);
}

void TCustomImageList::Assign(TPersistent* Source) {
  if (auto* List = As<TCustomImageList>(Source)) {
    // The fields are copied directly rather than through the setters, so listeners hear of one
    // change, after everything is in place. This list's own links and handler stay.
    FWidth = List->FWidth;
    FHeight = List->FHeight;
    FBkColor = List->FBkColor;
    FImages = List->FImages;
    Change();
    return;
  }
  inherited::Assign(Source);
}

void TCustomImageList::WriteData(TStream& Stream) const {
  // Three images of 16 x 16 make a strip of 48 x 16.
  TSurface Strip(FWidth * Count(), FHeight, 0);
  for (int K = 0; K < Count(); ++K) {
    for (int32_t Y = 0; Y < FHeight; ++Y) {
      std::copy_n(FImages[K].Row(Y), FWidth, Strip.Row(Y) + K * FWidth);
    }
  }
  WriteBmp(Stream, Strip, 32);
}

void TCustomImageList::ReadData(TStream& Stream) {
  TDecodedImage Image = ReadImage(Stream.ReadAll());
  // Width and Height must already hold their final values here. At 16 x 16 a strip of 48 x 16
  // passes and 40 x 16 is refused, as Slice would silently drop its last columns. The old images
  // survive a refusal.
  if (Image.Picture.Height() != FHeight || Image.Picture.Width() % FWidth != 0) {
    throw EInvalidGraphic("Image list data of " + std::to_string(Image.Picture.Width()) + " x " +
                          std::to_string(Image.Picture.Height()) + " does not fit images of " +
                          std::to_string(FWidth) + " x " + std::to_string(FHeight));
  }
  FImages = Slice(Image.Picture);
  Change();
}

void TCustomImageList::DefineProperties(TFiler& Filer) {
  inherited::DefineProperties(Filer);
  // The last argument is false for an empty list, which has no strip to write.
  Filer.DefineBinaryProperty(
      "Bitmap", [this](TStream& S) { ReadData(S); }, [this](TStream& S) { WriteData(S); },
      Count() > 0);
}

void TImageList::DeclareProperties(TPropertyDecl<TImageList>& P) {
  P.Color("BkColor", &TImageList::BkColor, &TImageList::SetBkColor).Default(clNone);
  P.Integer("Height", &TImageList::Height, &TImageList::SetHeight).Default(16);
  P.Integer("Width", &TImageList::Width, &TImageList::SetWidth).Default(16);
  P.Event("OnChange", &TImageList::OnChange);
}

}  // namespace host
