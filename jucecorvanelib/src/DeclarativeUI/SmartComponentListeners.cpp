#include "jucecorvanelib/src/DeclarativeUI/SmartComponentListeners.h"

#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "logging/Log.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

SmartComponentListeners::~SmartComponentListeners()
{
    // Normally empty already (NotifyListenersOfDeletion); never leave a listener
    // pointing at a dead component.
    DetachAll();
}

void SmartComponentListeners::AddListener(ISmartComponentListener* listener)
{
    if (!listener)
        return;
    WriteLog("gui", ELogLevel::Debug, "Add Listeners for widget ", GetListenersOwnerName(), " : ",
             listener->name);
    listener->watchedComponents.insert(this);
    listeners.insert(listener);
}

void SmartComponentListeners::RemoveListener(ISmartComponentListener* listener)
{
    const auto it = listeners.find(listener);
    if (it != listeners.end())
    {
        WriteLog("gui", ELogLevel::Debug, "Remove Listeners for widget ", GetListenersOwnerName(), " : ",
                 listener->name);
        listeners.erase(it);
    }
    if (listener && !listener->destroying)
        listener->watchedComponents.erase(this);
}

void SmartComponentListeners::NotifyListenersOfDeletion(SmartComponent* component)
{
    for (ISmartComponentListener* listener : listeners)
    {
        listener->onSmartComponentDeleted(component);
        if (!listener->destroying)
            listener->watchedComponents.erase(this);
    }
    listeners.clear();
}

void SmartComponentListeners::DetachAll()
{
    for (ISmartComponentListener* listener : listeners)
    {
        if (!listener->destroying)
            listener->watchedComponents.erase(this);
    }
    listeners.clear();
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
