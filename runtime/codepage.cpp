// Code page 950 conversion, character by character over the platform's tables.
#include "runtime/codepage.h"

namespace tessaro {

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
constexpr char unknownchar = '?';

constexpr unsigned char asciilimit = 0x80;

unsigned char byteat(std::string_view text, std::size_t pos) { return static_cast<unsigned char>(text[pos]); }

// Big5 lead bytes are 0x81 to 0xFE; a second byte is 0x40 to 0x7E or 0xA1 to 0xFE.
bool islead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
bool istrail(unsigned char byte) { return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xFE); }

// Length of the UTF-8 sequence starting at `pos`, or 0 when it is not one.
std::size_t utf8length(std::string_view text, std::size_t pos)
{
    const unsigned char lead = byteat(text, pos);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    else return 0;
    if (pos + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byteat(text, pos + i) & 0xC0U) != 0x80U) return 0;
    return length;
}

// One character's bytes; "?" for what the code page cannot hold, and for a
// stray byte that starts no UTF-8 character (an empty `utf8char`).
std::string encodechar(std::string_view utf8char)
{
    if (utf8char.size() == 1) return std::string(utf8char);
    std::string encoded = utf8char.empty() ? std::string() : platform::encodechar950(utf8char);
    return encoded.empty() ? std::string(1, unknownchar) : encoded;
}

} // namespace

std::string decode950(std::string_view bytes)
{
    std::string text;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const unsigned char byte = byteat(bytes, pos);
        if (byte < asciilimit) {
            text += static_cast<char>(byte);
            ++pos;
            continue;
        }
        // A lead byte takes the next byte with it when that one can be a
        // second byte; an ASCII byte after a bad lead byte is read on its own.
        const bool pair = islead(byte) && pos + 1 < bytes.size() && istrail(byteat(bytes, pos + 1));
        const std::size_t length = pair ? 2 : 1;
        const std::string decoded = platform::decodechar950(bytes.substr(pos, length));
        text += decoded.empty() ? replacement : std::string_view(decoded);
        pos += length;
    }
    return text;
}

std::string encode950(std::string_view utf8, std::size_t limit)
{
    std::string bytes;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t length = utf8length(utf8, pos);
        const std::string encoded = encodechar(utf8.substr(pos, length));
        if (bytes.size() + encoded.size() > limit) break;
        bytes += encoded;
        pos += length == 0 ? 1 : length;
    }
    return bytes;
}

} // namespace tessaro
