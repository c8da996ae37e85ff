#include "jucecorvanelib/src/DeclarativeUI/SShared.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

[[noreturn]] void ThrowNotFound(const std::string& name)
{
    throw CException("'" + name + "' not found in components and actions.", SL_SOURCE_FILE, __LINE__);
}

} // namespace

std::uint32_t SShared::GetColour(std::string_view text)
{
    return CvColour::GetColour(*this, std::string(text)).getARGB();
}

Signals* SShared::FindSignals(const std::string& name)
{
    const auto component = namedComponents.find(name);
    if (component != namedComponents.end() && component->second != nullptr)
        return component->second;
    const auto action = componentListeners.find(name);
    if (action != componentListeners.end() && action->second)
    {
        if (auto* signals = dynamic_cast<Signals*>(action->second.get()))
            return signals;
        throw CException("Action '" + name + "' can't send signals.", SL_SOURCE_FILE, __LINE__);
    }
    for (const auto& object : sharedObjects)
    {
        if (object && object->GetListenerName() == name)
        {
            if (auto* signals = dynamic_cast<Signals*>(object.get()))
                return signals;
        }
    }
    ThrowNotFound(name);
}

Slots* SShared::FindSlots(const std::string& name)
{
    const auto component = namedComponents.find(name);
    if (component != namedComponents.end() && component->second != nullptr)
        return component->second;
    const auto action = componentListeners.find(name);
    if (action != componentListeners.end() && action->second)
    {
        if (auto* slots = dynamic_cast<Slots*>(action->second.get()))
            return slots;
        throw CException("Action '" + name + "' can't receive signals.", SL_SOURCE_FILE, __LINE__);
    }
    ThrowNotFound(name);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
