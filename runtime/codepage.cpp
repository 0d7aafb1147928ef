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

// Position of a second byte among the 157 a row holds.
constexpr unsigned trailindex(unsigned char byte) { return byte <= 0x7E ? byte - 0x40U : byte - 0xA1U + 63U; }
constexpr unsigned char trailat(unsigned index) { return static_cast<unsigned char>(index < 63 ? 0x40 + index : 0xA1 + index - 63); }
constexpr unsigned rowcells = 157;

// Score tables move between the Windows and Linux builds, so both must read
// and write the same bytes. Windows gives the user-defined areas of code page
// 950 private-use code points, cell after cell, row after row; glibc's tables
// leave most of them out, and a Linux build would rewrite a name holding them
// as "?". So the user-defined areas are mapped here, the Windows way, in every
// build: the areas below fill U+E000 to U+F848 in this order.
struct UserArea {
    unsigned char firstlead;
    unsigned char lastlead;
    unsigned char firsttrail;  // each row of the area runs from here to 0xFE
    char32_t first;            // code point of the area's first cell
    constexpr unsigned rowsize() const { return rowcells - trailindex(firsttrail); }
    constexpr char32_t end() const { return first + (lastlead - firstlead + 1U) * rowsize(); }
};

constexpr UserArea userareas[] = {
    {0xFA, 0xFE, 0x40, 0xE000},  // to U+E310
    {0x8E, 0xA0, 0x40, 0xE311},  // to U+EEB7
    {0x81, 0x8D, 0x40, 0xEEB8},  // to U+F6B0
    {0xC6, 0xC6, 0xA1, 0xF6B1},  // to U+F70E; C640 to C67E are ordinary characters
    {0xC7, 0xC8, 0x40, 0xF70F},  // to U+F848
};
constexpr char32_t privatefirst = 0xE000;
constexpr char32_t privatelast = 0xF8FF;

constexpr bool areasfollowoneanother()
{
    char32_t next = privatefirst;
    for (const UserArea& area : userareas) {
        if (area.first != next) return false;
        next = area.end();
    }
    return next == 0xF849;
}
static_assert(areasfollowoneanother(), "the user-defined areas run from U+E000 to U+F848 without a gap");

// Four box-drawing characters have two forms each, and both read as the
// character; but Windows writes the second and glibc the first, so each build
// would rewrite the other's tables. Every build writes Windows' form.
struct DualForm {
    char32_t codepoint;
    const char* bytes;
};
constexpr DualForm dualforms[] = {
    {0x2550, "\xF9\xF9"},  // ═, also A2A4
    {0x255E, "\xF9\xE9"},  // ╞, also A2A5
    {0x2561, "\xF9\xEB"},  // ╡, also A2A7
    {0x256A, "\xF9\xEA"},  // ╪, also A2A6
};

// Code point of a pair in a user-defined area, or 0.
char32_t userdefined(unsigned char lead, unsigned char trail)
{
    for (const UserArea& area : userareas) {
        if (lead < area.firstlead || lead > area.lastlead || trailindex(trail) < trailindex(area.firsttrail)) continue;
        return area.first + (lead - area.firstlead) * area.rowsize() + trailindex(trail) - trailindex(area.firsttrail);
    }
    return 0;
}

// The code point of a three-byte UTF-8 character (its continuation bytes
// already checked), or 0 for any other length.
char32_t threebyte(std::string_view utf8char)
{
    if (utf8char.size() != 3) return 0;
    return ((byteat(utf8char, 0) & 0x0FU) << 12) | ((byteat(utf8char, 1) & 0x3FU) << 6) | (byteat(utf8char, 2) & 0x3FU);
}

std::string threebyteutf8(char32_t codepoint)
{
    return {static_cast<char>(0xE0 | (codepoint >> 12)), static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)),
            static_cast<char>(0x80 | (codepoint & 0x3F))};
}

// Bytes of a private-use character: its user-defined cell, or "?" past the
// last one. The platform is not asked: Windows would write U+F8F8 as a lone
// byte FF, which no build reads back.
std::string encodeprivate(char32_t codepoint)
{
    for (const UserArea& area : userareas) {
        if (codepoint < area.first || codepoint >= area.end()) continue;
        const unsigned cell = codepoint - area.first;
        return {static_cast<char>(area.firstlead + cell / area.rowsize()),
                static_cast<char>(trailat(trailindex(area.firsttrail) + cell % area.rowsize()))};
    }
    return std::string(1, unknownchar);
}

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
    const char32_t codepoint = threebyte(utf8char);
    if (codepoint >= privatefirst && codepoint <= privatelast) return encodeprivate(codepoint);
    for (const DualForm& form : dualforms)
        if (codepoint == form.codepoint) return form.bytes;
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
        const char32_t user = pair ? userdefined(byte, byteat(bytes, pos + 1)) : 0;
        const std::string decoded = user != 0 ? threebyteutf8(user) : platform::decodechar950(bytes.substr(pos, length));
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
