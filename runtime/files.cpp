// The parts of file handling that are the same on every platform.
#include "runtime/files.h"

namespace tessaro {

std::filesystem::path newfileof(const std::filesystem::path& file)
{
    std::filesystem::path beside = file;
    beside += ".new";
    return beside;
}

} // namespace tessaro
