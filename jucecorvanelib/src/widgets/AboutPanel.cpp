#include "jucecorvanelib/src/widgets/AboutPanel.h"

#include "basictools/SystemUtils.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::SmartComponent;

AboutPanel::AboutPanel(const std::string& name) : CvTopLevelComponent(name, kOptions) {}

std::string AboutPanel::ArchitectureText()
{
    return std::string("(") + (IsRunningTranslated() ? "Rosetta2" : "x64") + ")";
}

std::string AboutPanel::BuildText()
{
    const std::optional<std::uint32_t> build = InstrumentRegistry::GetBuildNumber(CurrentInstrumentId);
    const std::string number = build && *build != 65535u ? std::to_string(*build) : std::string("DEVBUILD");
    return std::string(__DATE__) + "-" + __TIME__ + "_" + number;
}

std::string AboutPanel::ProductNameText()
{
    const std::string name = InstrumentRegistry::GetProductName(CurrentInstrumentId);
    return name.empty() ? std::string("UNDEFINED") : name;
}

std::string AboutPanel::VersionText()
{
    return SL_PROGRAM_VERSION;
}

void AboutPanel::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    CvTopLevelComponent::InitAfterAllGUILoaded(shared);
    const std::string& p = GetTitle();
    const auto find = [&shared](const std::string& name) -> SmartComponent*
    {
        const auto found = shared.namedComponents.find(name);
        return found != shared.namedComponents.end() ? found->second : nullptr;
    };
    const auto fill = [&](const std::string& suffix, const std::string& text)
    {
        SmartComponent* child = find(p + suffix);
        if (child != nullptr && child->GetText().empty())
            child->SetText(text);
    };
    fill("_Version", VersionText());
    fill("_Name", ProductNameText());
    fill("_BuildArch", ArchitectureText());
    fill("_BuildTime", BuildText());
    for (const char* suffix : {"_Content", "_ScrollableContent"})
    {
        if (SmartComponent* content = find(p + suffix))
            content->AddListener(this);
    }
}

void AboutPanel::onSmartComponentClicked(SmartComponent*, const juce::MouseEvent&)
{
    CloseComponent();
}

} // namespace Corvane::JuceCorvaneLib
