#include "jucecorvanelib/src/widgets/CornerGrip.h"

#include <algorithm>
#include <climits>

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::SmartComponent;

namespace
{
std::optional<int> LowestUserAreaBottom()
{
    const juce::Displays& displays = juce::Desktop::getInstance().getDisplays();
    if (displays.displays.isEmpty())
        return std::nullopt;
    int bottom = INT_MIN;
    for (const juce::Displays::Display& display : displays.displays)
        bottom = std::max(bottom, display.userArea.getBottom());
    return bottom;
}
} // namespace

CornerGrip::CornerGrip(const std::string& name)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), usableBottom(&LowestUserAreaBottom)
{
}

CornerGrip::~CornerGrip()
{
    if (listenedParent != nullptr)
        listenedParent->RemoveListener(this);
}

SmartComponent* CornerGrip::SmartParent() const
{
    return dynamic_cast<SmartComponent*>(getParentComponent());
}

void CornerGrip::UpdateAfterChildrenLoading()
{
    SmartComponent* parent = SmartParent();
    if (parent == nullptr || parent == listenedParent)
        return;
    if (listenedParent != nullptr)
        listenedParent->RemoveListener(this);
    listenedParent = parent;
    parent->AddListener(this);
}

void CornerGrip::onSmartComponentResized(SmartComponent*)
{
    if (const juce::Component* parent = getParentComponent())
        setBounds(parent->getWidth() - getWidth(), parent->getHeight() - getHeight(), getWidth(),
                  getHeight());
}

void CornerGrip::onSmartComponentDeleted(SmartComponent* component)
{
    if (component == listenedParent)
        listenedParent = nullptr;
}

int CornerGrip::AvailableHeight(const juce::Component& parent) const
{
    const std::optional<int> bottom = usableBottom ? usableBottom() : std::nullopt;
    if (!bottom)
        return INT_MAX;
    return *bottom - parent.localPointToGlobal(juce::Point<int>()).y;
}

} // namespace Corvane::JuceCorvaneLib
