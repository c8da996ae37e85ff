#include "jucecorvanelib/src/PresetBrowser/SmartFilledController.h"

namespace Corvane::JuceCorvaneLib
{

SmartFilledController::~SmartFilledController() = default;

void SmartFilledController::AppendSelectionCondition(const std::string&, BoundText& condition, std::string&)
{
    condition = BoundText();
}

} // namespace Corvane::JuceCorvaneLib
