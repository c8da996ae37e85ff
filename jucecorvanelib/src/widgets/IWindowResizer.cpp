#include "jucecorvanelib/src/widgets/IWindowResizer.h"

#include "jucecorvanelib/src/DeclarativeUI/ViewComp.h"

#include <algorithm>
#include <cmath>

namespace Corvane::JuceCorvaneLib
{

namespace
{
// The height the view was last asked for, which it keeps where the screen limits the one it
// shows; a view sized since by other means (a resolution change) starts from its own height.
int BaseHeight(const DeclarativeUI::ViewComp& view)
{
    const int requested = view.GetRequestedHeight();
    const bool fromLastRequest =
        requested > 0 && view.getHeight() == std::min(requested, view.GetMaximumHeight());
    return fromLastRequest ? requested : view.getHeight();
}
} // namespace

IWindowResizer::IWindowResizer(const ResizerAttributes& attributes) : ResizerAttributes(attributes) {}

IWindowResizer::~IWindowResizer()
{
    stopTimer();
}

void IWindowResizer::ResizeIfToggledOn()
{
    if (IsResizerOn())
        Resize(1);
}

void IWindowResizer::timerCallback()
{
    if (pending)
        Resize(IsResizerOn() ? 1 : -1);
}

void IWindowResizer::Resize(int sign)
{
    if (rootView == nullptr)
    {
        pending = true;
        if (!isTimerRunning())
            startTimer(kRetryMs);
        return;
    }
    const double k = rootView->GetScale();
    const int dw = static_cast<int>(std::floor(k * widthResize)) * sign;
    const int dh = static_cast<int>(std::floor(k * heightResize)) * sign;
    rootView->SetSize(rootView->getWidth() + dw, BaseHeight(*rootView) + dh);
    pending = false;
}

} // namespace Corvane::JuceCorvaneLib
