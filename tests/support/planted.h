// Files that a player, or anyone who may write the game's folder, can put
// in the place of the game's own: pipes, sockets and links (POSIX only).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tessaro::testing {

enum class Plant { fifo, socket, symlink, hardlink };

// Plants one at `at`; links point to `outside`, a file of the player's
// elsewhere.
inline void plant(Plant kind, const std::filesystem::path& at, const std::filesystem::path& outside)
{
    switch (kind) {
    case Plant::fifo: ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); break;
    case Plant::socket: {
        // A socket file stays after its socket is closed.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(at.native().size(), sizeof address.sun_path);
        std::copy(at.native().begin(), at.native().end(), address.sun_path);
        const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        ASSERT_TRUE(bound) << at;
        break;
    }
    case Plant::symlink: std::filesystem::create_symlink(outside, at); break;
    case Plant::hardlink: std::filesystem::create_hard_link(outside, at); break;
    }
}

} // namespace tessaro::testing
