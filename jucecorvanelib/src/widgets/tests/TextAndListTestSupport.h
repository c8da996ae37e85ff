#pragma once

// Widgets made by their creators from a layout element written in the test, as the builder would
// make them, and a listener that writes down the text notifications.

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
{

// The widget the creator makes of the element, as its own class; null when it is another class.
template <typename Widget, typename Creator>
std::unique_ptr<Widget> Make(Creator create, const std::string& element, SShared& shared,
                             const std::string& name = "box")
{
    const auto document = Parse(element);
    std::unique_ptr<SmartComponent> made = create(ComponentRequest{*document->root, name, shared});
    auto* widget = dynamic_cast<Widget*>(made.get());
    if (widget != nullptr)
        made.release();
    return std::unique_ptr<Widget>(widget);
}

// A left-button press on the component at a point of its own.
inline juce::MouseEvent PressOn(juce::Component& component, juce::Point<float> at = {5.0f, 5.0f})
{
    const juce::Time now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                            juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                            &component, now, at, now, 1, false);
}

// Writes "Changed box", "Validated box 1", "Return box".
class TextListener : public ISmartComponentListener
{
public:
    explicit TextListener(std::vector<std::string>& log_)
        : ISmartComponentListener("text listener"), log(log_)
    {
    }
    void onSmartComponentTextChanged(SmartComponent* c) override
    {
        log.push_back("Changed " + c->GetTitle());
    }
    void onSmartComponentTextValidated(SmartComponent* c, bool ok) override
    {
        log.push_back("Validated " + c->GetTitle() + (ok ? " 1" : " 0"));
    }
    void onSmartComponentReturnKeyPressed(SmartComponent* c) override
    {
        log.push_back("Return " + c->GetTitle());
    }
    void onSmartComponentClicked(SmartComponent* c, const juce::MouseEvent&) override
    {
        log.push_back("Clicked " + c->GetTitle());
    }

private:
    std::vector<std::string>& log;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
