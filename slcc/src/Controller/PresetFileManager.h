#pragma once

#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <iosfwd>
#include <optional>
#include <string>

namespace Corvane::SonicLoom
{

class IMainView;
class SonicloomController;

// Exports and imports the connected interface's device preset files (".slp") on a worker thread of
// its own, one task at a time. The GUI learns of progress and failures only through application
// parameters; the worker reads a copy of the parameter tables taken on the GUI thread.
class PresetFileManager
{
public:
    using Sleep = std::function<void(std::chrono::milliseconds)>;

    // `sleep` makes the worker's waits (plain sleeps by default); tests pass a recording one.
    explicit PresetFileManager(SonicloomController& controller, Sleep sleep = {});
    // Waits for a running task.
    ~PresetFileManager();
    PresetFileManager(const PresetFileManager&) = delete;
    PresetFileManager& operator=(const PresetFileManager&) = delete;

    // The model text and the import waits of a USB product id; an unknown id (0 once the device has
    // gone) gives "???" and keeps the waits of the last model.
    void SetDeviceType(std::uint32_t productId);
    // On the GUI thread: start the import or export of the file on the worker.
    void AsyncImportFrom(const std::string& path);
    void AsyncExportTo(const std::string& path);
    // Waits for the running task, copies the parameter tables and the current device for the next
    // one and runs it on a new worker: a normal end hides the loading screen a second later; a
    // std::exception hides it at once and shows its message in the error popup. Throws
    // std::out_of_range, starting nothing, when "BASE_Show_Loading_Screen" is missing.
    void DoAsync(std::function<void()> task, const std::string& path);
    // Returns once no task runs.
    void WaitForPendingTask();

    // The import, on the worker: header checks, then the values, paced per model; a failure
    // part-way puts every preset parameter back.
    void ImportFrom(const std::string& path);

    const std::string& GetDeviceTypeText() const { return deviceType; }
    std::int32_t GetValueDelay() const { return valueDelay; }
    std::int32_t GetSampleRateDelay() const { return sampleRateDelay; }
    std::int32_t GetClockDelay() const { return clockDelay; }

private:
    using ParamTable = USBParameterDescriptors::ParamTable;
    struct DeferredClock
    {
        std::uint32_t id;
        float value;
    };
    // The model as it was when the task started: SetDeviceType may run meanwhile.
    struct TaskModel
    {
        std::string deviceType;
        std::int32_t valueDelay = -1;
        std::int32_t sampleRateDelay = 0;
        std::int32_t clockDelay = 0;
    };
    struct Rejection
    {
        std::string message;
        std::string subMessage;
    };

    void ExportTo(const std::string& path);
    // The header checks: none when the file may be imported.
    std::optional<Rejection> CheckHeader(std::istream& in);
    void Reject(const Rejection& rejection, std::optional<std::uint32_t> errorId);
    void ApplyValues(std::istream& in);
    void ApplyNumber(SUSBParameterInfo& parameter, float value);
    void ApplyImportedValue(std::uint32_t id, SUSBParameterInfo& parameter, float value);
    void RestoreParameters(const ParamTable& backup);
    // Hands the sentinel to the controller's change handling, when the base parameters have it.
    void HandOverSentinel();
    void Wait(std::int32_t milliseconds);
    void SetInGui(std::uint32_t id, float value, const std::string& bytes, bool displayOnly);
    std::uint32_t BaseId(const std::string& name) const;
    float BaseValue(const std::string& name) const;
    // The device parameter of that name in the working copy; none when the model lacks it.
    SUSBParameterInfo* FindDeviceParam(const std::string& name);
    void PostToView(std::function<void(IMainView&)> work);

    SonicloomController& controller;
    Sleep sleep;
    std::string deviceType;
    std::string fileDeviceType;
    std::int32_t valueDelay = -1;
    std::int32_t sampleRateDelay = 0;
    std::int32_t clockDelay = 0;
    std::future<void> pending;
    std::int32_t filePresetVersion = 0;
    std::string fileFirmware;
    std::optional<DeferredClock> deferredClock;

    // The task's working copy, taken on the GUI thread by DoAsync: values the import applies are
    // written into it, so that it stays what the device was told.
    ParamTable deviceParams;
    ParamTable baseParams;
    USB::UniqueDeviceIdentifier device;
    TaskModel model;
};

} // namespace Corvane::SonicLoom
