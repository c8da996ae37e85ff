#pragma once

// How the "sharedcomponents" of a layout make the objects that serve the whole GUI (the message
// manager, the tooltip managers, sample memories). Each family sets its creator in
// RegisterLibrarySharedComponents when it lands; a tag whose creator is missing cannot be built.

#include "basictools/xml/xml_tools.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{
template <typename T> class TooltipManager;
}

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class ISmartComponentListener;
class IViewControlled;
class SShared;
class SmartComponent;

struct SharedComponentCreators
{
    // "messagemanager": the status area made from its element, named "Message Manager".
    std::function<std::unique_ptr<SmartComponent>(const xml_tools::Node& element, SShared& shared)>
        messageManager;
    // Parameter tooltips shown through the message manager.
    std::function<std::unique_ptr<TooltipManager<IViewControlled>>(SmartComponent& messageManager)>
        paramTooltips;
    // Text tooltips shown through the message manager, or, given none ("text_tooltip"), in a
    // tooltip window of their own.
    std::function<std::unique_ptr<TooltipManager<SmartComponent>>(SmartComponent* messageManager)>
        textTooltips;
    // "multi_sample_memory" and "swappable_sample_memory"; null adds nothing.
    std::function<std::unique_ptr<ISmartComponentListener>(const xml_tools::Node& element,
                                                           const std::string& tag, SShared& shared)>
        sampleMemory;
};

void RegisterLibrarySharedComponents(SharedComponentCreators& creators);

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
