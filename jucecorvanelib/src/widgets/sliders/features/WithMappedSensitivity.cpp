#include "jucecorvanelib/src/widgets/sliders/features/WithMappedSensitivity.h"

#include "basictools/CException.h"
#include "basictools/math/mapping/PotardMappingUtils.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

void WithMappedSensitivity::AddAttributesToMap(AttributesMap& map)
{
    using W = WithMappedSensitivity;
    map.DefReadWrite<W, bool>("bipolar-sensitivity", &W::bipolarSensitivity, false);
}

void WithMappedSensitivity::SetAttributes(const xml_tools::Node* node, const std::string& name,
                                          SShared& shared, const SParameterAttribute&)
{
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    constexpr float kMaxFloat = std::numeric_limits<float>::max();
    const float minimum = XMLUtils::GetEvaluatedAttribute<float>("min-sensitivity", node, style, 0.004f,
                                                                 shared.numericConstants, kMaxFloat);
    if (!(minimum > 0.0f))
        throw CException("(" + name + ") WithMappedSensitivity: Invalid min sensitivity",
                         "jucecorvanelib/src/widgets/sliders/features/WithMappedSensitivity", __LINE__);
    const float maximum = XMLUtils::GetEvaluatedAttribute<float>("max-sensitivity", node, style, 0.004f,
                                                                 shared.numericConstants, kMaxFloat);
    if (!(maximum > 0.0f))
        throw CException("(" + name + ") WithMappedSensitivity: Invalid max sensitivity",
                         "jucecorvanelib/src/widgets/sliders/features/WithMappedSensitivity", __LINE__);
    const std::string mappingName =
        XMLUtils::GetResolvedAttribute(shared, "sensitivity-mapping", node, style).value_or("linear");
    sensitivityMapping =
        MappingTools::PotardMappingUtils::CreateMappingFromName(mappingName, -1, minimum, maximum);
    bipolarSensitivity = XMLUtils::GetBoolAttribute("bipolar-sensitivity", node, style, bipolarSensitivity,
                                                    shared.numericConstants);
}

float WithMappedSensitivity::GetDragSensitivity(const juce::MouseEvent& e, std::uint32_t paramId, float)
{
    IParameterController& controller = GetSlider().ControllerOf(paramId);
    float m = controller.GetValue();
    if (bipolarSensitivity && controller.IsResetable())
    {
        const float t = controller.GetDefaultNormValue();
        // A default at 0 or 1 leaves one side without a distance: that side counts as 0, so no
        // division by zero reaches the sensitivity.
        if (m >= t)
            m = t < 1.0f ? (m - t) / (1.0f - t) : 0.0f;
        else
            m = t > 0.0f ? (t - m) / t : 0.0f;
    }
    if (sensitivityMapping.inverted)
        m = 1.0f - m;
    m = std::clamp(m, 0.0f, 1.0f);
    float s = sensitivityMapping.current->Map(m);
    if (!sensitivityMapping.hasOwnRange)
        s = sensitivityMapping.minimum + (sensitivityMapping.maximum - sensitivityMapping.minimum) * s;
    if (e.mods.isCtrlDown() || e.mods.isRightButtonDown())
        s *= 0.0625f;
    // A sensitivity that is not a number is no answer.
    return std::isfinite(s) ? s : kNoSensitivity;
}

} // namespace Corvane::JuceCorvaneLib
