#include "jucecorvanelib/src/widgets/StatusBarComponents.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/StatusBarControlled.h"
#include "jucecorvanelib/src/widgets/TooltipManager.h"

#include <limits>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

namespace
{

// The bound ids of an element: its "param" first, then its listed ones.
std::vector<std::uint32_t> BoundIds(const xml_tools::Node& node, const SParameterAttribute& attributes)
{
    std::vector<std::uint32_t> ids = attributes.paramIds;
    if (node.first_attribute("param") != nullptr)
        ids.insert(ids.begin(), static_cast<std::uint32_t>(attributes.paramId));
    return ids;
}

bool OwnBool(const ComponentRequest& request, const char* name, bool defaultValue)
{
    return XMLUtils::GetBoolAttribute(name, &request.node, nullptr, defaultValue,
                                      request.shared.numericConstants);
}

// Plain when the element names no parameter; bound otherwise, with "time-to-hide" and
// "close-on-hide" read from the element itself.
template <typename Bar>
std::unique_ptr<IStatusBar> MakeBar(const ComponentRequest& request,
                                    const std::function<void(Bar&)>& configure = nullptr)
{
    const SParameterAttribute attributes =
        ParseParametersAttributes(&request.node, request.name, request.shared, "param", 5);
    const std::vector<std::uint32_t> ids = BoundIds(request.node, attributes);
    if (ids.empty())
    {
        auto bar = std::make_unique<Bar>(request.name);
        if (configure)
            configure(*bar);
        return bar;
    }
    const int timeToHide = XMLUtils::GetEvaluatedAttribute<int>("time-to-hide", &request.node, nullptr, 1000,
                                                                request.shared.numericConstants);
    auto bar =
        std::make_unique<StatusBarControlled<Bar>>(request.name, request.shared.generator, ids, timeToHide);
    bar->closeOnHide = OwnBool(request, "close-on-hide", false);
    if (configure)
        configure(*bar);
    IViewControlled::InitFromXML(&request.node, request.name, request.shared, attributes, bar.get(), false);
    TooltipManager<IViewControlled>::AddComponent(bar.get(), bar.get(), request.shared.paramTooltipManager,
                                                  attributes);
    return bar;
}

} // namespace

void RegisterStatusBarComponents(ComponentFactory& factory)
{
    factory.Register("statusbar",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     { return MakeBar<StatusBar>(request); });
    factory.Register("progressbar",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     {
                         const bool fullHide = OwnBool(request, "full-hide", false);
                         const bool concatenate = OwnBool(request, "concatenate-percent-and-status", false);
                         return MakeBar<ProgressBar>(request,
                                                     [&](ProgressBar& bar)
                                                     {
                                                         bar.fullHide = fullHide;
                                                         bar.concatenatePercentAndStatus = concatenate;
                                                     });
                     });
    factory.Register("circularstatusbar",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     {
                         const xml_tools::Node* style = GetNodePredefinedStyle(request.shared, &request.node);
                         const auto& constants = request.shared.numericConstants;
                         const float maximum = std::numeric_limits<float>::max();
                         const float radius = XMLUtils::GetRequiredEvaluatedAttribute<float>(
                             "radius", &request.node, style, constants, maximum, request.name);
                         const float thickness = XMLUtils::GetRequiredEvaluatedAttribute<float>(
                             "thickness", &request.node, style, constants, maximum, request.name);
                         return MakeBar<CircularStatusBar>(request,
                                                           [&](CircularStatusBar& bar)
                                                           {
                                                               bar.radius = radius;
                                                               bar.thickness = thickness;
                                                           });
                     });
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
