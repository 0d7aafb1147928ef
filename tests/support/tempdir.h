// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessaro::testing {

class TempDir {
public:
    TempDir()
    {
        // A random name that no one else has made yet; create_directory
        // says whether this call made it, so parallel tests never share one.
        std::random_device seed;
        std::mt19937 names(seed());
        const auto base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto candidate = base / ("tessaro-" + std::to_string(names()));
            if (std::filesystem::create_directory(candidate)) {
                path_ = candidate;
                return;
            }
        }
        throw std::runtime_error("no temporary folder");
    }
    ~TempDir()
    {
        std::error_code ignored;
        // A test may have taken the write permission away; give it back first.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void putbytes(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

inline std::string getbytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether taking a folder's write permission away stops new files in it:
// on Windows the read-only attribute of a folder does not.
inline bool folderpermissions()
{
#ifdef _WIN32
    return false;
#else
    return true;
#endif
}

// Whether a file's read permission can be taken away: a Windows file has
// only a read-only attribute, and it still reads.
inline bool readpermissions()
{
#ifdef _WIN32
    return false;
#else
    return true;
#endif
}

} // namespace tessaro::testing
