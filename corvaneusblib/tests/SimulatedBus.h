#pragma once
// The simulated interfaces as the product sees them: the test links the simulator, which is
// also the library the product's binding loads from beside the test program.

#include "corvaneusblib/src/MacHotplugHandler.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"
#include "tools/devsim/devsim_control.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Corvane::USB::Testing
{

class SimulatedBus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(devsim_configure(""), 0);
        devsim_clear_faults(0);
        devsim_clear_requests();
        MacHotplugHandler::SetEventWait(std::chrono::milliseconds(10));
        LibusbWrapper::CreateLibusb(0);
        ASSERT_EQ(LibusbWrapper::GetLibusb()->GetType(), ILibusb::LoadedLibrary);
    }

    void TearDown() override
    {
        devsim_clear_faults(0);
        devsim_configure("");
        MacHotplugHandler::SetEventWait(MacHotplugHandler::DefaultEventWait);
    }

    static std::vector<devsim_request> Requests()
    {
        std::vector<devsim_request> out(devsim_request_count());
        out.resize(devsim_read_requests(0, out.data(), out.size()));
        return out;
    }

    // Polls condition until it holds or the time is up.
    static bool WaitFor(const std::function<bool()>& condition,
                        std::chrono::milliseconds limit = std::chrono::milliseconds(5000))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition())
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};

} // namespace Corvane::USB::Testing
