// Named resources: pictures, bitmaps and cursors that the program carries in its source as rows
// of characters, one character per pixel, with a legend saying what each character stands for.
// A resource is declared once, registered under its name (and a number where the platform uses
// one), and found by name where it is used.
//
//   const TCursorSource kPointer{
//       .Name = "POINTER",
//       .Id = 100,
//       .Legend = {{'.', TCursorInk::Screen}, {'#', TCursorInk::Black},
//                  {'o', TCursorInk::White}, {'X', TCursorInk::Black, kHotSpot}},
//       .Rows = {"X...",
//                "#o#.",
//                "####"}};
//   Resources().AddCursor(kPointer);  // in the library's start-up
//   const TCursorResource& C = Resources().Cursor("POINTER");
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/exceptions.h"
#include "host/graphics/geometry.h"
#include "host/graphics/surface.h"

namespace host {

// An unknown resource name or number, or a resource whose text is malformed.
class EResourceError : public Exception {
  using Exception::Exception;
};

// ---- Pictures and bitmaps ----

// A legend entry of a picture: the character and the pixel it stands for (alpha 0 for a
// transparent pixel).
struct TPictureInk {
  char Symbol;
  TPixel Pixel;
};

// A picture as it is written in source. Every row has the same length and uses only characters
// of the legend.
struct TPictureSource {
  std::string_view Name;
  std::vector<TPictureInk> Legend;
  std::vector<std::string_view> Rows;
};

struct TPictureResource {
  std::string Name;
  TSurface Image;
};

// ---- Cursors ----

// What a cursor pixel does to the screen under it. The platform keeps a cursor as two masks,
// the screen pixel being (screen AND and-bit) XOR xor-bit; the inks are their four pairs.
enum class TCursorInk : uint8_t {
  Screen,   // and 1, xor 0: the screen shows through
  Black,    // and 0, xor 0
  White,    // and 0, xor 1
  Inverse,  // and 1, xor 1: the screen pixel inverted
};
constexpr bool CursorAndBit(TCursorInk Ink) {
  return Ink == TCursorInk::Screen || Ink == TCursorInk::Inverse;
}
constexpr bool CursorXorBit(TCursorInk Ink) {
  return Ink == TCursorInk::White || Ink == TCursorInk::Inverse;
}

// Marks the legend entry of a cursor's hot spot.
enum TCursorMark : uint8_t { kPlainPixel, kHotSpot };

struct TCursorLegend {
  char Symbol;
  TCursorInk Ink;
  TCursorMark Mark = kPlainPixel;
};

// A cursor as it is written in source: like a picture, and exactly one pixel of the picture is
// drawn with a hot-spot character. Id is the number the platform knows the cursor by; 0 means
// it has none.
struct TCursorSource {
  std::string_view Name;
  int Id = 0;
  std::vector<TCursorLegend> Legend;
  std::vector<std::string_view> Rows;
};

struct TCursorResource {
  std::string Name;
  int Id = 0;
  TPoint HotSpot;
  // The cursor as a colour picture for a backend: screen pixels transparent, inverse pixels
  // opaque black (a colour cursor cannot invert what is under it).
  TSurface Image;
  // The exact ink of every pixel, rows top to bottom.
  std::vector<TCursorInk> Inks;

  TCursorInk Ink(int32_t X, int32_t Y) const {
    return Inks[static_cast<size_t>(Y) * Image.Width() + X];
  }
};

// ---- The registry ----

// Resources by kind, each kind with its own names, as on the platform (a cursor and a bitmap
// may share a name). Names are compared exactly. Registration checks the whole text and fails
// with EResourceError naming the resource and the row or pixel at fault; a failed registration
// adds nothing. References returned by the look-ups stay valid as long as the registry.
class TResourceRegistry {
 public:
  TResourceRegistry() = default;
  TResourceRegistry(const TResourceRegistry&) = delete;
  TResourceRegistry& operator=(const TResourceRegistry&) = delete;

  // A picture may have transparent pixels.
  void AddPicture(const TPictureSource& Source);
  // A bitmap is a picture whose every pixel is opaque.
  void AddBitmap(const TPictureSource& Source);
  void AddCursor(const TCursorSource& Source);

  // The resource of that name or number; an unknown one fails with EResourceError.
  const TPictureResource& Picture(std::string_view Name) const;
  const TPictureResource& Bitmap(std::string_view Name) const;
  const TCursorResource& Cursor(std::string_view Name) const;
  const TCursorResource& Cursor(int Id) const;

 private:
  template <class T>
  struct TTable {
    std::map<std::string, T, std::less<>> ByName;
    std::map<int, const T*> ById;
  };
  template <class T>
  static void Add(TTable<T>& Table, std::string_view Kind, T Resource);
  template <class T>
  static const T& Find(const TTable<T>& Table, std::string_view Kind, std::string_view Name);

  TTable<TPictureResource> FPictures;
  TTable<TPictureResource> FBitmaps;
  TTable<TCursorResource> FCursors;
};

// The program's resources: the host's own are registered when it is first used; a library
// registers its own in its start-up. Used from the thread that runs the user interface.
TResourceRegistry& Resources();

}  // namespace host
