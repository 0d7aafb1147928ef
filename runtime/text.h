// UTF-8 text counted in characters, as the game's fixed fields count it.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tessaro {

// A fixed field of `width` characters (not bytes: the text is UTF-8): the
// first `width` characters of the text, padded with spaces.
std::string fixedfield(std::string_view utf8, std::size_t width);
// The ten-character fields of a high-score row.
inline std::string fixed10(std::string_view utf8) { return fixedfield(utf8, 10); }

// The last `count` characters of a UTF-8 text (all of it when shorter).
std::string lastchars(std::string_view utf8, std::size_t count);

// The text without the spaces at either end.
std::string_view trimspaces(std::string_view text);

// The line break of the game's box texts: LF, then CR. The boxes show it as
// one break.
inline constexpr std::string_view boxbreak = "\n\r";

// The lines of a box's text joined by the game's line break.
std::string boxlines(std::initializer_list<std::string_view> lines);

// Number of characters (code points) in a UTF-8 text.
std::size_t charcount(std::string_view utf8);

} // namespace tessaro
