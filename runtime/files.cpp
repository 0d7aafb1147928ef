// The parts of file handling that are the same on every platform.
#include "runtime/files.h"

namespace tessaro {

std::string utf8path(const std::filesystem::path& file)
{
    const std::u8string text = file.u8string();
    return {text.begin(), text.end()};
}

std::filesystem::path newfileof(const std::filesystem::path& file)
{
    std::filesystem::path beside = file;
    beside += ".new";
    return beside;
}

} // namespace tessaro
