// Stands in for UI Automation's notification calls and notes what Windows'
// screen readers would have been handed.
#pragma once

#include "runtime/win32/uiacalls.h"

#include <oleauto.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessaro::testing {

// One accepted raise, with its strings copied out of the BSTRs so that they outlast the call.
struct Notification {
    std::uintptr_t window;
    std::u16string words;
    int kind;
    int processing;
    std::u16string activity;
};

class FakeUia {
public:
    FakeUia()
    {
        // The calls are plain functions with no context argument, so they reach the fake through
        // this pointer. It is set before the table is installed and cleared after the table is
        // withdrawn; only one fake may live at a time.
        current() = this;
        useuiacalls(&calls_);
    }
    ~FakeUia()
    {
        useuiacalls(nullptr);
        current() = nullptr;
    }
    FakeUia(const FakeUia&) = delete;
    FakeUia& operator=(const FakeUia&) = delete;

    bool listening = true;
    // A failure code here makes hostprovider return it with a null provider, though the request
    // still counts in providersasked.
    HRESULT providerresult = S_OK;
    std::vector<Notification> said;
    int providersasked = 0;
    // Providers handed out and not yet released.
    long providersheld() const { return provider_.refs; }

private:
    struct Provider : IUnknown {
        long refs = 0;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override
        {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
        // Nothing is deleted at zero, because the provider is a member of the fake; the count only
        // feeds providersheld().
        ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
    };

    static FakeUia*& current()
    {
        static FakeUia* fake = nullptr;
        return fake;
    }
    static std::u16string text(BSTR value)
    {
        // The length comes from the BSTR itself, so embedded nulls are kept.
        return {reinterpret_cast<const char16_t*>(value), SysStringLen(value)};
    }
    static BOOL WINAPI clientsarelistening() { return current()->listening ? TRUE : FALSE; }
    static HRESULT WINAPI hostprovider(HWND window, IUnknown** provider)
    {
        FakeUia& fake = *current();
        ++fake.providersasked;
        // raise() is given no window, so it notes the one asked for last: after requests for A and
        // then B, a raise is noted under B.
        fake.window_ = reinterpret_cast<std::uintptr_t>(window);
        *provider = nullptr;
        if (FAILED(fake.providerresult)) return fake.providerresult;
        // The caller owns this reference: the count goes from 0 to 1 and returns to 0 on its
        // Release.
        fake.provider_.AddRef();
        *provider = &fake.provider_;
        return S_OK;
    }
    static HRESULT WINAPI raise(IUnknown* provider, int kind, int processing, BSTR words, BSTR activity)
    {
        FakeUia& fake = *current();
        if (provider != &fake.provider_) return E_INVALIDARG;
        fake.said.push_back({fake.window_, text(words), kind, processing, text(activity)});
        return S_OK;
    }

    UiaCalls calls_{&clientsarelistening, &hostprovider, &raise};
    Provider provider_;
    std::uintptr_t window_ = 0;
};

} // namespace tessaro::testing
