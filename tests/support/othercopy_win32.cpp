// Another copy of the test program on Windows, which has no fork(): the
// program started again with CreateProcessW, begun sign through an inherited
// event, ended with TerminateProcess.
#include "tests/support/othercopy_platform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace tessaro::testing {

// Starts the running executable again with its request in an environment variable, and follows the
// copy through its process handle. The request leads with the number of an inherited event, which
// the copy sets in announcebegun so that startcopy can return. Later calls tell a killed copy from
// one that ended by itself by this exit code, so a job must not return 137 of its own accord.
constexpr DWORD killedstatus = 137;

struct OtherCopy::Process {
    HANDLE handle = nullptr;

    ~Process()
    {
        terminate();
        CloseHandle(handle);
    }
    void terminate()
    {
        // Has no effect on a process that has already ended, whose exit code stays, so kill() and
        // then the destructor may both come here. Termination is asynchronous, hence the wait.
        TerminateProcess(handle, killedstatus);
        WaitForSingleObject(handle, INFINITE);
    }
    DWORD status() const
    {
        DWORD code = 0;
        GetExitCodeProcess(handle, &code);
        return code;
    }
};

namespace {

// The variable's value travels as UTF-16; std::filesystem converts both ways.
std::wstring wide(const std::string& utf8) { return copyargpath(utf8).wstring(); }
std::string utf8(const std::wstring& text) { return copyarg(std::filesystem::path(text)); }

} // namespace

std::unique_ptr<OtherCopy::Process> startcopy(const std::string& request)
{
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE begun = CreateEventW(&inherited, TRUE, FALSE, nullptr);
    HANDLE nothing = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inherited, OPEN_EXISTING, 0, nullptr);
    const std::wstring variable = wide(copyvariable);
    // An inherited handle has the same value in the child, so its number as text is enough to find
    // the event there.
    const std::string sign = std::to_string(reinterpret_cast<std::uintptr_t>(begun));
    SetEnvironmentVariableW(variable.c_str(), wide(sign + copyseparator + request).c_str());
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nothing;
    PROCESS_INFORMATION made{};
    const bool started =
        CreateProcessW(self, nullptr, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &made) != 0;
    // The copy took its environment from this process at creation; the variable goes again so that
    // later children don't inherit the request.
    SetEnvironmentVariableW(variable.c_str(), nullptr);
    CloseHandle(nothing);
    // Stays null when the process could not be created, which started() reports; awaitexit() and
    // kill() need it set.
    std::unique_ptr<OtherCopy::Process> process;
    if (started) {
        CloseHandle(made.hThread);
        process = std::make_unique<OtherCopy::Process>();
        process->handle = made.hProcess;
        // Begun, or ended before it could.
        HANDLE either[] = {begun, made.hProcess};
        // Waiting on the process too returns at once if the copy dies before setting the event.
        WaitForMultipleObjects(2, either, FALSE, 60000);
    }
    CloseHandle(begun);
    return process;
}

std::optional<std::string> copyrequest()
{
    const wchar_t* request = _wgetenv(wide(copyvariable).c_str());
    if (!request) return std::nullopt;
    return utf8(request);
}

void announcebegun(const std::string& sign)
{
    const auto event = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::stoull(sign)));
    SetEvent(event);
    CloseHandle(event);
}

OtherCopy::OtherCopy(std::string_view job, const std::vector<std::string>& args)
    : process_(startcopy(copyjobrequest(job, args)))
{
}

OtherCopy::~OtherCopy() = default;

int OtherCopy::awaitexit(std::chrono::milliseconds wait)
{
    if (WaitForSingleObject(process_->handle, static_cast<DWORD>(wait.count())) != WAIT_OBJECT_0) {
        process_->terminate();
        return -1;
    }
    const DWORD status = process_->status();
    return status == killedstatus ? -1 : static_cast<int>(status);
}

bool OtherCopy::kill()
{
    // A zero wait only asks for the state. Should the copy end by itself just after, its own exit
    // code remains and the result is false.
    const bool running = WaitForSingleObject(process_->handle, 0) == WAIT_TIMEOUT;
    process_->terminate();
    return running && process_->status() == killedstatus;
}

} // namespace tessaro::testing
