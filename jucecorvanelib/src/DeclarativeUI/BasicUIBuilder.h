#pragma once

// A UI builder for layouts that bind no parameters (the layout tool, tests): any parameter a
// widget asks for is an error.

#include "jucecorvanelib/src/DeclarativeUI/UIBuilder.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class BasicUIBuilder : public UIBuilder
{
public:
    using UIBuilder::UIBuilder;

    std::unique_ptr<IParameterController> CreateParameterController(std::uint32_t paramId,
                                                                    SmartComponent* component,
                                                                    IViewControlled* view) override;
    void RebindParameterController(IParameterController& controller, std::uint32_t paramId) override;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
