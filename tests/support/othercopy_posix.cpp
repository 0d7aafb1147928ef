// Another copy of the test program on Linux: fork and exec of /proc/self/exe,
// begun sign through a pipe.
#include "tests/support/othercopy_platform.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tessaro::testing {

struct OtherCopy::Process {
    pid_t pid = -1;
    bool ended = false;
    int status = 0;

    ~Process() { terminate(); }
    // Whether it has ended; waits no more than `wait` for that.
    bool reaped(std::chrono::milliseconds wait)
    {
        const auto giveup = std::chrono::steady_clock::now() + wait;
        while (!ended) {
            const pid_t got = ::waitpid(pid, &status, WNOHANG);
            if (got == pid) ended = true;
            else if (got < 0 && errno != EINTR) return false;
            else if (std::chrono::steady_clock::now() >= giveup) return false;
            else std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void terminate()
    {
        if (!ended) ::kill(pid, SIGKILL);
        while (!ended)
            if (::waitpid(pid, &status, 0) == pid || errno != EINTR) ended = true;
    }
};

namespace {

// The copy's begun sign: the writing end of a pipe it inherits.
constexpr int signfd = 3;

bool awaitbyte(int fd, std::chrono::milliseconds wait)
{
    pollfd ready{fd, POLLIN, 0};
    char byte = 0;
    return ::poll(&ready, 1, static_cast<int>(wait.count())) == 1 && ::read(fd, &byte, 1) == 1;
}

} // namespace

std::unique_ptr<OtherCopy::Process> startcopy(const std::string& request)
{
    int begun[2];
    if (::pipe2(begun, O_CLOEXEC) != 0) throw std::runtime_error(std::strerror(errno));
    // Everything the child needs is made before fork(): after it only calls
    // that are safe between fork and exec.
    const std::string name = std::string(copyvariable) + "=";
    std::string variable = name + std::to_string(signfd) + copyseparator + request;
    std::vector<char*> environment{variable.data()};
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, name.c_str(), name.size()) != 0) environment.push_back(*entry);
    environment.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* arguments[] = {self, nullptr};

    auto process = std::make_unique<OtherCopy::Process>();
    process->pid = ::fork();
    if (process->pid == 0) {
        // The copy's gtest header goes nowhere, its own failures to stderr.
        // dup2 onto itself would leave close-on-exec set.
        const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        const bool moved = begun[1] == signfd ? ::fcntl(signfd, F_SETFD, 0) == 0 : ::dup2(begun[1], signfd) == signfd;
        if (nothing < 0 || ::dup2(nothing, STDOUT_FILENO) < 0 || !moved) ::_exit(96);
        ::execve(self, arguments, environment.data());
        ::_exit(95);
    }
    ::close(begun[1]);
    if (process->pid < 0) {
        ::close(begun[0]);
        return nullptr;
    }
    // Begun, or ended before it could (the pipe then closes empty).
    awaitbyte(begun[0], std::chrono::minutes(1));
    ::close(begun[0]);
    return process;
}

std::optional<std::string> copyrequest()
{
    const char* request = std::getenv(copyvariable);
    if (!request) return std::nullopt;
    return request;
}

void announcebegun(const std::string& sign)
{
    const int fd = std::stoi(sign);
    const char byte = 'x';
    if (::write(fd, &byte, 1) != 1) std::_Exit(94);
    ::close(fd);
}

OtherCopy::OtherCopy(std::string_view job, const std::vector<std::string>& args)
    : process_(startcopy(copyjobrequest(job, args)))
{
}

OtherCopy::~OtherCopy() = default;

int OtherCopy::awaitexit(std::chrono::milliseconds wait)
{
    if (!process_->reaped(wait)) process_->terminate();
    return WIFEXITED(process_->status) ? WEXITSTATUS(process_->status) : -1;
}

bool OtherCopy::kill()
{
    const bool running = !process_->reaped(std::chrono::milliseconds(0));
    process_->terminate();
    return running && WIFSIGNALED(process_->status);
}

} // namespace tessaro::testing
