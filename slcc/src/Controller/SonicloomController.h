#pragma once

#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "ipc/IMessageServer.h"
#include "slcc/src/Controller/GuiThreadHandOff.h"
#include "slcc/src/Controller/IFileChooser.h"
#include "slcc/src/Controller/IMainView.h"
#include "slcc/src/Controller/IParameterSetOwner.h"
#include "slcc/src/Controller/IStateControllerOwner.h"
#include "slcc/src/Controller/SonicloomControllerBase.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Corvane::IPC
{
class IPCServer;
}

namespace Corvane::SonicLoom
{

class IDeviceStateController;
class PresetFileManager;

// The control center's device controller: owns the parameter set and the state controller of the
// open device, hands device-side values to the GUI thread and carries the GUI's parameter changes to
// the device through its parameter-sender thread.
class SonicloomController : public SonicloomControllerBase,
                            public GuiThreadHandOff,
                            public IParameterSetOwner,
                            public IStateControllerOwner
{
public:
    using Bytes = IStateControllerOwner::Bytes;
    static constexpr std::uint32_t kImportSentinelId = 99;

    // The control center's own: its supported product ids and the read-and-write preferences file.
    SonicloomController();
    SonicloomController(const std::set<std::uint16_t>& productIds, const PreferencesType& preferencesType,
                        const std::string& preferencesFile);
    ~SonicloomController() override;

    // An interface of a known type arrived or left (the device manager's notification thread, or
    // the GUI thread going to sleep): the lists and the combo box follow, the current device is
    // opened again or torn down; nothing happens while the system sleeps.
    void DeviceConnectionChanged(const USB::UniqueDeviceIdentifier& device, bool connected) override;
    // The base's lists, then the combo box, selecting the opened device when there is one.
    USB::UniqueDeviceIdentifier RefreshDeviceList(const USB::UniqueDeviceIdentifier& wanted) override;
    // Replaces the state controller by the one of the device's model (none for other models).
    void CreateStateController(std::weak_ptr<SonicLoomLib::SLDevice> device,
                               USBParameterDescriptors& descriptions) override;

    // Opening a device and loading a model's page run on the GUI thread; these post them there.
    void OpenDeviceInGuiThread(const USB::UniqueDeviceIdentifier& device);
    void LoadUIForDeviceInGuiThread(const USB::DeviceIdentifier& type);
    // Makes the connected device current and loads its page, state controller and settings; with
    // `retry`, a device that loses its audio interface meanwhile is opened once more.
    void OpenDevice(const USB::UniqueDeviceIdentifier& device, bool retry);
    // Loads a model's parameters and, when they change or `force`, its page.
    virtual void LoadUIForDevice(const USB::DeviceIdentifier& type, bool force);
    // Reads the model's parameter file when `reload`, then re-creates the state controller.
    virtual void LoadUSBParams(const std::string& path, bool reload, std::weak_ptr<SonicLoomLib::SLDevice> device);
    // Restores the settings stored globally and for the current device.
    void ApplyDevicePreferences();
    // Shows the no-device panel while no interface of the loaded model is open.
    void UpdateNoDevicePanel();
    // Rebuilds the base GUI, the device lists and the device page (the main view asks for it).
    void ReloadBaseUiInGuiThread();
    SonicloomController(const SonicloomController&) = delete;
    SonicloomController& operator=(const SonicloomController&) = delete;

    // Named settings in the preference store, global or for the current device. A device's entries
    // are keyed by its serial number, or by the parameter folder's name when there is no usable serial.
    std::string GetDevicePreferenceKey() const;
    std::string GetPreference(const std::string& name, bool forDevice) const;
    // Sets the entry and saves the file.
    void SetPreference(const std::string& name, const std::string& value, bool forDevice);
    // Re-reads the file and drops the entry in memory; the file keeps it until the next save.
    void RemovePreference(const std::string& name, bool forDevice);
    // Stores a parameter's value text where its description asks: globally, or for the open device.
    void StoreParamPreference(const SUSBParameterInfo& description, const std::string& valueText);

    USBParameterDescriptors& GetParameterDescriptors() override { return parameters; }
    // The change reaction: the value is kept as a preference where its description asks; device
    // parameters are queued for the sender thread unless `noSend`; application parameters, internal
    // ones and the firmware buttons go to their handlers.
    void OnParamValueChanged(std::uint32_t id, const std::string& text, bool noSend, float value) override;
    // Sets the parameter (views notified; a text parameter becomes empty) and runs the change
    // reaction, on the caller's thread.
    void SetParamValueAndNotify(std::uint32_t id, bool noSend, float value);

    // The main view, not owned; the application sets it and clears it before the view goes.
    void SetMainView(IMainView* view) { mainView = view; }
    IMainView* GetMainView() const { return mainView; }

    // Sets a parameter on the GUI thread (at once when called there) and, unless `displayOnly`,
    // then runs the change reaction. A number parameter takes `value`, a text one `raw`.
    // Throws the lookup's std::out_of_range for an id the set does not hold.
    void UpdateParamInGuiThread(std::uint32_t id, float value, const Bytes& raw, bool displayOnly) override;
    void UpdateParamInGuiThread(std::uint32_t id, const std::string& text) override;
    // As above, returning once the GUI thread stored the value; never runs the change reaction.
    void UpdateParamInGuiThreadSync(std::uint32_t id, float value, const Bytes& raw,
                                    bool displayOnly) override;
    void UpdateParamInGuiThreadSync(std::uint32_t id, const std::string& text) override;

    // The hand-offs, as the state controllers reach them.
    void CallInGuiThread(std::function<void()> work) override
    {
        GuiThreadHandOff::CallInGuiThread(std::move(work));
    }
    void CallInGuiThreadSync(std::function<void()> work) override
    {
        GuiThreadHandOff::CallInGuiThreadSync(std::move(work));
    }
    void ServeHandOffs(std::chrono::milliseconds wait) override { GuiThreadHandOff::ServeHandOffs(wait); }
    bool IsOnGuiThread() const override { return OnMessageThread(); }

    // Held while a device preset file is imported: the loading screen stays up and the state
    // controllers skip their update cycles. Released by the sender at the import's sentinel.
    bool IsLoadingScreenHeld() const override { return loadingScreenHeld.load(); }
    void SetLoadingScreenHeld(bool held) { loadingScreenHeld = held; }

    // The device preset files of the open interface, imported and exported on a worker.
    PresetFileManager& GetPresetFileManager() { return *presetFiles; }
    // The file choosers; the desktop's own unless replaced (tests answer them).
    IFileChooser& GetFileChooser() { return *fileChooser; }
    void SetFileChooser(std::unique_ptr<IFileChooser> chooser) { fileChooser = std::move(chooser); }

    // Takes the open device's state controller (none to close); the previous one leaves the
    // device's listeners and is destroyed once no parameter is being sent to it. Queued changes
    // are dropped.
    void SetStateController(std::unique_ptr<IDeviceStateController> stateController);
    bool HasStateController() const;

    // Gives the clock parameter the item texts the device reports (the current item loses its
    // "(...)" tail) and redisplays it. Any thread: of the description only the id and the USB
    // address are read there, the rest on the GUI thread.
    void UpdateClockSourceList(const SUSBParameterInfo& clock, std::vector<std::string> items) override;

    // Joins the system's sleep, power-on and wake notifications (once): going to sleep tears the
    // current device down as an unplug would but keeps its identifier; 250 ms after waking it is
    // opened again. The handlers are removed before the controller goes, so none runs on a
    // destroyed controller.
    void InitSleepModeHandler();

    // Sleep handling, preferences, the base's initialisation, the base GUI, the device lists, and
    // the interface to open: the one of `serial`, else the one last connected, else the first.
    void Init(const std::string& serial, bool firmwareOnly, bool third) override;
    // Serves "SlccServer" for the agent's switch-device command; false when it cannot listen.
    bool StartIpcServer();

    // The user manual's base name for the current model.
    virtual std::string GetManualName() const;
    virtual std::string GetAppName() const { return "SonicLoom Control Rizovi"; }
    virtual std::string GetProductShortName() const { return "slcc"; }
    bool IsSleeping() const { return sleeping.load(); }

    // The selected device; read by the state controllers' threads, hence a copy.
    USB::UniqueDeviceIdentifier GetCurrentDevice() const override;
    void SetCurrentDevice(const USB::UniqueDeviceIdentifier& device);
    // The opened device object, held weakly: the device manager owns it.
    std::weak_ptr<SonicLoomLib::SLDevice> GetCurrentDeviceReference() const;
    void SetCurrentDeviceReference(std::weak_ptr<SonicLoomLib::SLDevice> device);

    // Stops the opened device's polling, then the state controller's tasks. Not from a poll thread
    // or a state controller's task: both stops wait for those threads.
    void StopDevicePolling() override;
    // Publishes the opened device's firmware version ("Firmware Version", empty when it cannot be
    // read) and marks an early rack firmware ("Production Firmware"). A parameter the model's
    // description lacks is skipped. With `inGuiThread` the values are handed to the GUI thread;
    // without, they are stored at once, which only the GUI thread may do.
    void UpdateFirmwareVersionParams(bool inGuiThread) override;
    // Refreshes the device-selection parameter and selects the given device.
    void UpdateDeviceCombo(const USB::UniqueDeviceIdentifier& device) override;

protected:
    // Application parameters (ids below 100 but the import sentinel).
    virtual void OnBaseParamChanged(std::uint32_t id, float value);
    // Internal parameters of the device, which never go to it.
    virtual void OnGuiParamChanged(const SUSBParameterInfo& info, const std::string& raw, float value);
    // Called once a device page was built; nothing here.
    virtual void OnDeviceUiLoaded() {}
    // Writes a firmware package into the open device (upgrade) or reads its firmware into a file
    // (upload); empty texts ask the user for the file.
    virtual void FirmwareUpgradeOrUpload(bool upgrade, const std::string& packageFile, const std::string& version);

private:
    struct QueuedParam
    {
        std::uint32_t id;
        float value;
        Bytes raw;
    };

    void Queue(std::uint32_t id, float value, Bytes raw);
    // The user picked an entry of the device combo box: open that device, or load the page of an
    // absent model when the list is empty.
    void OnDeviceSelectionChanged(float value);
    std::shared_ptr<IDeviceStateController> CurrentStateController() const;
    // Stops the state controller's tasks outside the sender's lock (a task may wait for the GUI).
    void StopStateControllerTasks();
    // Removes the state controller from the current device's audio-interface listeners.
    void DetachStateControllerFromDevice();
    // A button of the device description's firmware interface, pressed (value 0).
    void OnFirmwareButton(const SUSBParameterInfo& info);
    // The id of a named parameter; none when the loaded descriptions lack it.
    std::optional<std::uint32_t> FindParamId(std::string_view name) const;
    void RunParamSender();
    // Stores a value by the kind of the parameter's current value.
    void StoreValue(std::uint32_t id, float value, const Bytes& raw);
    // Stops the sender and drops the state controller; both destructors of the controller chain use it.
    void Shutdown();
    void ChooseAndOpenDevice(const std::string& serial);
    void OnSwitchDevice(IPC::IMessageServer::Session& session, const USB::UniqueDeviceIdentifier& device);

    std::shared_ptr<IDeviceStateController> stateController;
    mutable std::mutex deviceMutex;
    USB::UniqueDeviceIdentifier currentDevice;
    std::weak_ptr<SonicLoomLib::SLDevice> currentDeviceReference;
    std::atomic<bool> loadingScreenHeld{false};

    mutable std::mutex senderMutex;
    std::condition_variable senderCondition;
    std::deque<QueuedParam> senderQueue;
    bool sending = false;
    std::atomic<bool> stopSender{false};
    std::atomic<bool> senderEnded{false};
    std::thread senderThread;

    IMainView* mainView = nullptr;
    // The device lists of the base: rebuilt on the notification thread, read on the GUI thread.
    mutable std::mutex listsMutex;
    std::string loadedParamFile;
    std::string lastShownFirmwareVersion;

    std::vector<std::uint64_t> powerHandlers;
    std::atomic<bool> sleeping{false};
    bool firmwareOnly = false;
    std::unique_ptr<IPC::IPCServer> ipcServer;
    std::unique_ptr<IFileChooser> fileChooser;
    std::unique_ptr<PresetFileManager> presetFiles;
};

} // namespace Corvane::SonicLoom
