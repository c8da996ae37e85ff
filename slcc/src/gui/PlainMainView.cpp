#include "slcc/src/gui/PlainMainView.h"

#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/widgets/Combobox.h"
#include "logging/Log.h"

namespace Corvane::SonicLoom
{
using JuceCorvaneLib::DeclarativeUI::SmartComponent;

namespace
{
constexpr const char* kDeviceView = "Device View";
constexpr int kRoomForLayout = 8192;
} // namespace

// The base view is given its root view before it is constructed (it only keeps the pointer); the
// builder, which it would call at once, is linked once it exists.
PlainMainView::PlainMainView()
    : BaseView(nullptr, &viewComp, true), viewComp("View Component"), builder(&viewComp)
{
    SetUIBuilder(&builder);
    builder.SetBaseView(this);
    viewComp.SetBaseView(this);
}

PlainMainView::~PlainMainView()
{
    // The widgets go while their builder and root view still exist.
    builder.ReleaseAll();
}

bool PlainMainView::Rebuild()
{
    if (!rebuildFunction)
        return false;
    rebuildFunction();
    return true;
}

SmartComponent* PlainMainView::FindComponent(const std::string& title)
{
    const auto& named = builder.GetSharedState().namedComponents;
    const auto found = named.find(title);
    return found == named.end() ? nullptr : found->second;
}

std::vector<std::string> PlainMainView::GetGuiSizeNames() const
{
    std::vector<std::string> names;
    for (const auto& resolution : const_cast<MainViewBuilder&>(builder).GetSharedState().resolutions)
        names.push_back(resolution.name);
    return names;
}

std::string PlainMainView::GetCurrentGuiSizeName() const
{
    return const_cast<MainViewBuilder&>(builder).GetSharedState().currentResolution;
}

void PlainMainView::SelectGuiSize(const std::string& name)
{
    const std::vector<std::string> names = GetGuiSizeNames();
    if (std::find(names.begin(), names.end(), name) != names.end())
        builder.SetResolution(name);
}

void PlainMainView::SwitchSkin(const std::string& name)
{
    builder.ChangeSkin(name, true);
}

void PlainMainView::LoadUI(const std::string& layoutFile)
{
    // The layout gives the view its size; until then the view leaves its base view room for it.
    viewComp.SetSize(kRoomForLayout, kRoomForLayout);
    const bool built = builder.BuildUI(layoutFile, {}, {}, false);
    SetGuiValid(built);
    if (!built)
        WriteLog("gui", ELogLevel::Error, "The main view could not be built: ", builder.GetLastError());
}

void PlainMainView::BuildDeviceUI(const std::string& layoutFile)
{
    SmartComponent* page = FindComponent(kDeviceView);
    if (page == nullptr)
    {
        WriteLog("gui", ELogLevel::Error, "No \"", kDeviceView, "\" to build ", layoutFile, " into");
        return;
    }
    if (!builder.BuildPage(layoutFile, *page))
        WriteLog("gui", ELogLevel::Error, "The device page could not be built: ", builder.GetLastError());
}

void PlainMainView::ReleaseDeviceUI()
{
    if (SmartComponent* page = FindComponent(kDeviceView))
        builder.ReleasePage(*page);
}

void PlainMainView::ReleaseBaseUI()
{
    builder.ReleaseAll();
}

void PlainMainView::ShowNoDevice(bool show, const std::string& text)
{
    if (SmartComponent* label = FindComponent("No Device Label"))
        label->SetText(text);
    if (SmartComponent* panel = FindComponent("No Device"))
    {
        panel->setVisible(show);
        if (show)
            panel->toFront(false);
    }
}

void PlainMainView::DeviceListChanged()
{
    if (auto* combo = dynamic_cast<JuceCorvaneLib::Combobox*>(FindComponent("Device Selection")))
    {
        combo->InitFromParameter();
        // With no interface left there is no item to show: the last one's text goes too.
        if (combo->GetParameterController(JuceCorvaneLib::DeclarativeUI::IViewControlled::kDefaultParam)
                .GetItems()
                .empty())
        {
            std::string none;
            combo->SetDisplayedText(none);
        }
        combo->repaint();
    }
}

void PlainMainView::ShowFirmwareWarning(const std::string& text)
{
    if (SmartComponent* label = FindComponent("Firmware Warning Label"))
        label->SetText(text);
}

} // namespace Corvane::SonicLoom
