#pragma once
// A stand-in for the device-control plug-in in the agent's tests: the agent loads it as
// "libhttploom.so". Its update provider hands out what the test queued, and, over a device
// manager, one update per connection change the manager announces.
#include <string>

extern "C"
{
    // Queues an update text for the next pump step (texts queued meanwhile come out together).
    void FakeLoomService_Queue(const char* text);
    // Updates handed out so far (each becomes one event).
    int FakeLoomService_HandedOut();
    // From now on only `count` more updates are handed out (-1: no limit, the default).
    void FakeLoomService_Allow(int count);
    // Whether something waits to be handed out that contains the text.
    int FakeLoomService_Pending(const char* text);
    // Makes every update report that it did not fit (-1).
    void FakeLoomService_Overflow(int on);
    void FakeLoomService_Reset();
}
