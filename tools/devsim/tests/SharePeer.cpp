// A second process on shared simulated interfaces, driven by the sharing tests: reads one command
// per line from its input and answers one line ("ok ..." or "error ..."). It reaches the
// interfaces through the libusb functions and the control functions, as a program would.

#include "tools/devsim/devsim_control.h"

#include <libusb-1.0/libusb.h>

#include <chrono>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
libusb_context* context = nullptr;
std::vector<std::string> events;

int OnHotplug(libusb_context*, libusb_device* device, libusb_hotplug_event event, void*)
{
    libusb_device_descriptor d{};
    libusb_get_device_descriptor(device, &d);
    events.push_back((event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED ? "arrived:" : "left:") +
                     std::to_string(d.idProduct));
    return 0;
}

// The first device of that product id, opened; null when there is none.
libusb_device_handle* Open(long productId)
{
    libusb_device** list = nullptr;
    const ssize_t n = libusb_get_device_list(context, &list);
    libusb_device_handle* handle = nullptr;
    for (ssize_t i = 0; i < n && handle == nullptr; ++i)
    {
        libusb_device_descriptor d{};
        if (libusb_get_device_descriptor(list[i], &d) == 0 && d.idProduct == productId)
            libusb_open(list[i], &handle);
    }
    libusb_free_device_list(list, 1);
    return handle;
}

std::string List()
{
    libusb_device** list = nullptr;
    const ssize_t n = libusb_get_device_list(context, &list);
    std::string out = "ok";
    for (ssize_t i = 0; i < n; ++i)
    {
        libusb_device_descriptor d{};
        libusb_get_device_descriptor(list[i], &d);
        libusb_device_handle* handle = nullptr;
        unsigned char serial[64] = {};
        if (libusb_open(list[i], &handle) == 0)
        {
            libusb_get_string_descriptor_ascii(handle, d.iSerialNumber, serial, sizeof serial);
            libusb_close(handle);
        }
        out += " " + std::to_string(d.idProduct) + ":" + reinterpret_cast<char*>(serial);
    }
    libusb_free_device_list(list, 1);
    return out;
}

// Sets (with a rate) or reads the sample rate of the device's first clock source.
std::string Rate(long productId, long rate, bool set)
{
    libusb_device_handle* handle = Open(productId);
    if (handle == nullptr)
        return "error no such device";
    unsigned char b[4] = {static_cast<unsigned char>(rate), static_cast<unsigned char>(rate >> 8),
                          static_cast<unsigned char>(rate >> 16), static_cast<unsigned char>(rate >> 24)};
    const int r = libusb_control_transfer(handle, set ? 0x21 : 0xA1, 1, 0x0100, 41 << 8, b, 4, 500);
    libusb_close(handle);
    if (set || r != 4)
        return "ok " + std::to_string(r);
    return "ok " + std::to_string(b[0] | b[1] << 8 | b[2] << 16 | static_cast<long>(b[3]) << 24);
}

std::string Events(size_t count, long ms)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (events.size() < count && std::chrono::steady_clock::now() < until)
    {
        timeval tv{0, 20000};
        libusb_handle_events_timeout(context, &tv);
    }
    std::string out = "ok";
    for (const auto& e : events)
        out += " " + e;
    return out;
}
} // namespace

int main()
{
    if (libusb_init(&context) != 0)
        return 1;
    for (std::string line; std::getline(std::cin, line);)
    {
        std::istringstream in(line);
        std::string command;
        long a = 0, b = 0;
        in >> command;
        std::string answer = "error unknown command";
        if (command == "quit")
            break;
        if (command == "list")
            answer = List();
        else if (command == "plug")
        {
            std::string rest;
            std::getline(in, rest);
            answer = "ok " + std::to_string(devsim_plug(rest.c_str()));
        }
        else if (command == "rate" && in >> a >> b)
            answer = Rate(a, b, true);
        else if (command == "getrate" && in >> a)
            answer = Rate(a, 0, false);
        else if (command == "watch")
        {
            libusb_hotplug_callback_handle h = 0;
            answer =
                "ok " + std::to_string(libusb_hotplug_register_callback(
                            context, LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT,
                            0, LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY,
                            OnHotplug, nullptr, &h));
        }
        else if (command == "events" && in >> a >> b)
            answer = Events(static_cast<size_t>(a), b);
        else if (command == "unplug" && in >> a)
            answer = "ok " + std::to_string(devsim_unplug(static_cast<int>(a)));
        else if (command == "replug" && in >> a)
            answer = "ok " + std::to_string(devsim_replug(static_cast<int>(a)));
        else if (command == "count")
            answer = "ok " + std::to_string(devsim_device_count());
        else if (command == "find" && in >> a)
            answer = "ok " + std::to_string(devsim_find(static_cast<uint16_t>(a), nullptr));
        std::cout << answer << std::endl;
    }
    libusb_exit(context);
    return 0;
}
