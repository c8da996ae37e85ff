#pragma once
// What the control center's and the agent's device controllers share: the preference store, the
// device manager they listen to, the device types known from the resources, the connected
// interfaces of those types and the parameter set with the application's base parameters.
#include "corvaneusblib/src/DeviceIdentifier.h"
#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "devicelib/SLManager.h"
#include "slcc/src/Controller/IPreferences.h"
#include "slcc/src/Controller/PreferencesType.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvane
{
namespace SonicLoomLib
{
class SLDevice;
}

namespace SonicLoom
{

class SonicloomControllerBase : public SonicLoomLib::SLManager::Listener
{
public:
    // Orders device types by vendor id, then product id, as signed numbers.
    struct DeviceIdentifierLess
    {
        bool operator()(const USB::DeviceIdentifier& a, const USB::DeviceIdentifier& b) const
        {
            return a.vid != b.vid ? a.vid < b.vid : a.pid < b.pid;
        }
    };
    using DeviceFolders = std::map<USB::DeviceIdentifier, std::string, DeviceIdentifierLess>;

    // The product ids the control center follows, 0 among them.
    static const std::set<std::uint16_t> SupportedProductIds;

    // Throws CException "Unknown PreferencesType received in factory." for a kind outside the three.
    SonicloomControllerBase(const std::set<std::uint16_t>& productIds, const PreferencesType& preferencesType,
                            const std::string& preferencesFile);
    ~SonicloomControllerBase() override;
    SonicloomControllerBase(const SonicloomControllerBase&) = delete;
    SonicloomControllerBase& operator=(const SonicloomControllerBase&) = delete;

    // Told by the device manager, on the thread where it learns of the change.
    void DeviceConnectionChanged(const USB::UniqueDeviceIdentifier& id, bool connected) override = 0;
    // Reads the device folders and "guid.conf", creates the device manager with this controller as
    // listener and loads "param_base.xml". The arguments are the derived controllers'. Throws when
    // the "devices" folder cannot be read, when "guid.conf" is not UTF-8 and when the base parameters
    // do not load (CException).
    virtual void Init(const std::string& serial, bool first, bool second);
    // Rebuilds the connected devices and the absent device types from the device manager and
    // returns the device to select: `wanted` when its vendor id is set, else the one that
    // "BASE_Device Selection" points at. Without a device manager: an empty identifier.
    virtual USB::UniqueDeviceIdentifier RefreshDeviceList(const USB::UniqueDeviceIdentifier& wanted);
    // Creates the model's state controller for the opened device.
    virtual void CreateStateController(std::weak_ptr<SonicLoomLib::SLDevice> device,
                                       USBParameterDescriptors& parameters) = 0;
    virtual const std::set<std::uint16_t>& GetSupportedProductIds() const;
    virtual std::string GetAudioDriverName() const;
    virtual std::string GetDriverSetupFileName() const;

    // Refills the device folders from the resources' "devices" folder (throws when it cannot be read).
    void ReadDeviceIdentifiers();
    // Re-reads the preferences file; when it is missing, writes the current entries there.
    void LoadPreferences();

    IPreferences& GetPreferences() { return *preferences; }
    SonicLoomLib::SLManager* GetDeviceManager() const { return deviceManager.get(); }
    const std::vector<USB::UniqueDeviceIdentifier>& GetConnectedDevices() const { return connectedDevices; }
    const std::vector<USB::DeviceIdentifier>& GetAbsentDeviceTypes() const { return absentDeviceTypes; }
    const DeviceFolders& GetDeviceFolders() const { return deviceFolders; }
    USBParameterDescriptors& GetParameters() { return parameters; }
    const std::set<std::uint16_t>& GetProductIds() const { return productIds; }
    // The first line of "guid.conf"; nothing on this platform acts on it.
    const std::wstring& GetGuid() const { return guid; }
    bool IsInitialised() const { return initialised; }

protected:
    // Leaves the device manager's listeners and destroys it (and with it the device objects). Call
    // without holding a lock that this controller's DeviceConnectionChanged takes: the manager
    // waits for its notification thread.
    void ReleaseDeviceManager();

    std::unique_ptr<IPreferences> preferences;
    std::unique_ptr<SonicLoomLib::SLManager> deviceManager;
    std::vector<USB::UniqueDeviceIdentifier> connectedDevices;
    DeviceFolders deviceFolders;
    USBParameterDescriptors parameters;
    std::vector<USB::DeviceIdentifier> absentDeviceTypes;
    bool initialised = false;
    std::set<std::uint16_t> productIds;

private:
    std::wstring guid;
};

} // namespace SonicLoom
} // namespace Corvane
