#include "jucecorvanelib/src/DeclarativeUI/RebuildHelper.h"

#include "jucecorvanelib/src/DeclarativeUI/BaseView.h"
#include "jucecorvanelib/src/DeclarativeUI/IUIBuilder.h"
#include "logging/Log.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

void RebuildHelper::timerCallback()
{
    stopTimer();
    if (owner == nullptr)
        return;
    try
    {
        IUIBuilder* builder = owner->GetUIBuilder();
        if (builder == nullptr)
        {
            owner->Rebuild();
            return;
        }
        juce::Component* window = builder->GetDebugWindow();
        const juce::Rectangle<int> windowBounds =
            window != nullptr ? window->getBounds() : juce::Rectangle<int>();
        if (ISmartComponentListener* controller = builder->GetDebugController())
        {
            for (SmartComponent* widget : builder->GetBuiltWidgets())
            {
                if (widget != nullptr)
                    widget->RemoveListener(controller);
            }
            builder->ClearDebugController();
        }
        builder->DestroyDebugWindow();
        owner->Rebuild();
        if (window != nullptr)
        {
            builder->OpenDebugWindow(false);
            if (juce::Component* reopened = builder->GetDebugWindow())
                reopened->setBounds(windowBounds);
            owner->grabKeyboardFocus();
        }
    }
    catch (const std::exception& e)
    {
        WriteLog("gui", ELogLevel::Error, "Error while rebuilding the GUI: ", e.what());
    }
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
