#pragma once

#include "corvaneusblib/src/AudioInterface.h"
#include "corvaneusblib/src/DeviceStatus.h"
#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>

namespace Corvane::SonicLoomLib
{

namespace detail
{
// What a call answers when the device's audio interface is gone, and how its result is logged.
template <class T> struct InterfaceCallResult;
template <> struct InterfaceCallResult<USB::DeviceStatus>
{
    static USB::DeviceStatus Missing() { return USB::InvalidDevice; }
    static void Log(USB::DeviceStatus status);
};
template <> struct InterfaceCallResult<bool>
{
    static bool Missing() { return false; }
    static void Log(bool result);
};
template <> struct InterfaceCallResult<USB::UniqueDeviceIdentifier>
{
    static USB::UniqueDeviceIdentifier Missing() { return {}; }
    static void Log(const USB::UniqueDeviceIdentifier&) {}
};
void LogMissingInterface();
} // namespace detail

// Root of the device objects: one per connected interface. It holds the device's audio
// interface weakly and reaches it only through CallFromInterface, so that a device whose
// interface has gone answers with a failure instead of crashing.
class SLDeviceBase
{
public:
    explicit SLDeviceBase(const std::weak_ptr<USB::AudioInterface>& interface);
    virtual ~SLDeviceBase();
    SLDeviceBase(const SLDeviceBase&) = delete;
    SLDeviceBase& operator=(const SLDeviceBase&) = delete;

    virtual std::string_view GetFirmwareFilePattern() const = 0;
    virtual std::string_view GetPresetExtension() const { return {}; }
    virtual uint8_t GetEntityId() const = 0;
    virtual uint16_t GetParamSize(unsigned param) const = 0;
    virtual uint8_t GetSecondEntityId() const = 0;

    // Runs call on the locked audio interface. When the interface is gone it logs "Cannot access
    // audio interface" and answers a failure (InvalidDevice, false, an empty identifier).
    template <class T> T CallFromInterface(std::function<T(std::shared_ptr<USB::AudioInterface>&)>&& call)
    {
        auto locked = audioInterface.lock();
        if (!locked)
        {
            detail::LogMissingInterface();
            return detail::InterfaceCallResult<T>::Missing();
        }
        T result = call(locked);
        locked.reset();
        detail::InterfaceCallResult<T>::Log(result);
        return result;
    }
    void CallFromInterface(std::function<void(std::shared_ptr<USB::AudioInterface>&)>&& call);

    // The identifier of the USB device behind the interface; vid and pid -1 when it is gone.
    USB::UniqueDeviceIdentifier GetUid();
    void AddListener(USB::AudioInterface::Listener* listener);
    void RemoveListener(USB::AudioInterface::Listener* listener);
    USB::DeviceStatus GetDeviceDescriptor(USB::libusb_device_descriptor& descriptor);
    bool IsOpened();

    // The interface the device calls; empty or expired when it is gone.
    std::weak_ptr<USB::AudioInterface> GetAudioInterface() const { return audioInterface; }

    // True once the device may be announced (at construction for every model but the rack).
    bool IsReady() const;
    // Installs the pending arrival announcement, unless the device is ready already: then
    // nothing is installed and false tells the caller to announce it itself. Either way the
    // announcement is made exactly once for the first readiness.
    bool InstallOnReady(std::function<void()> announce);
    // Drops a pending announcement (its owner goes away).
    void ClearOnReady();

protected:
    // Marks the device ready and makes the installed announcement, if any (it stays installed).
    void MarkReady();
    void SetReady(bool value);

    const std::weak_ptr<USB::AudioInterface> audioInterface;

private:
    mutable std::mutex readyMutex;
    bool ready = true;
    std::function<void()> onReady;
};

} // namespace Corvane::SonicLoomLib
