#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"

#include "jucecorvanelib/src/DeclarativeUI/SmartComponentListeners.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

ISmartComponentListener::ISmartComponentListener(const std::string& name) : name(name) {}

ISmartComponentListener::~ISmartComponentListener()
{
    // The flag keeps RemoveListener from erasing from the set being walked.
    destroying = true;
    for (SmartComponentListeners* component : watchedComponents)
        component->RemoveListener(this);
    watchedComponents.clear();
}

bool ISmartComponentListener::IsWatching(const SmartComponentListeners* component) const
{
    return watchedComponents.count(const_cast<SmartComponentListeners*>(component)) != 0;
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
