#include "jucecorvanelib/src/widgets/Spinner.h"

#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SignalType.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <cmath>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

namespace
{
constexpr double kPi = 3.141592653589793;
}

Spinner::Spinner(const std::string& name, float period)
    : SmartComponent(name), step(static_cast<float>(40.0 * kPi / static_cast<double>(period * 1000.0f)))
{
    RegisterSlot<void(int)>("SetSpinning", e_void_int, [this](int value) { SetSpinning(value); });
}

Spinner::~Spinner()
{
    stopTimer();
}

std::unique_ptr<Spinner> Spinner::Create(const ComponentRequest& request)
{
    const xml_tools::Node* node = &request.node;
    const xml_tools::Node* style = GetNodePredefinedStyle(request.shared, node);
    bool spinning = true;
    if (const auto* attribute = XMLUtils::GetAttribute("spinning", node, style))
        spinning = xml_tools::string_to_bool({attribute->value(), attribute->value_size()},
                                             {node->name(), node->name_size()}, "spinning");
    const xml_tools::Attribute* periodAttribute = XMLUtils::GetAttribute("period", node, style);
    xml_tools::require_attribute(periodAttribute, SL_SOURCE_FILE, __LINE__, "period");
    const double period = XMLUtils::EvaluateWithConstants(
        request.shared, {periodAttribute->value(), periodAttribute->value_size()});
    auto spinner = std::make_unique<Spinner>(request.name, static_cast<float>(period));
    spinner->SetSpinning(spinning ? 1 : 0);
    return spinner;
}

void Spinner::SetSpinning(int value)
{
    spinning = value != 0;
    if (spinning)
    {
        if (isVisible() && !isTimerRunning())
            startTimer(kTickMs);
    }
    else
    {
        stopTimer();
        ResetRotation();
    }
}

void Spinner::ResetRotation()
{
    TextDrawable& text = GetTextLayer();
    text.SetRotation(0.0f);
    text.SetRotationStyle(TextDrawable::Rotation::Rizovi);
}

void Spinner::visibilityChanged()
{
    SmartComponent::visibilityChanged();
    if (spinning && isShowing())
        startTimer(kTickMs);
    else
        stopTimer();
}

void Spinner::timerCallback()
{
    TextDrawable& text = GetTextLayer();
    const float angle =
        static_cast<float>(std::fmod(static_cast<double>(text.GetRotation() + step), 2.0 * kPi));
    text.SetRotation(angle);
    text.SetRotationStyle(TextDrawable::Rotation::Rizovi);
    RepaintPaintingBounds();
}

} // namespace Corvane::JuceCorvaneLib
