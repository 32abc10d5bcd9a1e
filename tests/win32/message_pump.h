#pragma once

#include "win32/windows_api.h"

// Runs the thread's message loop until Done() holds or the time is up; returns Done().
template <class Condition> bool PumpUntil(Condition Done, DWORD TimeoutMs)
{
    const ULONGLONG End = GetTickCount64() + TimeoutMs;
    MSG Message{};
    while (!Done() && GetTickCount64() < End) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&Message);
        }
    }
    return Done();
}
