#pragma once

// The objects behind libusb's opaque types in the simulator. Nodes (devices as enumerated)
// are never freed while the library is loaded, so a pointer stays unique and valid even
// after the host drops its last reference; a re-enumerated device gets a new node.

#include "tools/devsim/SimDevice.h"

#include <libusb-1.0/libusb.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

struct libusb_context
{
    int references = 0;
    std::deque<std::pair<libusb_device*, libusb_hotplug_event>> pending;
};

struct libusb_device
{
    int number = 0;       // the simulated device this node enumerates
    std::uint32_t id = 0; // the node's number on the serving bus (1 for its first node)
    std::shared_ptr<Corvane::DevSim::SimDevice> device;
    libusb_device_descriptor descriptor{}; // as read at enumeration
    std::vector<uint8_t> configuration;
    bool attached = false;
    uint8_t bus = 1;
    uint8_t address = 0;
    std::vector<uint8_t> ports;
    int references = 0;
};

struct libusb_device_handle
{
    libusb_device* node = nullptr;
    std::vector<int> claimed;
};
