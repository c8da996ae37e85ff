#pragma once

#include <string>
#include <vector>

namespace Corvane::SonicLoom
{

// What the device controller asks of the control center's main view. The view owns the UI builder
// and the component tree, so the builder's GUI sizes, the skins and the layout's named components
// are reached through it. Called on the GUI thread.
class IMainView
{
public:
    virtual ~IMainView() = default;

    // The UI builder's GUI size names, in its order, and the current one.
    virtual std::vector<std::string> GetGuiSizeNames() const = 0;
    virtual std::string GetCurrentGuiSizeName() const = 0;
    // Makes the named size current and applies it; an unknown name is ignored.
    virtual void SelectGuiSize(const std::string& name) = 0;
    // Switches to the skin of that name when the view has one; otherwise nothing.
    virtual void SwitchSkin(const std::string& name) = 0;

    // Builds the base GUI from a layout file, and a device page into "Device View".
    virtual void LoadUI(const std::string& layoutFile) = 0;
    virtual void BuildDeviceUI(const std::string& layoutFile) = 0;
    // Releases the device page, then (for a full reload) the base GUI.
    virtual void ReleaseDeviceUI() = 0;
    virtual void ReleaseBaseUI() = 0;
    // Shows or hides the no-device panel with its text.
    virtual void ShowNoDevice(bool show, const std::string& text) = 0;
    // The device list changed: flash the device combo box and let it rebuild its items.
    virtual void DeviceListChanged() = 0;
    // Shows the text on the device page's "Firmware Warning Label", when the page has one.
    virtual void ShowFirmwareWarning(const std::string& text) = 0;
    // Closes the layout's top-level component of that name, when it has one.
    virtual void CloseComponent(const std::string& /*name*/) {}
    // Sets the text of the layout's component of that name, when it has one.
    virtual void SetComponentText(const std::string& /*name*/, const std::string& /*text*/) {}
};

} // namespace Corvane::SonicLoom
