#include "jucecorvanelib/src/widgets/UndoSystemDisplay.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Preset/IPresetManager.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/buttons/Button.h"

#include <algorithm>

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::SmartComponent;

UndoSystemDisplay::UndoSystemDisplay(const std::string& name, IUndoSystem* system)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), undoSystem(system)
{
}

UndoSystemDisplay::~UndoSystemDisplay()
{
    if (undoSystem != nullptr)
        undoSystem->RemoveListener(this);
}

std::unique_ptr<UndoSystemDisplay> UndoSystemDisplay::Create(const DeclarativeUI::ComponentRequest& request)
{
    IPresetManager* presets =
        request.builder != nullptr ? request.builder->GetPresetManagerObject() : nullptr;
    auto display = std::make_unique<UndoSystemDisplay>(
        request.name, presets != nullptr ? presets->GetUndoSystem() : nullptr);
    display->SetMaximumLength(XMLUtils::GetEvaluatedAttribute<int>(
        "tooltip-max-length", &request.node,
        DeclarativeUI::GetNodePredefinedStyle(request.shared, &request.node), 150,
        request.shared.numericConstants));
    return display;
}

void UndoSystemDisplay::SetMaximumLength(int length)
{
    maximumLength = length < 1 ? 0 : static_cast<std::size_t>(length);
    cutLength = maximumLength > 6 ? maximumLength - 3 : 3;
}

void UndoSystemDisplay::UpdateAfterChildrenLoading()
{
    if (undoSystem == nullptr)
        return;
    undoSystem->AddListener(this);
    const auto button = [this](const char* name) { return dynamic_cast<Button*>(FindChild(name, false)); };
    undoButton = button("Undo");
    redoButton = button("Redo");
    historyButton = button("ShowHistory");
    for (Button* b : {undoButton, redoButton, historyButton})
    {
        if (b != nullptr)
            b->AddListener(this);
    }
    Refresh();
}

std::string UndoSystemDisplay::Cut(std::string text) const
{
    if (text.size() >= maximumLength)
        text = text.substr(0, std::min(text.size(), cutLength)) + ellipsis;
    return text;
}

void UndoSystemDisplay::Refresh()
{
    if (undoSystem == nullptr)
        return;
    IUndoHistory& history = undoSystem->GetHistory();
    const auto describe = [this, &history](Button* button, const char* verb, bool can, std::int32_t index)
    {
        if (button == nullptr)
            return;
        button->setEnabled(can);
        std::string text = verb;
        if (can && !button->tooltipDisplayOnlyParamName)
            text += " \"" + history.GetDescription(index) + "\"";
        button->tooltip = Cut(text);
    };
    describe(undoButton, "Undo", history.CanUndo(), history.GetCurrentIndex());
    describe(redoButton, "Redo", history.CanRedo(), history.GetCurrentIndex() + 1);
}

void UndoSystemDisplay::onSmartComponentClicked(SmartComponent* source, const juce::MouseEvent&)
{
    if (undoSystem == nullptr || source == nullptr)
        return;
    if (source == undoButton)
        undoSystem->GetHistory().Undo();
    else if (source == redoButton)
        undoSystem->GetHistory().Redo();
    else
        return;
    static_cast<Button*>(source)->SetToggleState(false);
}

} // namespace Corvane::JuceCorvaneLib
