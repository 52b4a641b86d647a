// The built-in symbol font that stands for "Marlett": square glyph cells whose pictures are
// computed for each pixel size, so they stay crisp at the small sizes window decorations use.
#pragma once

#include <cstdint>
#include <vector>

namespace host::symbols {

// Characters of the symbol font with a picture.
constexpr char32_t kMinimize = U'0';
constexpr char32_t kMaximize = U'1';
constexpr char32_t kRestore = U'2';
constexpr char32_t kArrowLeft = U'3';
constexpr char32_t kArrowRight = U'4';
constexpr char32_t kArrowUp = U'5';
constexpr char32_t kArrowDown = U'6';
constexpr char32_t kClose = U'r';
constexpr char32_t kHelp = U's';

// The Size x Size coverage (0 or 255) of a character's picture; characters without one are
// blank. Sizes below 1 give an empty picture.
std::vector<uint8_t> Render(char32_t Ch, int32_t Size);

}  // namespace host::symbols
