#pragma once

#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/Preset/IUndoSystem.h"

#include <cstddef>
#include <string>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
struct ComponentRequest;
}
class Button;

// The undo panel ("undosystemdisplay"): its child buttons "Undo" and "Redo" undo and redo one
// step of the undo system, are enabled only when they can, and name the change in their
// tooltips; "ShowHistory" is left to the layout's wiring.
class UndoSystemDisplay : public DeclarativeUI::SmartComponent,
                          public DeclarativeUI::ISmartComponentListener,
                          public IUndoSystem::Listener
{
public:
    // The system may be null: the panel then shows nothing and does nothing.
    UndoSystemDisplay(const std::string& name, IUndoSystem* system);
    ~UndoSystemDisplay() override;

    static std::unique_ptr<UndoSystemDisplay> Create(const DeclarativeUI::ComponentRequest& request);

    // Tooltips of this length or longer are cut; below 1 counts as 0.
    void SetMaximumLength(int length);
    std::size_t GetMaximumLength() const { return maximumLength; }
    std::size_t GetCutLength() const { return cutLength; }

    void UpdateAfterChildrenLoading() override;
    void UndoSystemChanged() override { Refresh(); }
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* source, const juce::MouseEvent&) override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override
    {
        Refresh();
    }

    void Refresh();

private:
    std::string Cut(std::string text) const;

    IUndoSystem* undoSystem;
    Button* undoButton = nullptr;
    Button* redoButton = nullptr;
    Button* historyButton = nullptr;
    std::size_t maximumLength = 150;
    std::size_t cutLength = 147;
    std::string ellipsis = "...";
};

} // namespace Corvane::JuceCorvaneLib
