#pragma once

#include "jucecorvanelib/src/widgets/CvTopLevelComponent.h"

#include <string>

namespace Corvane::JuceCorvaneLib
{

// The about window: a top-level panel that fills its designated text children (version, product
// name, architecture, build time) when the layout leaves them empty, and closes at any click on
// its content.
class AboutPanel : public CvTopLevelComponent
{
public:
    // Close on click and on Escape, darken the parent, centre on opening.
    static constexpr std::uint8_t kOptions =
        kCloseOnClick | kCloseOnEscape | kDarkeningParent | kCenterOnOpening;

    explicit AboutPanel(const std::string& name);

    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                 const juce::MouseEvent& e) override;

    // "(x64)", or "(Rosetta2)" when the process runs translated.
    static std::string ArchitectureText();
    // The compile date and time, "_", then the product's build number or "DEVBUILD".
    static std::string BuildText();
    static std::string ProductNameText();
    static std::string VersionText();
};

} // namespace Corvane::JuceCorvaneLib
