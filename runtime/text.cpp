// Fixed fields, substrings and character counts of UTF-8 text.
#include "runtime/text.h"

namespace tessaro {

namespace {

// Bytes whose top two bits are 10 continue a character, so counting the other bytes counts
// characters.
bool iscontinuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

// Byte offset just past the first `count` characters of a UTF-8 text.
std::size_t prefixbytes(std::string_view utf8, std::size_t count)
{
    std::size_t pos = 0;
    for (std::size_t seen = 0; pos < utf8.size() && seen < count; ++seen) {
        // The first byte is passed unchecked, so even a stray continuation byte moves the loop
        // forward.
        ++pos;
        while (pos < utf8.size() && iscontinuation(static_cast<unsigned char>(utf8[pos]))) ++pos;
    }
    return pos;
}

} // namespace

std::string fixedfield(std::string_view utf8, std::size_t width)
{
    std::string field(utf8.substr(0, prefixbytes(utf8, width)));
    // The cut field never counts more than width characters, so this unsigned subtraction cannot
    // wrap.
    field.append(width - charcount(field), ' ');
    return field;
}

std::string lastchars(std::string_view utf8, std::size_t count)
{
    const std::size_t total = charcount(utf8);
    if (total <= count) return std::string(utf8);
    // With "añb" and a count of 2, one of three characters is skipped and "ñb" remains.
    return std::string(utf8.substr(prefixbytes(utf8, total - count)));
}

std::string_view trimspaces(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // The result points into the caller's text and must not outlive it.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::size_t charcount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char byte : utf8)
        if (!iscontinuation(static_cast<unsigned char>(byte))) ++count;
    return count;
}

std::string boxlines(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (const std::string_view line : lines) {
        // Testing the text built so far means empty lines at the start add no break.
        if (!text.empty()) text += boxbreak;
        text += line;
    }
    return text;
}

} // namespace tessaro
