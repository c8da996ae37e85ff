#include "jucecorvanelib/src/widgets/buttons/features/WithParamIncrement.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/buttons/DiscreteStep.h"
#include "jucecorvanelib/src/widgets/buttons/IButton.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

void WithParamIncrement::ReadFeatureAttributes(const xml_tools::Node* node, const xml_tools::Node* style,
                                               SShared& shared)
{
    IButton& button = GetButton();
    const std::string prefix = "[WithParamIncrement] " + button.GetTitle();
    if (!button.IsBound())
        throw CException(prefix + " doesn't control any parameter.", "ReadFeatureAttributes", __LINE__);
    if (!button.IsParamDiscrete(IViewControlled::kDefaultParam))
        throw CException(prefix + " doesn't control a discrete parameter.", "ReadFeatureAttributes",
                         __LINE__);
    button.SetMonostable(true);
    const int n = button.GetParamDiscreteValueCount(IViewControlled::kDefaultParam);
    // A discrete parameter without values would make every step a modulo by zero.
    if (n < 1)
        throw CException(prefix + " controls a discrete parameter without values.", "ReadFeatureAttributes",
                         __LINE__);
    increment =
        XMLUtils::GetEvaluatedAttribute<int>("increment", node, style, increment, shared.numericConstants,
                                             std::numeric_limits<int>::max()) %
        n;
    wrap = XMLUtils::GetBoolAttribute("wrap", node, style, wrap, shared.numericConstants);
    const std::vector<std::string> skipped = GetStringListAttribute(shared, "skip-values", node, style, ",");
    if (skipped.empty())
        return;
    allowed.assign(static_cast<std::size_t>(n), true);
    for (const std::string& entry : skipped)
    {
        const int index = static_cast<int>(std::trunc(XMLUtils::Evaluate(entry, &shared.numericConstants)));
        if (index < 0 || index >= n)
            throw CException(prefix + ": invalid skipped value " + std::to_string(index) +
                                 ". Parameter only has " + std::to_string(n) + " discrete values.",
                             "ReadFeatureAttributes", __LINE__);
        allowed[static_cast<std::size_t>(index)] = false;
    }
    if (std::none_of(allowed.begin(), allowed.end(), [](bool a) { return a; }))
        throw CException(prefix + ": all its values are skipped, wtf bro ?", "ReadFeatureAttributes",
                         __LINE__);
}

std::optional<float> WithParamIncrement::FeatureValueForState(bool state)
{
    IButton& button = GetButton();
    IParameterController& controller = button.GetParameterController(IViewControlled::kDefaultParam);
    const float x = controller.GetValue();
    if (state != button.clickOnMouseDown)
        return x;
    const int n = controller.GetDiscreteValueCount();
    if (n < 1)
        return x;
    const int w = n - 1;
    int first = 0;
    int last = w;
    if (!allowed.empty())
    {
        first = static_cast<int>(std::find(allowed.begin(), allowed.end(), true) - allowed.begin());
        last = w - static_cast<int>(std::find(allowed.rbegin(), allowed.rend(), true) - allowed.rbegin());
    }
    const int r = StepDiscreteIndex(DiscreteIndexOf(x, n), n, increment, wrap, first, last,
                                    [this](int i)
                                    { return !allowed.empty() && !allowed[static_cast<std::size_t>(i)]; });
    return w == 0 ? 0.0f : static_cast<float>(r) / static_cast<float>(w);
}

std::optional<bool> WithParamIncrement::FeatureStateFromValue(std::uint32_t)
{
    return GetButton().GetToggleState();
}

void WithParamIncrement::AddAttributesToMap(AttributesMap& map)
{
    using F = WithParamIncrement;
    map.DefReadWrite<F, int, int>("increment", &F::increment, 1)
        .DefReadWrite<F, bool, bool>("wrap", &F::wrap, true);
}

} // namespace Corvane::JuceCorvaneLib
