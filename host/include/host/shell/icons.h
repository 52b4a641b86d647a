// Icons of files: the icon resources of programs (PE images) and the icons the desktop's MIME
// database and icon theme associate with documents. An icon is a 32-bit bitmap whose alpha gives
// its shape (afDefined), as TImageList::AddIcon takes it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/exceptions.h"
#include "host/graphics/graphic.h"

namespace host {

// A program image whose icon resources are malformed (every offset and size is checked).
class EInvalidIcon : public Exception {
  using Exception::Exception;
};

// One picture of an icon resource.
struct TIconImage {
  int Width = 0;
  int Height = 0;
  int BitCount = 0;
  std::string Data;  // a DIB (header, colours, XOR and AND masks) or a PNG file
};

// The pictures of icon Index of a PE image: Index >= 0 counts the group-icon resources in
// directory order, a negative Index names the group of that identifier. An image without icon
// resources gives none; a malformed one fails with EInvalidIcon.
std::vector<TIconImage> ReadPeIcons(std::string_view Image, int Index);
// How many group-icon resources the image has (0 when it has none; malformed: EInvalidIcon).
int CountPeIcons(std::string_view Image);

// The picture of Images that suits a square icon of Size pixels (the exact size with the most
// colours, else the nearest larger one, else the largest), decoded and scaled to Size x Size.
// A picture that cannot be decoded fails with EInvalidIcon.
std::unique_ptr<TBitmap> DecodeIcon(const std::vector<TIconImage>& Images, int Size);

// As the platform's ExtractIconEx for one icon: the large (32 px) and small (16 px) pictures of
// icon Index of the program FileName, each where asked for (a null pointer skips it). Returns
// how many icons it extracted (0 or 1 here, since one index is asked for); a file that cannot be
// read or has no such icon gives 0 and leaves both empty.
int ExtractIconEx(const std::string& FileName, int Index, std::unique_ptr<TBitmap>* Large,
                  std::unique_ptr<TBitmap>* Small);

// The desktop's MIME type of a file: "inode/directory" for a directory, else by the globs of the
// freedesktop shared MIME database in all data directories: a literal name before a suffix
// ("*.tar.gz"), a suffix before other globs, then the highest weight, the longest pattern, a
// case-sensitive glob before a case-insensitive one, the more important directory; else
// "application/x-executable" for an executable file and "application/octet-stream" otherwise.
std::string MimeTypeOfFile(const std::string& FileName);

// The icon the desktop shows for a document, Size pixels square: the icon names of its MIME type
// (the database's own icon, the type's name with '/' as '-', its generic icon) looked up in the
// Adwaita and hicolor icon themes at the nearest size, scaled. nullptr when none is found. The
// database and themes are searched in $XDG_DATA_HOME and $XDG_DATA_DIRS, as the desktop does.
std::unique_ptr<TBitmap> ExtractAssociatedIcon(const std::string& FileName, int Size = 32);

}  // namespace host
