// Windows' screen readers hear the game through UI Automation notifications.
#include "runtime/screenreaders.h"

#include "runtime/win32/uiacalls.h"

#include <oleauto.h>

namespace tessaro {

namespace {

template <class Call>
void lookup(HMODULE library, const char* name, Call& call)
{
    call = library == nullptr ? nullptr : reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// Looked up once, on the first words: a game that never speaks never loads
// the library, and one whose Windows lacks a call says nothing.
const UiaCalls& systemcalls()
{
    static const UiaCalls calls = [] {
        UiaCalls found{};
        const HMODULE library = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        lookup(library, "UiaClientsAreListening", found.clientsarelistening);
        lookup(library, "UiaHostProviderFromHwnd", found.hostproviderfromhwnd);
        lookup(library, "UiaRaiseNotificationEvent", found.raisenotificationevent);
        return found;
    }();
    return calls;
}

const UiaCalls*& standin()
{
    static const UiaCalls* calls = nullptr;
    return calls;
}

// A BSTR for the length of the call.
struct Bstr {
    explicit Bstr(const wchar_t* text, UINT length) : value(SysAllocStringLen(text, length)) {}
    ~Bstr() { SysFreeString(value); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR value;
};

} // namespace

void useuiacalls(const UiaCalls* calls) { standin() = calls; }

void notifyscreenreaders(std::uintptr_t window, const std::u16string& words)
{
    const UiaCalls& calls = standin() != nullptr ? *standin() : systemcalls();
    if (window == 0 || words.empty()) return;
    if (calls.clientsarelistening == nullptr || calls.hostproviderfromhwnd == nullptr ||
        calls.raisenotificationevent == nullptr)
        return;
    // Nothing to build when no screen reader or other client listens.
    if (!calls.clientsarelistening()) return;
    IUnknown* provider = nullptr;
    if (FAILED(calls.hostproviderfromhwnd(reinterpret_cast<HWND>(window), &provider)) || provider == nullptr) return;
    const Bstr said(reinterpret_cast<const wchar_t*>(words.data()), static_cast<UINT>(words.size()));
    const Bstr activity(notificationactivity, static_cast<UINT>(wcslen(notificationactivity)));
    if (said.value != nullptr && activity.value != nullptr)
        calls.raisenotificationevent(provider, notificationactioncompleted, notificationmostrecent, said.value,
                                     activity.value);
    provider->Release();
}

} // namespace tessaro
