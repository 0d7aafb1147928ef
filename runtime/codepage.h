// Text in code page 950 (Big5), the form names and dates take in the score
// files, so that a table written on one machine reads the same on any other.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace tessaro {

// UTF-8 text of code page 950 bytes. A byte or pair of bytes that is not
// code page 950 reads as U+FFFD, and decoding goes on after it. The
// user-defined areas read as private-use characters, U+E000 to U+F848, the
// way Windows reads them, in every build.
std::string decode950(std::string_view bytes);

// Code page 950 bytes of a UTF-8 text, at most `limit` of them: a character
// that would not fit whole ends the text there, so no half of a two-byte
// character is ever written. Characters the code page cannot hold, and bytes
// that are not UTF-8, become "?".
std::string encode950(std::string_view utf8,
                      std::size_t limit = std::numeric_limits<std::size_t>::max());

namespace platform {
// What each platform supplies: one character either way. Empty when the
// bytes are not a code page 950 character, or the character has no code
// page 950 form.
std::string decodechar950(std::string_view bytes);
std::string encodechar950(std::string_view utf8char);
} // namespace platform

} // namespace tessaro
