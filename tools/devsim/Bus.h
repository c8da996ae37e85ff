#pragma once

#include "tools/devsim/DeviceProfile.h"
#include "tools/devsim/LibusbObjects.h"
#include "tools/devsim/SimDevice.h"
#include "tools/devsim/devsim_control.h"

#include <libusb-1.0/libusb.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvane::DevSim
{

class SharedLink;

// The simulated USB bus: the process-wide state behind the exported libusb functions and
// the control functions. It keeps the connected devices and their enumeration nodes, the
// libusb contexts with their hotplug callbacks and pending events, the request log, the
// injected faults and the delayed re-enumerations. In a process that joined another's
// interfaces it mirrors that process's nodes and sends the transfers there.
class Bus
{
public:
    static Bus& Instance();

    // libusb side.
    int Init(libusb_context** context);
    void Exit(libusb_context* context);
    ssize_t GetDeviceList(libusb_context* context, libusb_device*** list);
    void FreeDeviceList(libusb_device** list, int unref);
    libusb_device* Ref(libusb_device* node);
    void Unref(libusb_device* node);
    int GetDeviceDescriptor(libusb_device* node, libusb_device_descriptor* out);
    int GetConfigDescriptor(libusb_device* node, uint8_t index, libusb_config_descriptor** out);
    int GetPortNumbers(libusb_device* node, uint8_t* ports, int length);
    uint8_t GetBusNumber(libusb_device* node);
    uint8_t GetAddress(libusb_device* node);
    int Open(libusb_device* node, libusb_device_handle** handle);
    void Close(libusb_device_handle* handle);
    int ClaimInterface(libusb_device_handle* handle, int number, bool claim);
    int SetConfiguration(libusb_device_handle* handle, int value);
    int GetConfiguration(libusb_device_handle* handle, int* value);
    int ControlTransfer(libusb_device_handle* handle, uint8_t requestType, uint8_t request, uint16_t value,
                        uint16_t index, uint8_t* data, uint16_t length, unsigned int timeout);
    int BulkTransfer(libusb_device_handle* handle);
    int RegisterHotplug(libusb_context* context, int events, int flags, int vendorId, int productId,
                        int deviceClass, libusb_hotplug_callback_fn callback, void* userData, int* handle);
    void DeregisterHotplug(libusb_context* context, int handle);
    int HandleEvents(libusb_context* context, const struct timeval* timeout);

    // Sharing, serving side: the node of an id (null when none), the attached nodes with the
    // position in the event journal from which a subscriber follows, and the events after a
    // position (waiting up to `wait` for one; re-enumerations fall due meanwhile).
    libusb_device* NodeById(std::uint32_t id);
    std::vector<libusb_device> Subscribe(std::uint64_t& position);
    void Unsubscribe();
    std::vector<std::pair<libusb_device, libusb_hotplug_event>> EventsAfter(std::uint64_t& position,
                                                                            std::chrono::milliseconds wait);
    // Sharing, joined side: the serving bus's node arrived or left, or the serving process went.
    void MirrorArrived(const libusb_device& record);
    void MirrorLeft(std::uint32_t id, int number);
    void MirrorLost();
    // The link to the serving process; null when this process serves its own interfaces.
    SharedLink* Link() const { return link.get(); }

    // Control side (see devsim_control.h).
    // Returns the number of devices plugged (-1 on a mistake) and the first one's number.
    int Configure(const std::string& text, bool unplugFirst, std::string& error, int* first);
    int Unplug(int number);
    int Replug(int number);
    int Find(uint16_t productId, const char* serial);
    int ConnectedCount();
    int Partner(int number);
    // " number:productId:serial" for each connected device, ":dfu" added in DFU mode.
    std::string Describe();
    size_t RequestCount();
    size_t ReadRequests(size_t first, devsim_request* out, size_t max);
    void ClearRequests();
    int InjectFault(int number, const devsim_fault& fault);
    void ClearFaults(int number);
    // Runs fn on the device under the bus lock; -1 when the device is unknown.
    int WithDevice(int number, const std::function<int(SimDevice&)>& fn);
    // The same for the device holding the state blocks (the rack's communication device).
    int WithState(int number, const std::function<int(StateFirmware&)>& fn);

    static constexpr size_t kLogLimit = 200000;
    static constexpr unsigned kHangLimitMs = 10000;

private:
    using Clock = std::chrono::steady_clock;

    struct Slot
    {
        std::shared_ptr<SimDevice> device;
        libusb_device* node = nullptr; // current node while connected
        int partner = -1;
    };
    struct Callback
    {
        int handle;
        libusb_context* context;
        int events;
        int vendorId;
        int productId;
        int deviceClass;
        libusb_hotplug_callback_fn fn;
        void* userData;
    };
    struct Fault
    {
        int device;
        devsim_fault fault;
    };
    struct Scheduled
    {
        Clock::time_point due;
        int number;
        bool reenumerate; // else: attach
    };

    explicit Bus(std::unique_ptr<SharedLink> joined);
    libusb_context* Resolve(libusb_context* context) { return context ? context : &defaultContext; }
    bool Alive(libusb_context* context) const;
    void Attach(int number);
    void Detach(int number);
    void Enqueue(libusb_device* node, libusb_hotplug_event event);
    void RunDue();
    bool TakeFault(int number, uint8_t request, devsim_fault& out);
    static bool Matches(const Callback& c, const libusb_device* node, libusb_hotplug_event event);

    std::mutex mutex;
    std::condition_variable changed;
    libusb_context defaultContext;
    std::vector<libusb_context*> contexts; // created by Init with an out-argument
    std::vector<std::unique_ptr<libusb_device>> nodes;
    std::map<int, Slot> slots;
    int nextNumber = 1;
    int sequence = 0;
    uint8_t nextAddress = 1;
    std::vector<Callback> callbacks;
    int nextCallback = 1;
    std::deque<devsim_request> log;
    uint64_t logFirst = 0; // sequence number of log.front()
    std::vector<Fault> faults;
    std::vector<Scheduled> schedule;
    Clock::time_point start;
    // Arrivals and removals kept for subscribed joining processes, while there are any.
    std::deque<std::pair<libusb_device*, libusb_hotplug_event>> journal;
    std::uint64_t journalFirst = 0;
    int subscribers = 0;
    std::unique_ptr<SharedLink> link;
};

} // namespace Corvane::DevSim
