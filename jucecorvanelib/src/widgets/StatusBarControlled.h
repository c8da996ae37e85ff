#pragma once

#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/widgets/CircularStatusBar.h"
#include "jucecorvanelib/src/widgets/ProgressBar.h"
#include "jucecorvanelib/src/widgets/StatusBar.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

// A status display bound to parameters: the first gives the progress, an optional second (a
// data parameter) the status text. A finished progress, or nothing to say, starts the hide timer.
template <typename T> class StatusBarControlled : public T, public DeclarativeUI::IViewControlled
{
public:
    // Throws CException when the first parameter is a data parameter, or when exactly two are
    // given and the second is not one.
    StatusBarControlled(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                        const std::vector<std::uint32_t>& paramIds, int timeToHide);

    void UpdateViewFromModel(std::uint32_t paramId) override;

    int GetProgressParamId() const { return progressParamId; }
    int GetStatusParamId() const { return statusParamId; }
    int GetTimeToHide() const { return timeToHide; }

private:
    int progressParamId = -1;
    int statusParamId = -1;
    int timeToHide = 1000;
};

// The text a data parameter holds: its bytes up to the first zero byte.
std::string DataParameterText(Corvane::IParameterController& controller);
// Throws CException with the message of the bound status bars when the parameter kinds are wrong.
void CheckStatusParameters(DeclarativeUI::IViewControlled& binding,
                           const std::vector<std::uint32_t>& paramIds);

extern template class StatusBarControlled<StatusBar>;
extern template class StatusBarControlled<ProgressBar>;
extern template class StatusBarControlled<CircularStatusBar>;

} // namespace Corvane::JuceCorvaneLib
