// The game's own texts, UTF-8 below the windows, as Qt text.
#pragma once

#include <QString>

#include <string_view>

namespace tessaro {

inline QString qtext(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace tessaro
