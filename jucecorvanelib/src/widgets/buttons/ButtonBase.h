#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <string>

namespace Corvane::JuceCorvaneLib
{

// The common base of the library's buttons (the image button and the skin button): a smart
// component with an on/off state. Tab groups and other containers take any of them.
class ButtonBase : public DeclarativeUI::SmartComponent
{
public:
    explicit ButtonBase(const std::string& name) : SmartComponent(name) {}

    virtual bool GetToggleState() const = 0;
    virtual void SetToggleState(bool state) = 0;
};

} // namespace Corvane::JuceCorvaneLib
