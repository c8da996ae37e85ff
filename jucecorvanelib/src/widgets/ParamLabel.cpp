#include "jucecorvanelib/src/widgets/ParamLabel.h"

#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/TooltipManager.h"

#include <cstdlib>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

ParamLabel::ParamLabel(const std::string& name, IParameterControllerGenerator* generator,
                       std::uint32_t paramId, std::string unitText, int minimumValue, int maximumValue)
    : SmartComponent(name), IViewControlled(generator, {paramId}, this), unit(std::move(unitText)),
      minimum(minimumValue), maximum(maximumValue)
{
    UpdateViewFromModel(paramId);
}

std::unique_ptr<ParamLabel> ParamLabel::Create(const ComponentRequest& request)
{
    const xml_tools::Node* node = &request.node;
    const xml_tools::Node* style = GetNodePredefinedStyle(request.shared, node);
    const SParameterAttribute attributes =
        ParseParametersAttributes(node, request.name, request.shared, "param", 5);
    const std::string unit = XMLUtils::GetResolvedAttribute(request.shared, "unit", node, style).value_or("");
    const auto required = [node, style](const char* name)
    {
        const xml_tools::Attribute* attribute = XMLUtils::GetAttribute(name, node, style);
        xml_tools::require_attribute(attribute, SL_SOURCE_FILE, __LINE__, name);
        // The C rule: leading digits, 0 when none.
        return std::atoi(std::string(attribute->value(), attribute->value_size()).c_str());
    };
    const int minimum = required("min-val");
    const int maximum = required("max-val");
    auto label =
        std::make_unique<ParamLabel>(request.name, request.shared.generator,
                                     static_cast<std::uint32_t>(attributes.paramId), unit, minimum, maximum);
    TooltipManager<IViewControlled>::AddComponent(label.get(), label.get(),
                                                  request.shared.paramTooltipManager, attributes);
    return label;
}

void ParamLabel::UpdateViewFromModel(std::uint32_t)
{
    const float value = GetParameterController(kDefaultParam).GetValue();
    const auto shown =
        static_cast<int>(value * static_cast<float>(maximum - minimum) + static_cast<float>(minimum));
    SetText(std::to_string(shown) + " " + unit);
    RepaintPaintingBounds();
}

} // namespace Corvane::JuceCorvaneLib
