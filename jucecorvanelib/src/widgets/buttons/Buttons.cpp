#include "jucecorvanelib/src/widgets/buttons/Buttons.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SParameterAttribute.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/TooltipManager.h"
#include "jucecorvanelib/src/widgets/buttons/ButtonControlled.h"
#include "jucecorvanelib/src/widgets/buttons/CircularButton.h"

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

namespace
{

template <typename B>
std::unique_ptr<IButton> Make(const std::string& name, IParameterControllerGenerator* generator,
                              const std::vector<std::uint32_t>& ids)
{
    return std::make_unique<B>(name, generator, ids);
}

} // namespace

std::unique_ptr<IButton> IButton::Create(const xml_tools::Node& node, const std::string& name,
                                         SShared& shared)
{
    const xml_tools::Node* style = GetPredefinedStyle(shared, node.first_attribute("predefined-style"));
    const std::string type =
        XMLUtils::GetResolvedAttribute(shared, "type", &node, style).value_or(std::string());
    using Maker = std::unique_ptr<IButton> (*)(const std::string&, IParameterControllerGenerator*,
                                               const std::vector<std::uint32_t>&);
    Maker make = nullptr;
    if (type.empty())
        make = &Make<IButton>;
    else if (type == IconButton::kType)
        make = &Make<IconIButton>;
    else if (type == IncrementButton::kType)
        make = &Make<IncrementIButton>;
    else if (type == MouseGroupButton::kType)
        make = &Make<MouseGroupIButton>;
    else if (type == ToggleSwitch::kType)
        make = &Make<ToggleSwitchIButton>;
    else
        throw CException("IButton: Button unknown type='" + type + "'", SL_SOURCE_FILE, __LINE__);

    const SParameterAttribute parameters = ParseParametersAttributes(&node, name, shared, "param", 5);
    std::unique_ptr<IButton> button;
    if (parameters.paramId == -1)
    {
        button = make(name, nullptr, {});
    }
    else
    {
        button = make(name, parameters.generator, {static_cast<std::uint32_t>(parameters.paramId)});
        IViewControlled::InitFromXML(&node, name, shared, parameters, button.get(), false);
        TooltipManager<IViewControlled>::AddComponent(button.get(), button.get(), shared.paramTooltipManager,
                                                      parameters);
    }
    if (shared.recordUsedComponents)
    {
        shared.usedComponents.insert("IButton");
        if (!type.empty())
            shared.usedComponents.insert("IButton_" + type);
    }
    return button;
}

void RegisterButtonComponents(ComponentFactory& factory)
{
    factory.RegisterAliases({"button", "icon-button"},
                            [](const ComponentRequest& r) -> std::unique_ptr<SmartComponent>
                            { return Button::Create(r.node, r.name, r.shared); });
    factory.RegisterAliases({"buttoncontrolled", "icon-buttoncontrolled"},
                            [](const ComponentRequest& r) -> std::unique_ptr<SmartComponent>
                            { return ButtonControlled::Create(r.node, r.name, r.shared); });
    factory.Register("ibutton",
                     [](const ComponentRequest& r) -> std::unique_ptr<SmartComponent>
                     { return IButton::Create(r.node, r.name, r.shared); });
    factory.Register("circularbutton",
                     [](const ComponentRequest& r) -> std::unique_ptr<SmartComponent>
                     { return CircularButton::Create(r.node, r.name, r.shared); });
}

} // namespace Corvane::JuceCorvaneLib
