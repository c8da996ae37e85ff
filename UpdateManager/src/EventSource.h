#pragma once

#include <set>

namespace Corvane::UpdateManager
{

// Receiver of one kind of update-manager event; called on the thread that sends it.
template <class E> class IEventListener
{
public:
    virtual ~IEventListener() = default;
    virtual void OnEvent(const E& event) = 0;
};

// The listeners of one kind of event. It does not own them: a listener removes itself before
// it goes away.
template <class E> class EventSource
{
public:
    void AddListener(IEventListener<E>* listener) { m_listeners.insert(listener); }
    void RemoveListener(IEventListener<E>* listener) { m_listeners.erase(listener); }

protected:
    void SendEvent(const E& event)
    {
        // A copy, so that a listener may remove itself while it is told.
        const auto listeners = m_listeners;
        for (auto* listener : listeners)
        {
            if (m_listeners.count(listener) != 0)
                listener->OnEvent(event);
        }
    }

private:
    std::set<IEventListener<E>*> m_listeners;
};

} // namespace Corvane::UpdateManager
