// Running a case as an ordinary user, for cases about permission bits.
#pragma once

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>

#ifndef _WIN32
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tessaro::testing {

#ifndef _WIN32
namespace unprivileged_detail {

constexpr uid_t nobody = 65534;
constexpr int passed = 0;
constexpr int failed = 1;
constexpr int skipped = 2;

// In the child: every failure and skip, written to the parent as it happens.
class Forwarder : public ::testing::EmptyTestEventListener {
public:
    explicit Forwarder(int out) : out_(out) {}
    void OnTestPartResult(const ::testing::TestPartResult& part) override
    {
        if (part.type() == ::testing::TestPartResult::kSuccess) return;
        std::string text;
        if (part.skipped()) {
            skipped_ = true;
            text = "Skipped: ";
        } else {
            failed_ = true;
            text = std::string(part.file_name() ? part.file_name() : "unknown file") + ":" +
                   std::to_string(part.line_number()) + ": Failure\n";
        }
        text += part.message();
        text += '\n';
        for (std::size_t sent = 0; sent < text.size();) {
            const ssize_t n = ::write(out_, text.data() + sent, text.size() - sent);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
    }
    int outcome() const { return failed_ ? failed : skipped_ ? skipped : passed; }

private:
    int out_;
    bool failed_ = false;
    bool skipped_ = false;
};

// In the child: become nobody, make sure that stops what it should, run the body.
inline void runasnobody(const std::function<void()>& body, const std::filesystem::path& base)
{
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
        GTEST_SKIP() << "cannot become uid " << nobody << ": " << std::strerror(errno);
    ::setenv("TMPDIR", base.c_str(), 1);
    try {
        {
            TempDir probe;
            std::filesystem::permissions(probe.path(), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::owner_exec);
            const int file = ::open((probe / "probe").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (file >= 0) {
                ::close(file);
                GTEST_SKIP() << "permission bits do not stop uid " << nobody << " either";
            }
        }
        body();
    } catch (const std::exception& error) {
        ADD_FAILURE() << "uncaught exception: " << error.what();
    } catch (...) {
        ADD_FAILURE() << "uncaught exception";
    }
}

} // namespace unprivileged_detail
#endif

// Permission bits do not stop the superuser, and CI runs the tests as root.
// There this runs `body` in a forked child that has become nobody (uid and
// gid 65534, no other groups), with its temporary folders made inside one
// that nobody owns. The child's failures and skips come back through a pipe
// and are reported here; the child leaves with _exit, so gtest's teardown and
// the destructors of whatever was live at the fork run in this process only.
// The case skips if nobody still gets past a read-only folder. As any other
// user, and on Windows, `body` simply runs here.
inline void unprivileged(const std::function<void()>& body)
{
#ifdef _WIN32
    body();
#else
    namespace detail = unprivileged_detail;
    if (::geteuid() != 0) {
        body();
        return;
    }
    TempDir base;
    if (::chown(base.path().c_str(), detail::nobody, detail::nobody) != 0)
        GTEST_SKIP() << "cannot give a folder to uid " << detail::nobody << ": " << std::strerror(errno);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0) << std::strerror(errno);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        ::close(ends[0]);
        auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
        delete listeners.Release(listeners.default_result_printer());  // the parent prints
        auto* forwarder = new detail::Forwarder(ends[1]);
        listeners.Append(forwarder);
        detail::runasnobody(body, base.path());
        ::_exit(forwarder->outcome());
    }
    ::close(ends[1]);
    std::string report;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(ends[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        report.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status) && WEXITSTATUS(status) == detail::passed) return;
    if (WIFEXITED(status) && WEXITSTATUS(status) == detail::skipped) GTEST_SKIP() << report;
    if (WIFEXITED(status) && WEXITSTATUS(status) == detail::failed)
        ADD_FAILURE() << "as uid " << detail::nobody << ":\n" << report;
    else if (WIFSIGNALED(status))
        ADD_FAILURE() << "the child running as uid " << detail::nobody << " died of signal " << WTERMSIG(status)
                      << "\n" << report;
    else
        ADD_FAILURE() << "the child running as uid " << detail::nobody << " ended with status " << status << "\n"
                      << report;
#endif
}

} // namespace tessaro::testing
