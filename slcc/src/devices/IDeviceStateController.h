#pragma once

#include "corvaneusblib/src/AudioInterface.h"
#include "slcc/src/Controller/TaskWorker.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvane
{
class USBParameterDescriptors;
namespace SonicLoomLib
{
class SLDevice;
}
} // namespace Corvane

namespace Corvane::SonicLoom
{

class IStateControllerOwner;

// How the application shell drives the state controller of whatever interface model is open: it
// hands over device parameters changed on the application side, starts and stops the periodic
// tasks and asks for a full state read. It also listens to the device's audio interface.
//
// Threads: parameter changes arrive on the shell's parameter-sender thread, tasks run on the task
// worker's thread, SetInitDone/StopTasks/ReadFullDeviceState and destruction on the GUI thread.
// A model's destructor must call StopTasks first, so that no task runs over members already gone.
class IDeviceStateController : public USB::AudioInterface::Listener
{
public:
    using Bytes = std::basic_string<unsigned char>;

    IDeviceStateController(IStateControllerOwner& controller,
                           const std::shared_ptr<SonicLoomLib::SLDevice>& device,
                           USBParameterDescriptors& parameters);
    ~IDeviceStateController() override;
    IDeviceStateController(const IDeviceStateController&) = delete;
    IDeviceStateController& operator=(const IDeviceStateController&) = delete;

    // Posts a driver setting reported by the audio interface to its parameter, unless unchanged.
    void OnAsioParameter(std::uint8_t interface, std::uint8_t unit, std::uint32_t value) override;

    // Removes this controller from the device's audio-interface listeners.
    virtual void DetachFromDevice();
    // The model-specific set first, then the audio-interface parameters; true when sent.
    virtual bool InternalParamChanged(int id, float value, const Bytes& raw);
    virtual void ReadFullDeviceState() = 0;
    // Returns once a task that was running has ended; the worker can be started again.
    virtual void StopTasks();
    // Marks the GUI initialised ("IsInit") and starts the periodic tasks; true when they run.
    virtual bool SetInitDone();
    // The parameters of the device's audio interface (sample rate, buffer size, driver safe mode).
    virtual bool SetAudioInterfaceParameter(int id, float value, const Bytes& raw);
    // True only for the parameters the model handled.
    virtual bool SpecificInternalParamChanged(int id, float value, const Bytes& raw) = 0;
    // Registers the model's periodic tasks with the task worker; they run from SetInitDone on.
    virtual void InitDeviceCustomPolling(const std::shared_ptr<SonicLoomLib::SLDevice>& device) = 0;

    // Runs the model's polling set-up and starts the device's polling. Every model's constructor
    // calls it last.
    void StartDevice();

protected:
    // Posts a device-side value (stored and shown, not sent back) for the named parameter.
    void PostDeviceValue(const std::string& name, float normalized);

    TaskWorker taskWorker;
    USBParameterDescriptors& parameters;
    std::weak_ptr<SonicLoomLib::SLDevice> device;
    IStateControllerOwner& controller;
};

} // namespace Corvane::SonicLoom
