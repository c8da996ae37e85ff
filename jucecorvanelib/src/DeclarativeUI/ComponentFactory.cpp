#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/DropComponentMouseGroup.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponentMouseGroup.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponentOver.h"
#include "jucecorvanelib/src/Midi/MidiComponents.h"
#include "jucecorvanelib/src/dialogs/DialogComponents.h"
#include "jucecorvanelib/src/widgets/BlurableComponent.h"
#include "jucecorvanelib/src/widgets/CableComponents.h"
#include "jucecorvanelib/src/widgets/LayoutContainerComponents.h"
#include "jucecorvanelib/src/widgets/LogViewComponents.h"
#include "jucecorvanelib/src/widgets/MeterComponents.h"
#include "jucecorvanelib/src/widgets/OpenGLRenderedSmartComponent.h"
#include "jucecorvanelib/src/widgets/PanelComponents.h"
#include "jucecorvanelib/src/widgets/Scales.h"
#include "jucecorvanelib/src/widgets/SmallWidgetComponents.h"
#include "jucecorvanelib/src/widgets/StatusBarComponents.h"
#include "jucecorvanelib/src/widgets/TextAndListComponents.h"
#include "jucecorvanelib/src/widgets/TooltipComponents.h"
#include "jucecorvanelib/src/widgets/ZoomableComponents.h"
#include "jucecorvanelib/src/widgets/buttons/Buttons.h"

#include <absl/strings/string_view.h>

#include <algorithm>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

void ComponentFactory::Register(std::string tag, ComponentCreator create, bool readsOwnChildren)
{
    if (tag.empty() || !create)
        throw CException("A component tag needs a text and a creator", SL_SOURCE_FILE, __LINE__);
    const std::string copy = tag;
    if (!entries.try_emplace(std::move(tag), ComponentEntry{std::move(create), readsOwnChildren}).second)
        throw CException("Component tag registered twice: " + copy, SL_SOURCE_FILE, __LINE__);
}

void ComponentFactory::RegisterAliases(std::initializer_list<std::string_view> tags,
                                       const ComponentCreator& create, bool readsOwnChildren)
{
    for (std::string_view tag : tags)
        Register(std::string(tag), create, readsOwnChildren);
}

const ComponentEntry* ComponentFactory::Find(std::string_view tag) const
{
    // Abseil here has its own string_view; converting it allocates nothing.
    const auto found = entries.find(absl::string_view(tag.data(), tag.size()));
    return found == entries.end() ? nullptr : &found->second;
}

std::vector<std::string> ComponentFactory::Tags() const
{
    std::vector<std::string> tags;
    tags.reserve(entries.size());
    for (const auto& [tag, entry] : entries)
        tags.push_back(tag);
    std::sort(tags.begin(), tags.end());
    return tags;
}

namespace
{

template <typename Widget> ComponentCreator Named()
{
    return [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
    { return std::make_unique<Widget>(request.name); };
}

// The smart component family and the widgets drawn in the root view's OpenGL frame.
void RegisterCoreComponents(ComponentFactory& factory)
{
    factory.RegisterAliases({"smartcomponent", "label", "tuto_title"}, Named<SmartComponent>());
    factory.Register("smartcomponentover", Named<SmartComponentOver>());
    factory.Register("smartcomponentmousegroup", Named<SmartComponentMouseGroup>());
    factory.Register("dropcomponentmousegroup", Named<DropComponentMouseGroup>());
    factory.Register("opengl-smartcomponent", Named<OpenGLRenderedSmartComponent>());
    factory.Register("blurable-component", Named<BlurableComponent>());
}

} // namespace

void RegisterLibraryComponents(ComponentFactory& factory)
{
    RegisterCoreComponents(factory);
    RegisterMeterComponents(factory);
    RegisterCableComponents(factory);
    RegisterTextAndListComponents(factory);
    RegisterStatusBarComponents(factory);
    RegisterLogViewComponents(factory);
    RegisterMidiComponents(factory);
    RegisterTooltipComponents(factory);
    RegisterPanelComponents(factory);
    RegisterZoomableComponents(factory);
    RegisterButtonComponents(factory);
    RegisterDialogComponents(factory);
    RegisterScalesComponents(factory);
    RegisterLayoutContainerComponents(factory);
    RegisterSmallWidgetComponents(factory);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
