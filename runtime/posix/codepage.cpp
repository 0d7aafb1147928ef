// Code page 950 characters through glibc's iconv tables.
#include "runtime/codepage.h"

#include <iconv.h>

#include <array>
#include <stdexcept>

namespace tessaro::platform {

namespace {

// One iconv converter per thread and direction, opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from))
    {
        if (handle_ == invalid()) throw std::runtime_error("iconv has no code page 950 tables");
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The whole input converted, or empty when any of it does not convert.
    std::string convert(std::string_view input)
    {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        std::array<char, 16> output{};
        char* in = const_cast<char*>(input.data());  // iconv's signature; the input is not written
        std::size_t inleft = input.size();
        char* out = output.data();
        std::size_t outleft = output.size();
        if (iconv(handle_, &in, &inleft, &out, &outleft) == static_cast<std::size_t>(-1) || inleft != 0) return {};
        return std::string(output.data(), output.size() - outleft);
    }

private:
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t handle_;
};

} // namespace

std::string decodechar950(std::string_view bytes)
{
    thread_local Converter decoder("UTF-8", "CP950");
    return decoder.convert(bytes);
}

std::string encodechar950(std::string_view utf8char)
{
    thread_local Converter encoder("CP950", "UTF-8");
    return encoder.convert(utf8char);
}

} // namespace tessaro::platform
