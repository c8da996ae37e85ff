#include "jucecorvanelib/src/widgets/sliders/Sliders.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SParameterAttribute.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/TooltipManager.h"
#include "jucecorvanelib/src/widgets/sliders/ISlider.h"
#include "jucecorvanelib/src/widgets/sliders/ISliderReading.h"
#include "jucecorvanelib/src/widgets/sliders/views/SlidingKnob.h"
#include "jucecorvanelib/src/widgets/sliders/views/SoftBar.h"
#include "jucecorvanelib/src/widgets/sliders/views/SoftImageKnob.h"
#include "jucecorvanelib/src/widgets/sliders/views/SoftKnob.h"

#include <array>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

namespace
{

constexpr const char* kSourceUnit = "jucecorvanelib/src/widgets/sliders/Sliders";

constexpr std::array<std::string_view, 7> kViewNames = {"softknob",        "softimageknob", "slidingknob",
                                                        "textslider",      "imageslider",   "imagetextslider",
                                                        "curveslopeslider"};

using PlainCreator = std::unique_ptr<ISlider> (*)(const xml_tools::Node&, const std::string&, SShared&);

// The creator steps of a plain view: parameters and slider settings, the view, its own
// attributes, the binding's layout settings and the parameter tooltip, then the first value shown.
template <class View>
std::unique_ptr<ISlider> CreatePlain(const xml_tools::Node& node, const std::string& name, SShared& shared)
{
    static constexpr char kParam[] = "param";
    const SParameterAttribute parameters =
        ParseParametersAttributes(&node, name, shared, kParam, sizeof(kParam) - 1);
    // A series or "multiple_params" nodes bind their list; otherwise the single parameter.
    std::vector<std::uint32_t> ids = parameters.paramIds;
    if (ids.empty() && parameters.paramId != -1)
        ids.push_back(static_cast<std::uint32_t>(parameters.paramId));
    ISliderAttribute settings;
    GetSliderAttribute(&node, shared, settings);
    auto slider = std::make_unique<View>(name, settings, shared.generator, &ids);
    slider->SetSpecificAttributes(&node, shared);
    IViewControlled::InitFromXML(&node, name, shared, parameters, slider.get(), false);
    TooltipManager<IViewControlled>::AddComponent(slider.get(), slider.get(), shared.paramTooltipManager,
                                                  parameters);
    if (!ids.empty())
        slider->UpdateViewFromModel(ids.front());
    return slider;
}

PlainCreator FindPlainCreator(std::string_view view)
{
    if (view == "slider")
        return &CreatePlain<ISlider>;
    if (view == "softbar")
        return &CreatePlain<SoftBar>;
    if (view == "softknob")
        return &CreatePlain<SoftKnob>;
    if (view == "softimageknob")
        return &CreatePlain<SoftImageKnob>;
    if (view == "slidingknob")
        return &CreatePlain<SlidingKnob>;
    return nullptr;
}

} // namespace

bool IsSliderViewName(std::string_view name)
{
    for (std::string_view view : kViewNames)
    {
        if (view == name)
            return true;
    }
    return false;
}

std::unique_ptr<ISlider> CreateSlider(const xml_tools::Node& node, const std::string& name,
                                      MidiAssignmentManager*, SShared& shared)
{
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, &node);
    std::string view(node.name(), node.name_size());
    if (view == "slider")
    {
        if (const auto* attribute = node.first_attribute("view"))
            view = ResolveConstantsAndTranslate(shared, {attribute->value(), attribute->value_size()});
    }
    const std::string type = XMLUtils::GetResolvedAttribute(shared, "type", &node, style).value_or("");
    const PlainCreator create = FindPlainCreator(view);
    if (!type.empty() && type != "slider")
    {
        // Feature types come with the slider composer: none is known yet.
        throw CException("ISlider: slider unknown. view:'" + view + "', type='" + type + "'", kSourceUnit,
                         __LINE__);
    }
    if (create == nullptr)
        throw CException("ISlider: view unknown:'" + view + "'", kSourceUnit, __LINE__);
    return create(node, name, shared);
}

} // namespace Corvane::JuceCorvaneLib
