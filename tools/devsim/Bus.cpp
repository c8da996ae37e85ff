#include "tools/devsim/Bus.h"

#include "tools/devsim/ConfigParser.h"
#include "tools/devsim/ConfigReader.h"
#include "tools/devsim/ControlSocket.h"
#include "tools/devsim/ModelCatalog.h"
#include "tools/devsim/SharedLink.h"
#include "tools/devsim/SharedServer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Corvane::DevSim
{

Bus& Bus::Instance()
{
    // Never destroyed: the host's threads may still call in while the process exits.
    static Bus* bus = []
    {
        // With DEVSIM_SHARE the processes of one run share one set of interfaces: the first
        // serves it at that path, the later ones join. The decision is taken under a lock file,
        // so that two processes starting together never both serve.
        const char* share = std::getenv("DEVSIM_SHARE");
        const std::string sharePath = share != nullptr ? share : "";
        int lockFd = -1;
        std::unique_ptr<SharedLink> joined;
        if (!sharePath.empty())
        {
            lockFd = ::open((sharePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (lockFd >= 0)
                ::flock(lockFd, LOCK_EX);
            joined = SharedLink::Join(sharePath);
        }
        const bool follower = joined != nullptr;
        auto* made = new Bus(std::move(joined));
        std::string error;
        if (!sharePath.empty() && !follower && !SharedServer::Start(sharePath, *made, error))
            std::fprintf(stderr, "devsim: cannot share the interfaces: %s\n", error.c_str());
        if (lockFd >= 0)
            ::close(lockFd);
        // The serving process owns the control socket; a joining one would take it over.
        if (const char* path = std::getenv("DEVSIM_SOCKET"); !follower && path != nullptr && *path != '\0')
        {
            if (!ControlSocket::Start(path, error))
                std::fprintf(stderr, "devsim: no control socket: %s\n", error.c_str());
        }
        return made;
    }();
    return *bus;
}

Bus::Bus(std::unique_ptr<SharedLink> joined) : start(Clock::now()), link(std::move(joined))
{
    if (link)
    {
        if (!link->Follow(*this))
            std::fprintf(stderr, "devsim: the serving process did not list its interfaces\n");
        return;
    }
    std::string text;
    if (const char* path = std::getenv("DEVSIM_CONFIG"); path != nullptr && *path != '\0')
    {
        std::ifstream in(path);
        if (!in)
            std::fprintf(stderr, "devsim: cannot read configuration file %s\n", path);
        std::ostringstream content;
        content << in.rdbuf();
        text = content.str() + "\n";
    }
    if (const char* devices = std::getenv("DEVSIM_DEVICES"); devices != nullptr)
        text += devices;
    std::string error;
    int first = 0;
    if (Configure(text, false, error, &first) < 0)
        std::fprintf(stderr, "devsim: configuration not used: %s\n", error.c_str());
}

bool Bus::Alive(libusb_context* context) const
{
    if (context == &defaultContext)
        return defaultContext.references > 0;
    return std::find(contexts.begin(), contexts.end(), context) != contexts.end();
}

int Bus::Init(libusb_context** context)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (context == nullptr)
    {
        ++defaultContext.references;
        return LIBUSB_SUCCESS;
    }
    auto* created = new libusb_context();
    created->references = 1;
    contexts.push_back(created);
    *context = created;
    return LIBUSB_SUCCESS;
}

void Bus::Exit(libusb_context* context)
{
    std::lock_guard<std::mutex> lock(mutex);
    libusb_context* c = Resolve(context);
    if (!Alive(c) || --c->references > 0)
        return;
    // The last reference goes: its callbacks and undelivered events go with it.
    callbacks.erase(std::remove_if(callbacks.begin(), callbacks.end(),
                                   [c](const Callback& cb) { return cb.context == c; }),
                    callbacks.end());
    c->pending.clear();
    if (c != &defaultContext)
    {
        contexts.erase(std::find(contexts.begin(), contexts.end(), c));
        delete c;
    }
}

ssize_t Bus::GetDeviceList(libusb_context*, libusb_device*** list)
{
    if (list == nullptr)
        return LIBUSB_ERROR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(mutex);
    RunDue();
    std::vector<libusb_device*> attached;
    for (auto& [number, slot] : slots)
        if (slot.node != nullptr)
            attached.push_back(slot.node);
    auto** out = new libusb_device*[attached.size() + 1];
    for (size_t i = 0; i < attached.size(); ++i)
    {
        ++attached[i]->references;
        out[i] = attached[i];
    }
    out[attached.size()] = nullptr;
    *list = out;
    return static_cast<ssize_t>(attached.size());
}

void Bus::FreeDeviceList(libusb_device** list, int unref)
{
    if (list == nullptr)
        return;
    if (unref != 0)
        for (libusb_device** p = list; *p != nullptr; ++p)
            Unref(*p);
    delete[] list;
}

libusb_device* Bus::Ref(libusb_device* node)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (node != nullptr)
        ++node->references;
    return node;
}

void Bus::Unref(libusb_device* node)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (node != nullptr && node->references > 0)
        --node->references;
}

int Bus::GetDeviceDescriptor(libusb_device* node, libusb_device_descriptor* out)
{
    if (node == nullptr || out == nullptr)
        return LIBUSB_ERROR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(mutex);
    *out = node->descriptor;
    return LIBUSB_SUCCESS;
}

int Bus::GetConfigDescriptor(libusb_device* node, uint8_t index, libusb_config_descriptor** out)
{
    if (node == nullptr || out == nullptr)
        return LIBUSB_ERROR_INVALID_PARAM;
    std::vector<uint8_t> bytes;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (index >= node->descriptor.bNumConfigurations)
            return LIBUSB_ERROR_NOT_FOUND;
        bytes = node->configuration;
    }
    int error = 0;
    *out = ConfigParser::Parse(bytes.data(), bytes.size(), &error);
    return *out != nullptr ? LIBUSB_SUCCESS : error;
}

int Bus::GetPortNumbers(libusb_device* node, uint8_t* ports, int length)
{
    if (node == nullptr || ports == nullptr || length <= 0)
        return LIBUSB_ERROR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(mutex);
    if (static_cast<size_t>(length) < node->ports.size())
        return LIBUSB_ERROR_OVERFLOW;
    std::copy(node->ports.begin(), node->ports.end(), ports);
    return static_cast<int>(node->ports.size());
}

uint8_t Bus::GetBusNumber(libusb_device* node)
{
    std::lock_guard<std::mutex> lock(mutex);
    return node != nullptr ? node->bus : 0;
}

uint8_t Bus::GetAddress(libusb_device* node)
{
    std::lock_guard<std::mutex> lock(mutex);
    return node != nullptr ? node->address : 0;
}

int Bus::Open(libusb_device* node, libusb_device_handle** handle)
{
    if (node == nullptr || handle == nullptr)
        return LIBUSB_ERROR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(mutex);
    if (!node->attached)
        return LIBUSB_ERROR_NO_DEVICE;
    auto* h = new libusb_device_handle();
    h->node = node;
    ++node->references;
    *handle = h;
    return LIBUSB_SUCCESS;
}

void Bus::Close(libusb_device_handle* handle)
{
    if (handle == nullptr)
        return;
    std::lock_guard<std::mutex> lock(mutex);
    if (handle->node->references > 0)
        --handle->node->references;
    delete handle;
}

int Bus::ClaimInterface(libusb_device_handle* handle, int number, bool claim)
{
    if (handle == nullptr)
        return LIBUSB_ERROR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(mutex);
    if (!handle->node->attached)
        return LIBUSB_ERROR_NO_DEVICE;
    const auto& config = handle->node->configuration;
    if (number < 0 || config.size() < 9 || number >= config[4])
        return LIBUSB_ERROR_NOT_FOUND;
    auto& claimed = handle->claimed;
    const auto it = std::find(claimed.begin(), claimed.end(), number);
    if (claim)
    {
        if (it == claimed.end())
            claimed.push_back(number);
        return LIBUSB_SUCCESS;
    }
    if (it == claimed.end())
        return LIBUSB_ERROR_NOT_FOUND;
    claimed.erase(it);
    return LIBUSB_SUCCESS;
}

int Bus::SetConfiguration(libusb_device_handle* handle, int value)
{
    if (handle == nullptr)
        return LIBUSB_ERROR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(mutex);
    if (!handle->node->attached)
        return LIBUSB_ERROR_NO_DEVICE;
    return value >= -1 && value <= 1 ? LIBUSB_SUCCESS : LIBUSB_ERROR_NOT_FOUND;
}

int Bus::GetConfiguration(libusb_device_handle* handle, int* value)
{
    if (handle == nullptr || value == nullptr)
        return LIBUSB_ERROR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(mutex);
    if (!handle->node->attached)
        return LIBUSB_ERROR_NO_DEVICE;
    *value = 1;
    return LIBUSB_SUCCESS;
}

int Bus::BulkTransfer(libusb_device_handle* handle)
{
    if (handle == nullptr)
        return LIBUSB_ERROR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(mutex);
    // No simulated model has a bulk endpoint.
    return handle->node->attached ? LIBUSB_ERROR_IO : LIBUSB_ERROR_NO_DEVICE;
}

bool Bus::TakeFault(int number, uint8_t request, devsim_fault& out)
{
    for (auto it = faults.begin(); it != faults.end(); ++it)
    {
        if ((it->device != 0 && it->device != number) ||
            (it->fault.request >= 0 && it->fault.request != request))
            continue;
        out = it->fault;
        if (it->fault.count > 0 && --it->fault.count == 0)
            faults.erase(it);
        return true;
    }
    return false;
}

int Bus::ControlTransfer(libusb_device_handle* handle, uint8_t requestType, uint8_t request, uint16_t value,
                         uint16_t index, uint8_t* data, uint16_t length, unsigned int timeout)
{
    if (handle == nullptr || (length > 0 && data == nullptr))
        return LIBUSB_ERROR_INVALID_PARAM;
    std::unique_lock<std::mutex> lock(mutex);
    RunDue();
    libusb_device* node = handle->node;
    const ControlSetup setup{requestType, request, value, index, length};

    devsim_request entry{};
    entry.device = node->number;
    entry.request_type = requestType;
    entry.request = request;
    entry.value = value;
    entry.index = index;
    entry.length = length;
    entry.timeout = timeout;
    entry.time_us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    if (!setup.IsIn())
    {
        entry.data_length = static_cast<uint16_t>(std::min<size_t>(length, sizeof entry.data));
        if (entry.data_length > 0)
            std::memcpy(entry.data, data, entry.data_length);
    }
    const uint64_t sequenceNumber = logFirst + log.size();
    log.push_back(entry);
    if (log.size() > kLogLimit)
        log.pop_front(), ++logFirst;

    auto finish = [&](int result)
    {
        if (sequenceNumber >= logFirst)
        {
            auto& e = log[sequenceNumber - logFirst];
            e.result = result;
            if (setup.IsIn() && result > 0)
            {
                e.data_length = static_cast<uint16_t>(std::min<size_t>(result, sizeof e.data));
                std::memcpy(e.data, data, e.data_length);
            }
        }
        return result;
    };

    if (!node->attached)
        return finish(LIBUSB_ERROR_NO_DEVICE);
    if (link)
    {
        // The serving process keeps the log, the faults and the devices themselves.
        const std::uint32_t id = node->id;
        lock.unlock();
        const int result = link->Control(id, setup, data, timeout);
        lock.lock();
        return finish(result);
    }
    devsim_fault fault{};
    const bool faulted = TakeFault(node->number, request, fault);
    if (faulted && fault.kind == DEVSIM_FAULT_STALL)
        return finish(LIBUSB_ERROR_PIPE);
    if (faulted && fault.kind == DEVSIM_FAULT_TIMEOUT)
    {
        // A time-out of 0 waits for ever in libusb; here it waits the hang limit.
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeout != 0 ? timeout : kHangLimitMs);
        changed.wait_until(lock, deadline, [node] { return !node->attached; });
        return finish(node->attached ? LIBUSB_ERROR_TIMEOUT : LIBUSB_ERROR_NO_DEVICE);
    }
    if (faulted && fault.kind == DEVSIM_FAULT_UNPLUG)
    {
        Detach(node->number);
        return finish(LIBUSB_ERROR_NO_DEVICE);
    }
    const std::shared_ptr<SimDevice> device = node->device;
    int result = device->HandleControl(setup, data);
    if (faulted && setup.IsIn() && result > 0)
    {
        if (fault.kind == DEVSIM_FAULT_SHORT_REPLY)
            result = std::min(result, std::max(fault.length, 0));
        else if (fault.kind == DEVSIM_FAULT_CORRUPT_REPLY)
            for (int i = 0; i < result; ++i)
                data[i] = static_cast<uint8_t>(~data[i]);
    }
    if (device->TakeSwitchRequest())
        schedule.push_back(
            {Clock::now() + std::chrono::milliseconds(device->Profile().detachMs), node->number, true});
    return finish(result);
}

bool Bus::Matches(const Callback& c, const libusb_device* node, libusb_hotplug_event event)
{
    return (c.events & event) != 0 &&
           (c.vendorId == LIBUSB_HOTPLUG_MATCH_ANY || c.vendorId == node->descriptor.idVendor) &&
           (c.productId == LIBUSB_HOTPLUG_MATCH_ANY || c.productId == node->descriptor.idProduct) &&
           (c.deviceClass == LIBUSB_HOTPLUG_MATCH_ANY || c.deviceClass == node->descriptor.bDeviceClass);
}

void Bus::Enqueue(libusb_device* node, libusb_hotplug_event event)
{
    std::vector<libusb_context*> targets;
    for (const auto& c : callbacks)
        if (Alive(c.context) && Matches(c, node, event) &&
            std::find(targets.begin(), targets.end(), c.context) == targets.end())
            targets.push_back(c.context);
    for (libusb_context* c : targets)
        c->pending.emplace_back(node, event);
    if (subscribers > 0)
    {
        journal.emplace_back(node, event);
        constexpr size_t kJournalLimit = 4096;
        if (journal.size() > kJournalLimit)
            journal.pop_front(), ++journalFirst;
    }
    changed.notify_all();
}

void Bus::Attach(int number)
{
    Slot& slot = slots.at(number);
    auto node = std::make_unique<libusb_device>();
    node->number = number;
    node->device = slot.device;
    node->descriptor = slot.device->DeviceDescriptor();
    node->configuration = slot.device->Configuration();
    node->attached = true;
    node->bus = slot.device->Profile().bus;
    node->ports = slot.device->Profile().ports;
    if (node->ports.empty())
        node->ports.push_back(static_cast<uint8_t>(1 + (number - 1) % 255));
    node->address = nextAddress;
    nextAddress = static_cast<uint8_t>(nextAddress % 127 + 1);
    slot.node = node.get();
    nodes.push_back(std::move(node));
    slot.node->id = static_cast<std::uint32_t>(nodes.size());
    Enqueue(slot.node, LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED);
}

void Bus::Detach(int number)
{
    Slot& slot = slots.at(number);
    if (slot.node == nullptr)
        return;
    slot.node->attached = false;
    libusb_device* node = slot.node;
    slot.node = nullptr;
    Enqueue(node, LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT);
}

void Bus::RunDue()
{
    const auto now = Clock::now();
    std::vector<Scheduled> due;
    for (auto it = schedule.begin(); it != schedule.end();)
    {
        if (it->due <= now)
            due.push_back(*it), it = schedule.erase(it);
        else
            ++it;
    }
    std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) { return a.due < b.due; });
    for (const auto& s : due)
    {
        Slot& slot = slots.at(s.number);
        if (s.reenumerate)
        {
            if (slot.node == nullptr)
                continue; // unplugged meanwhile: it comes back in the mode it left in
            Detach(s.number);
            slot.device->SwitchMode();
            Attach(s.number);
        }
        else if (slot.node == nullptr)
            Attach(s.number);
    }
}

int Bus::RegisterHotplug(libusb_context* context, int events, int flags, int vendorId, int productId,
                         int deviceClass, libusb_hotplug_callback_fn callback, void* userData, int* handle)
{
    constexpr int kAll = LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT;
    if (callback == nullptr || (events & ~kAll) != 0 || events == 0)
        return LIBUSB_ERROR_INVALID_PARAM;
    std::vector<libusb_device*> present;
    Callback c{};
    {
        std::lock_guard<std::mutex> lock(mutex);
        libusb_context* ctx = Resolve(context);
        if (!Alive(ctx))
            return LIBUSB_ERROR_INVALID_PARAM;
        c = Callback{nextCallback++, ctx, events, vendorId, productId, deviceClass, callback, userData};
        callbacks.push_back(c);
        if ((flags & LIBUSB_HOTPLUG_ENUMERATE) != 0)
            for (auto& [number, slot] : slots)
                if (slot.node != nullptr && Matches(c, slot.node, LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED))
                    present.push_back(slot.node);
    }
    if (handle != nullptr)
        *handle = c.handle;
    for (libusb_device* node : present)
        if (callback(c.context, node, LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED, userData) != 0)
        {
            DeregisterHotplug(c.context, c.handle);
            break;
        }
    return LIBUSB_SUCCESS;
}

void Bus::DeregisterHotplug(libusb_context* context, int handle)
{
    std::lock_guard<std::mutex> lock(mutex);
    libusb_context* ctx = Resolve(context);
    callbacks.erase(std::remove_if(callbacks.begin(), callbacks.end(),
                                   [&](const Callback& c) { return c.context == ctx && c.handle == handle; }),
                    callbacks.end());
}

int Bus::HandleEvents(libusb_context* context, const struct timeval* timeout)
{
    std::unique_lock<std::mutex> lock(mutex);
    libusb_context* ctx = Resolve(context);
    if (!Alive(ctx))
        return LIBUSB_ERROR_INVALID_PARAM;
    RunDue();
    auto wait = std::chrono::microseconds(0);
    if (timeout != nullptr)
        wait = std::chrono::seconds(timeout->tv_sec) + std::chrono::microseconds(timeout->tv_usec);
    const auto deadline = Clock::now() + wait;
    while (ctx->pending.empty() && Clock::now() < deadline)
    {
        auto wake = deadline;
        for (const auto& s : schedule)
            wake = std::min(wake, s.due);
        changed.wait_until(lock, wake);
        RunDue();
        if (!Alive(ctx))
            return LIBUSB_SUCCESS;
    }
    const auto events = std::move(ctx->pending);
    ctx->pending.clear();
    for (const auto& [node, event] : events)
    {
        // Callbacks run without the lock; each is looked up again, it may have gone meanwhile.
        std::vector<Callback> targets;
        for (const auto& c : callbacks)
            if (c.context == ctx && Matches(c, node, event))
                targets.push_back(c);
        for (const auto& c : targets)
        {
            const bool registered = std::any_of(callbacks.begin(), callbacks.end(),
                                                [&](const Callback& r) { return r.handle == c.handle; });
            if (!registered)
                continue;
            lock.unlock();
            const int keep = c.fn(ctx, node, event, c.userData);
            if (keep != 0)
                DeregisterHotplug(ctx, c.handle);
            lock.lock();
        }
    }
    return LIBUSB_SUCCESS;
}

int Bus::Configure(const std::string& text, bool unplugFirst, std::string& error, int* first)
{
    std::vector<DeviceProfile> profiles;
    if (!ConfigReader::Read(text, profiles, error))
        return -1;
    std::lock_guard<std::mutex> lock(mutex);
    RunDue();
    if (unplugFirst)
    {
        for (auto& [number, slot] : slots)
            Detach(number);
        schedule.clear();
        sequence = 0;
    }
    int count = 0;
    *first = -1;
    for (const auto& profile : profiles)
    {
        const auto devices = ModelCatalog::Build(profile, ++sequence);
        std::vector<int> numbers;
        for (const auto& device : devices)
        {
            const int number = nextNumber++;
            slots[number].device = device;
            numbers.push_back(number);
            if (*first < 0)
                *first = number;
        }
        if (numbers.size() == 2)
        {
            slots[numbers[0]].partner = numbers[1];
            slots[numbers[1]].partner = numbers[0];
        }
        for (size_t i = 0; i < numbers.size(); ++i)
        {
            if (i > 0 && profile.commDelayMs > 0)
                schedule.push_back(
                    {Clock::now() + std::chrono::milliseconds(profile.commDelayMs), numbers[i], false});
            else
                Attach(numbers[i]);
        }
        count += static_cast<int>(numbers.size());
    }
    return count;
}

int Bus::Unplug(int number)
{
    std::lock_guard<std::mutex> lock(mutex);
    RunDue();
    const auto it = slots.find(number);
    if (it == slots.end())
        return -1;
    // A device about to arrive or to come back in its other mode stays away.
    const bool pending = std::any_of(schedule.begin(), schedule.end(),
                                     [number](const Scheduled& s) { return s.number == number; });
    schedule.erase(std::remove_if(schedule.begin(), schedule.end(),
                                  [number](const Scheduled& s)
                                  { return s.number == number && !s.reenumerate; }),
                   schedule.end());
    if (it->second.node == nullptr)
        return pending ? 0 : -1;
    Detach(number);
    return 0;
}

int Bus::Replug(int number)
{
    std::lock_guard<std::mutex> lock(mutex);
    RunDue();
    const auto it = slots.find(number);
    if (it == slots.end() || !it->second.device || it->second.node != nullptr)
        return -1;
    Attach(number);
    return 0;
}

int Bus::Find(uint16_t productId, const char* serial)
{
    std::lock_guard<std::mutex> lock(mutex);
    RunDue();
    for (const auto& [number, slot] : slots)
        if (slot.node != nullptr && slot.device && slot.node->descriptor.idProduct == productId &&
            (serial == nullptr || slot.device->Profile().serial == serial))
            return number;
    return -1;
}

int Bus::ConnectedCount()
{
    std::lock_guard<std::mutex> lock(mutex);
    RunDue();
    return static_cast<int>(
        std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s.second.node != nullptr; }));
}

int Bus::Partner(int number)
{
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = slots.find(number);
    return it == slots.end() ? -1 : it->second.partner;
}

std::string Bus::Describe()
{
    std::lock_guard<std::mutex> lock(mutex);
    RunDue();
    std::string out;
    for (const auto& [number, slot] : slots)
        if (slot.node != nullptr && slot.device)
            out += " " + std::to_string(number) + ":" + std::to_string(slot.node->descriptor.idProduct) +
                   ":" + slot.device->Profile().serial + (slot.device->InDfuMode() ? ":dfu" : "");
    return out;
}

size_t Bus::RequestCount()
{
    std::lock_guard<std::mutex> lock(mutex);
    return log.size();
}

size_t Bus::ReadRequests(size_t first, devsim_request* out, size_t max)
{
    std::lock_guard<std::mutex> lock(mutex);
    size_t n = 0;
    for (size_t i = first; i < log.size() && n < max; ++i)
        out[n++] = log[i];
    return n;
}

void Bus::ClearRequests()
{
    std::lock_guard<std::mutex> lock(mutex);
    logFirst += log.size();
    log.clear();
}

int Bus::InjectFault(int number, const devsim_fault& fault)
{
    if (fault.kind < DEVSIM_FAULT_STALL || fault.kind > DEVSIM_FAULT_DFU_STUCK_BUSY || fault.count == 0)
        return -1;
    if (fault.kind == DEVSIM_FAULT_DFU_STUCK_BUSY)
        return WithDevice(number,
                          [](SimDevice& d)
                          {
                              if (d.Dfu() == nullptr)
                                  return -1;
                              d.Dfu()->SetStuckBusy(true);
                              return 0;
                          });
    std::lock_guard<std::mutex> lock(mutex);
    if (number != 0 && slots.count(number) == 0)
        return -1;
    faults.push_back({number, fault});
    return 0;
}

void Bus::ClearFaults(int number)
{
    std::lock_guard<std::mutex> lock(mutex);
    faults.erase(std::remove_if(faults.begin(), faults.end(),
                                [number](const Fault& f) { return number == 0 || f.device == number; }),
                 faults.end());
    for (auto& [n, slot] : slots)
        if ((number == 0 || n == number) && slot.device && slot.device->Dfu() != nullptr)
            slot.device->Dfu()->SetStuckBusy(false);
    changed.notify_all();
}

int Bus::WithDevice(int number, const std::function<int(SimDevice&)>& fn)
{
    std::lock_guard<std::mutex> lock(mutex);
    RunDue();
    const auto it = slots.find(number);
    return it == slots.end() || !it->second.device ? -1 : fn(*it->second.device);
}

int Bus::WithState(int number, const std::function<int(StateFirmware&)>& fn)
{
    std::lock_guard<std::mutex> lock(mutex);
    RunDue();
    auto it = slots.find(number);
    if (it == slots.end() || !it->second.device)
        return -1;
    if (it->second.device->State() == nullptr && it->second.partner >= 0)
        it = slots.find(it->second.partner);
    if (it == slots.end() || !it->second.device || it->second.device->State() == nullptr)
        return -1;
    return fn(*it->second.device->State());
}

libusb_device* Bus::NodeById(std::uint32_t id)
{
    std::lock_guard<std::mutex> lock(mutex);
    return id >= 1 && id <= nodes.size() ? nodes[id - 1].get() : nullptr;
}

std::vector<libusb_device> Bus::Subscribe(std::uint64_t& position)
{
    std::lock_guard<std::mutex> lock(mutex);
    RunDue();
    ++subscribers;
    position = journalFirst + journal.size();
    std::vector<libusb_device> attached;
    for (const auto& [number, slot] : slots)
        if (slot.node != nullptr)
            attached.push_back(*slot.node);
    return attached;
}

void Bus::Unsubscribe()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (--subscribers == 0)
    {
        journalFirst += journal.size();
        journal.clear();
    }
}

std::vector<std::pair<libusb_device, libusb_hotplug_event>> Bus::EventsAfter(std::uint64_t& position,
                                                                             std::chrono::milliseconds wait)
{
    std::unique_lock<std::mutex> lock(mutex);
    const auto deadline = Clock::now() + wait;
    RunDue();
    while (position >= journalFirst + journal.size() && Clock::now() < deadline)
    {
        auto wake = deadline;
        for (const auto& s : schedule)
            wake = std::min(wake, s.due);
        changed.wait_until(lock, wake);
        RunDue();
    }
    // A subscriber that fell behind the journal's limit misses the oldest events.
    position = std::max(position, journalFirst);
    std::vector<std::pair<libusb_device, libusb_hotplug_event>> out;
    for (; position < journalFirst + journal.size(); ++position)
    {
        const auto& [node, event] = journal[position - journalFirst];
        out.emplace_back(*node, event);
    }
    return out;
}

void Bus::MirrorArrived(const libusb_device& record)
{
    std::lock_guard<std::mutex> lock(mutex);
    Slot& slot = slots[record.number];
    if (slot.node != nullptr && slot.node->id == record.id)
        return;
    if (slot.node != nullptr)
        Detach(record.number);
    auto node = std::make_unique<libusb_device>(record);
    node->device.reset();
    node->attached = true;
    node->references = 0;
    slot.node = node.get();
    nodes.push_back(std::move(node));
    Enqueue(slot.node, LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED);
}

void Bus::MirrorLeft(std::uint32_t id, int number)
{
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = slots.find(number);
    if (it != slots.end() && it->second.node != nullptr && it->second.node->id == id)
        Detach(number);
}

void Bus::MirrorLost()
{
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& [number, slot] : slots)
        Detach(number);
}

} // namespace Corvane::DevSim
