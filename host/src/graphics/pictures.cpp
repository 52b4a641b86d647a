/*
 * Registers the question mark glyph as rows of text, in which the legend maps '#' to an opaque
 * pixel and '.' to a fully transparent one, so only the strokes cover anything.
 */
#include "pictures.h"

namespace host::pictures {
namespace {

constexpr TPixel kClear = 0;

}  // namespace

void RegisterHostPictures(TResourceRegistry& Registry) {
  Registry.AddPicture({.Name = kHelpGlyph,
                       .Legend = {{'#', kOpaque}, {'.', kClear}},
                       .Rows = {
                           ".###.",
                           "#...#",
                           "....#",
                           "...#.",
                           "..#..",
                           "..#..",
                           ".....",
                           "..#..",
                       }});
}

}  // namespace host::pictures
