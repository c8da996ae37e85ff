#pragma once

#include <cstddef>
#include <set>
#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class ISmartComponentListener;
class SmartComponent;

// The listener set of a smart component (the component derives from it): both
// sides of every registration, kept so that a listener and a component may be
// destroyed in either order. Listeners are called in the order of their addresses.
class SmartComponentListeners
{
public:
    SmartComponentListeners() = default;
    virtual ~SmartComponentListeners();
    SmartComponentListeners(const SmartComponentListeners&) = delete;
    SmartComponentListeners& operator=(const SmartComponentListeners&) = delete;

    // A listener already present is not added twice.
    void AddListener(ISmartComponentListener* listener);
    void RemoveListener(ISmartComponentListener* listener);
    bool HasListener(ISmartComponentListener* listener) const { return listeners.count(listener) != 0; }
    std::size_t GetListenerCount() const { return listeners.size(); }

protected:
    // The component's name, for the registration log lines.
    virtual std::string GetListenersOwnerName() const = 0;

    // Tells every listener that the component is going, then forgets them all;
    // the component calls it first thing in its destructor.
    void NotifyListenersOfDeletion(SmartComponent* component);

    // Calls f with every listener, in address order. Listeners must not be added
    // or removed from within the call.
    template <typename F> void ForEachListener(F&& f) const
    {
        for (ISmartComponentListener* listener : listeners)
            f(*listener);
    }

private:
    void DetachAll();

    std::set<ISmartComponentListener*> listeners;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
