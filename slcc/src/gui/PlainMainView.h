#pragma once

#include "jucecorvanelib/src/DeclarativeUI/BaseView.h"
#include "slcc/src/Controller/IMainView.h"
#include "slcc/src/gui/MainViewBuilder.h"
#include "slcc/src/gui/SonicloomViewComp.h"

#include <functional>
#include <string>
#include <vector>

namespace Corvane
{
class IParameterSetOwner;
}

namespace Corvane::SonicLoom
{

// The control center's main view as the device controller drives it: a base view holding the root
// view "View Component", into which the base GUI ("gui_base.xml") is built, and a device's page
// into the base GUI's "Device View", with the no-device panel over it while no interface is open.
class PlainMainView : public JuceCorvaneLib::DeclarativeUI::BaseView, public IMainView
{
public:
    PlainMainView();
    ~PlainMainView() override;

    // The parameters the widgets bind to (the controller); set before the first build.
    void SetParameterOwner(IParameterSetOwner* owner) { builder.SetParameterOwner(owner); }
    // Called when the view wants its GUI built again (a skin change).
    void SetRebuildFunction(std::function<void()> function) { rebuildFunction = std::move(function); }
    bool Rebuild() override;

    // A component of the built GUI by its title; null when there is none.
    JuceCorvaneLib::DeclarativeUI::SmartComponent* FindComponent(const std::string& title);
    MainViewBuilder& GetBuilder() { return builder; }
    SonicloomViewComp& GetViewComp() { return viewComp; }

    // ---- IMainView ----
    std::vector<std::string> GetGuiSizeNames() const override;
    std::string GetCurrentGuiSizeName() const override;
    void SelectGuiSize(const std::string& name) override;
    void SwitchSkin(const std::string& name) override;
    void LoadUI(const std::string& layoutFile) override;
    void BuildDeviceUI(const std::string& layoutFile) override;
    void ReleaseDeviceUI() override;
    void ReleaseBaseUI() override;
    void ShowNoDevice(bool show, const std::string& text) override;
    void DeviceListChanged() override;
    void ShowFirmwareWarning(const std::string& text) override;

private:
    SonicloomViewComp viewComp;
    MainViewBuilder builder;
    std::function<void()> rebuildFunction;
};

} // namespace Corvane::SonicLoom
