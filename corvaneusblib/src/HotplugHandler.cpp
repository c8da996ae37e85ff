#include "corvaneusblib/src/HotplugHandler.h"

#include "corvaneusblib/src/MacHotplugHandler.h"

#include <algorithm>

namespace Corvane::USB
{

std::list<HotplugHandler::HotplugListener*>& HotplugHandler::HotplugBase::mListeners()
{
    static std::list<HotplugListener*> listeners;
    return listeners;
}

std::mutex& HotplugHandler::HotplugBase::mListenerMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::mutex& HotplugHandler::HotplugBase::mHotplugQueueMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::mutex& HotplugHandler::HotplugBase::mHotplugEventsMutex()
{
    static std::mutex mutex;
    return mutex;
}

HotplugHandler::~HotplugHandler()
{
    if (registered)
        MacHotplugHandler::Release();
}

void HotplugHandler::Register(HotplugListener* listener, bool makerOnly)
{
    if (!registered)
    {
        MacHotplugHandler::Acquire();
        registered = true;
    }
    MacHotplugHandler::SetMakerOnlyFilter(makerOnly);
    std::lock_guard lock(HotplugBase::mListenerMutex());
    HotplugBase::mListeners().push_back(listener);
}

void HotplugHandler::Unregister(HotplugListener* listener)
{
    {
        std::lock_guard lock(HotplugBase::mListenerMutex());
        HotplugBase::mListeners().remove(listener);
    }
    if (registered)
    {
        registered = false;
        MacHotplugHandler::Release();
    }
}

} // namespace Corvane::USB
