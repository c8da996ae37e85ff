#include "jucecorvanelib/src/widgets/StatusBarControlled.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"

#include <cstring>

namespace Corvane::JuceCorvaneLib
{

std::string DataParameterText(Corvane::IParameterController& controller)
{
    const std::uint8_t* data = controller.GetRawValue();
    const std::int64_t size = controller.GetDataSize();
    if (data == nullptr || size <= 0)
        return {};
    const auto* text = reinterpret_cast<const char*>(data);
    const void* zero = std::memchr(text, 0, static_cast<std::size_t>(size));
    return std::string(text, zero != nullptr ? static_cast<const char*>(zero) - text
                                             : static_cast<std::ptrdiff_t>(size));
}

void CheckStatusParameters(DeclarativeUI::IViewControlled& binding,
                           const std::vector<std::uint32_t>& paramIds)
{
    if (binding.GetParameterController(paramIds.at(0)).IsRawValue())
        throw CException("StatusBar first param should be a float (Progress)", SL_SOURCE_FILE, __LINE__);
    if (paramIds.size() == 2 && !binding.GetParameterController(paramIds[1]).IsRawValue())
        throw CException("StatusBar first param should be data (Status)", SL_SOURCE_FILE, __LINE__);
}

template <typename T>
StatusBarControlled<T>::StatusBarControlled(const std::string& name,
                                            DeclarativeUI::IParameterControllerGenerator* generator,
                                            const std::vector<std::uint32_t>& paramIds, int timeToHide_)
    : T(name), IViewControlled(generator, paramIds, this), timeToHide(timeToHide_)
{
    progressParamId = static_cast<int>(paramIds.at(0));
    CheckStatusParameters(*this, paramIds);
    if (paramIds.size() == 2)
        statusParamId = static_cast<int>(paramIds[1]);
}

template <typename T> void StatusBarControlled<T>::UpdateViewFromModel(std::uint32_t paramId)
{
    const int id = static_cast<int>(paramId);
    if (id == progressParamId)
        this->ownProgress = static_cast<double>(GetParameterController(paramId).GetValue());
    else if (id == statusParamId)
        this->statusText = DataParameterText(GetParameterController(paramId));
    if (!this->isVisible())
        return;
    const double p = this->ownProgress;
    const bool running = p > 0.0 && p < 1.0;
    bool startHide = false;
    if (running)
        this->SetProgress(&this->ownProgress, true, this->statusText);
    else if (!this->statusText.empty())
    {
        this->SetProgress(&this->ownProgress, false, this->statusText);
        startHide = !(p < 1.0);
    }
    else
        startHide = true;
    if (startHide && !this->isTimerRunning(IStatusBar::kHideTimer))
        this->startTimer(IStatusBar::kHideTimer, timeToHide);
    this->RepaintPaintingBounds();
}

template class StatusBarControlled<StatusBar>;
template class StatusBarControlled<ProgressBar>;
template class StatusBarControlled<CircularStatusBar>;

} // namespace Corvane::JuceCorvaneLib
