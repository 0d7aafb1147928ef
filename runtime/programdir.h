// The folder the running program was started from, where the score tables live.
#pragma once

#include <filesystem>

namespace tessaro {

// The folder of the running executable, without a trailing separator; the
// current folder when the system cannot tell.
std::filesystem::path programdir();

} // namespace tessaro
