// The program's folder on Linux, from the kernel's link to the running executable.
#include "runtime/programdir.h"

#include <system_error>

namespace tessaro {

std::filesystem::path programdir()
{
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed || program.empty()) return std::filesystem::current_path();
    return program.parent_path();
}

} // namespace tessaro
