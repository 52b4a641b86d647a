/*
 * Turns pictures written as rows of characters with a legend into surfaces and keeps them in
 * tables that are searched by name or, for cursors, by number. Each resource is parsed and checked
 * by TChecker before Add sees it, so a text that fails its checks leaves the tables as they were.
 * Lookups return references into the tables and throw when nothing matches. Resources() builds the
 * shared registry and fills it with the host's pictures on its first call.
 */
#include "host/graphics/resources.h"

#include <array>
#include <string>

#include "pictures.h"

namespace host {
namespace {

// Printable ASCII is quoted as it is, and other characters are given by number, so a tab reads
// "the character of code 9".
std::string Describe(char C) {
  auto Code = static_cast<unsigned char>(C);
  if (Code >= 0x20 && Code < 0x7F)
    return std::string("'") + C + "'";
  return "the character of code " + std::to_string(Code);
}

// The failures of one resource's text, each naming the resource.
class TChecker {
 public:
  // Both views are copied, so the checker does not depend on the caller's strings; FKind is set
  // before the body runs, so the message can use it.
  TChecker(std::string_view Kind, std::string_view Name) : FKind(Kind), FName(Name) {
    if (Name.empty())
      throw EResourceError("A " + FKind + " resource needs a name");
  }
  [[noreturn]] void Fail(const std::string& What) const {
    throw EResourceError("The " + FKind + " resource '" + FName + "': " + What);
  }

  // The legend entry of every pixel, rows top to bottom, after checking the text's shape: at
  // least one pixel, rows of one length, only characters of the legend, each once in it.
  template <class TEntry>
  std::vector<uint8_t> Parse(const std::vector<TEntry>& Legend,
                             const std::vector<std::string_view>& Rows, TSize& Size) const {
    // Entry numbers are returned as uint8_t, and 255 entries need the numbers 0 to 254.
    if (Legend.size() > 255)
      Fail("a legend has at most 255 entries");
    // One slot for each value of an unsigned char, with -1 for characters outside the legend. The
    // casts on the index matter where char is signed, since codes above 127 would become negative.
    std::array<int, 256> Entry;
    Entry.fill(-1);
    for (size_t I = 0; I < Legend.size(); ++I) {
      int& Slot = Entry[static_cast<unsigned char>(Legend[I].Symbol)];
      if (Slot != -1)
        Fail(Describe(Legend[I].Symbol) + " appears twice in the legend");
      Slot = static_cast<int>(I);
    }
    if (Rows.empty() || Rows.front().empty())
      Fail("a picture needs at least one pixel");
    size_t W = Rows.front().size();
    // These are the limits that the TSurface constructor checks too; testing them here lets the
    // error name the resource.
    if (W > TSurface::kMaxSide || Rows.size() > TSurface::kMaxSide ||
        static_cast<int64_t>(W * Rows.size()) > TSurface::kMaxPixels)
      Fail("the picture is too large");
    std::vector<uint8_t> Pixels;
    Pixels.reserve(W * Rows.size());
    for (size_t Y = 0; Y < Rows.size(); ++Y) {
      if (Rows[Y].size() != W) {
        Fail("row " + std::to_string(Y) + " is " + std::to_string(Rows[Y].size()) +
             " characters long, row 0 is " + std::to_string(W));
      }
      for (size_t X = 0; X < W; ++X) {
        int E = Entry[static_cast<unsigned char>(Rows[Y][X])];
        if (E == -1) {
          Fail("the pixel (" + std::to_string(X) + ", " + std::to_string(Y) + ") is " +
               Describe(Rows[Y][X]) + ", which the legend does not have");
        }
        // Rows follow each other without gaps, so the entry of pixel (X, Y) lands at Y * W + X.
        Pixels.push_back(static_cast<uint8_t>(E));
      }
    }
    Size = {static_cast<int32_t>(W), static_cast<int32_t>(Rows.size())};
    return Pixels;
  }

  // Parse returns entries in the order in which the surface stores its pixels, so one running
  // pointer fills the image. Each number came from the legend's own index, so Legend[E] is in
  // range.
  TPictureResource Picture(const TPictureSource& Source) const {
    TSize Size;
    std::vector<uint8_t> Pixels = Parse(Source.Legend, Source.Rows, Size);
    TPictureResource R{std::string(Source.Name), TSurface(Size.cx, Size.cy)};
    TPixel* Out = R.Image.Data();
    for (uint8_t E : Pixels)
      *Out++ = Source.Legend[E].Pixel;
    return R;
  }

 private:
  std::string FKind;
  std::string FName;
};

// Black and Inverse both become the opaque black pixel, so the image alone cannot tell them apart;
// the cursor's Inks keep the difference.
TPixel CursorPixel(TCursorInk Ink) {
  switch (Ink) {
    case TCursorInk::Screen:
      return 0;
    case TCursorInk::White:
      return 0xFFFFFFFFu;
    case TCursorInk::Black:
    case TCursorInk::Inverse:
      break;
  }
  return kOpaque;
}

}  // namespace

// Both the name and the number are checked before anything is stored, so a duplicate changes
// neither table.
template <class T>
void TResourceRegistry::Add(TTable<T>& Table, std::string_view Kind, T Resource) {
  if (Table.ByName.contains(Resource.Name)) {
    throw EResourceError("There is already a " + std::string(Kind) + " resource named '" +
                         Resource.Name + "'");
  }
  int Id = 0;
  // A resource type without an Id member counts as number 0, which means unnumbered: it is not
  // checked for duplicates and not entered in ById.
  if constexpr (requires { Resource.Id; })
    Id = Resource.Id;
  if (Id != 0 && Table.ById.contains(Id)) {
    throw EResourceError("The " + std::string(Kind) + " resource '" + Resource.Name +
                         "' has the number " + std::to_string(Id) + " of '" +
                         Table.ById.at(Id)->Name + "'");
  }
  // The key needs its own copy of the name, because the same call moves Resource, Name included,
  // into the table.
  std::string Name = Resource.Name;
  const T& Stored = Table.ByName.emplace(std::move(Name), std::move(Resource)).first->second;
  // ById points at the value inside ByName, so that element must stay at its address for as long
  // as the number is registered.
  if (Id != 0)
    Table.ById.emplace(Id, &Stored);
}

template <class T>
const T& TResourceRegistry::Find(const TTable<T>& Table, std::string_view Kind,
                                 std::string_view Name) {
  auto It = Table.ByName.find(Name);
  if (It == Table.ByName.end()) {
    throw EResourceError("There is no " + std::string(Kind) + " resource named '" +
                         std::string(Name) + "'");
  }
  return It->second;
}

void TResourceRegistry::AddPicture(const TPictureSource& Source) {
  Add(FPictures, "picture", TChecker("picture", Source.Name).Picture(Source));
}

// Every legend entry must be opaque, even one that no pixel of the picture uses.
void TResourceRegistry::AddBitmap(const TPictureSource& Source) {
  TChecker Check("bitmap", Source.Name);
  for (const TPictureInk& Ink : Source.Legend) {
    if (PixelAlpha(Ink.Pixel) != 0xFF)
      Check.Fail(Describe(Ink.Symbol) + " is not opaque, and a bitmap has no transparent pixels");
  }
  Add(FBitmaps, "bitmap", Check.Picture(Source));
}

void TResourceRegistry::AddCursor(const TCursorSource& Source) {
  TChecker Check("cursor", Source.Name);
  TSize Size;
  std::vector<uint8_t> Pixels = Check.Parse(Source.Legend, Source.Rows, Size);
  TCursorResource R{std::string(Source.Name), Source.Id, {}, TSurface(Size.cx, Size.cy), {}};
  R.Inks.reserve(Pixels.size());
  // Pixels are counted, not legend entries: one marked symbol that occurs twice in the rows makes
  // two hot spots and is refused.
  int HotSpots = 0;
  for (size_t I = 0; I < Pixels.size(); ++I) {
    const TCursorLegend& E = Source.Legend[Pixels[I]];
    R.Inks.push_back(E.Ink);
    R.Image.Data()[I] = CursorPixel(E.Ink);
    if (E.Mark == kHotSpot) {
      ++HotSpots;
      // Turns the running index back into a position: in a cursor 32 wide, I = 70 is column 6 of
      // row 2. Parse has refused empty pictures, so cx is at least 1.
      R.HotSpot = {static_cast<int32_t>(I % Size.cx), static_cast<int32_t>(I / Size.cx)};
    }
  }
  if (HotSpots != 1)
    Check.Fail("a cursor has one hot spot, this one has " + std::to_string(HotSpots));
  Add(FCursors, "cursor", std::move(R));
}

const TPictureResource& TResourceRegistry::Picture(std::string_view Name) const {
  return Find(FPictures, "picture", Name);
}

const TPictureResource& TResourceRegistry::Bitmap(std::string_view Name) const {
  return Find(FBitmaps, "bitmap", Name);
}

const TCursorResource& TResourceRegistry::Cursor(std::string_view Name) const {
  return Find(FCursors, "cursor", Name);
}

// Add leaves number 0 out of ById, so asking for cursor 0 throws even when unnumbered cursors
// exist.
const TCursorResource& TResourceRegistry::Cursor(int Id) const {
  auto It = FCursors.ById.find(Id);
  if (It == FCursors.ById.end())
    throw EResourceError("There is no cursor resource numbered " + std::to_string(Id));
  return *It->second;
}

TResourceRegistry& Resources() {
  struct THostResources : TResourceRegistry {
    // Registration runs while the static is still being constructed, so it must use the registry
    // passed to it; calling Resources() from there would re-enter the initialisation. If it
    // throws, the next call of Resources() tries again.
    THostResources() { pictures::RegisterHostPictures(*this); }
  };
  static THostResources Registry;
  return Registry;
}

}  // namespace host
