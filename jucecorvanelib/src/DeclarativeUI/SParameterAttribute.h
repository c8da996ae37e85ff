#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
class IParameterControllerGenerator;
}

// The parameters a layout node binds its widget to, and the node's parameter tooltip settings,
// as the widget factories hand them to a widget and its binding.
struct SParameterAttribute
{
    // The single parameter attribute's resolved text and id; without one, the first listed id.
    std::string paramName;
    int paramId = -1;
    // The "multi-param" series, then the "multiple_params" nodes.
    std::vector<std::uint32_t> paramIds;
    std::vector<std::string> paramNames;
    bool tooltipEnabled = true;
    // 0 false, 1 true, 2 not given.
    int tooltipPopup = 2;
    bool tooltipDescription = true;
    DeclarativeUI::IParameterControllerGenerator* generator = nullptr;
};

} // namespace Corvane::JuceCorvaneLib
