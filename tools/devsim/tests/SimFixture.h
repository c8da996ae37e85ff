#pragma once

#include "tools/devsim/devsim_control.h"

#include <gtest/gtest.h>
#include <libusb-1.0/libusb.h>

#include <string>
#include <vector>

// A fresh bus for each test: nothing plugged, no fault, an empty request log and a libusb
// context of the test's own.
class SimFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(devsim_configure(""), 0);
        devsim_clear_faults(0);
        devsim_clear_requests();
        ASSERT_EQ(libusb_init(&ctx), 0);
    }

    void TearDown() override
    {
        for (auto* h : handles)
            libusb_close(h);
        libusb_exit(ctx);
        devsim_clear_faults(0);
        devsim_configure("");
    }

    // The node of a simulated device: without a port option a device sits on the port
    // numbered after it.
    libusb_device* Node(int number)
    {
        libusb_device** list = nullptr;
        const ssize_t n = libusb_get_device_list(ctx, &list);
        libusb_device* found = nullptr;
        for (ssize_t i = 0; i < n; ++i)
        {
            uint8_t ports[7] = {};
            if (libusb_get_port_numbers(list[i], ports, 7) == 1 && ports[0] == 1 + (number - 1) % 255)
                found = list[i];
        }
        libusb_free_device_list(list, 1);
        return found;
    }

    libusb_device_handle* Open(int number)
    {
        libusb_device* node = Node(number);
        libusb_device_handle* h = nullptr;
        if (node == nullptr || libusb_open(node, &h) != 0)
            return nullptr;
        handles.push_back(h);
        return h;
    }

    static std::vector<devsim_request> Requests()
    {
        std::vector<devsim_request> out(devsim_request_count());
        out.resize(devsim_read_requests(0, out.data(), out.size()));
        return out;
    }

    static std::string StringOf(libusb_device_handle* h, uint8_t index)
    {
        unsigned char text[256] = {};
        const int n = libusb_get_string_descriptor_ascii(h, index, text, sizeof text);
        return n < 0 ? std::string() : std::string(reinterpret_cast<char*>(text), n);
    }

    libusb_context* ctx = nullptr;
    std::vector<libusb_device_handle*> handles;
};
