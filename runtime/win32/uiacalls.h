// The UI Automation calls that hand a notification to Windows' screen
// readers, looked up in uiautomationcore.dll as the game starts to speak.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <unknwn.h>

namespace tessaro {

struct UiaCalls {
    BOOL(WINAPI* clientsarelistening)();
    // The element provider of a window; its first interface is IUnknown's.
    HRESULT(WINAPI* hostproviderfromhwnd)(HWND window, IUnknown** provider);
    HRESULT(WINAPI* raisenotificationevent)(IUnknown* provider, int kind, int processing, BSTR words, BSTR activity);
};

// UI Automation's NotificationKind_ActionCompleted and
// NotificationProcessing_MostRecent: a move just made, and of several said
// quickly only the newest, so fast play is not read out behind the board.
inline constexpr int notificationactioncompleted = 2;
inline constexpr int notificationmostrecent = 3;
// What the game's notifications are known by.
inline constexpr wchar_t notificationactivity[] = L"Tessaro";

// Tests stand in for the system's calls; null gives the system's back.
void useuiacalls(const UiaCalls* calls);

} // namespace tessaro
