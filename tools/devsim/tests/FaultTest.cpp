#include "tools/devsim/tests/SimFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
class Faults : public SimFixture
{
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        comm = devsim_plug("rack") + 1;
        h = Open(comm);
        ASSERT_NE(h, nullptr);
    }
    int GetState(uint8_t* data, uint16_t length, unsigned timeout = 1000)
    {
        return libusb_control_transfer(h, 0xC0, 0x80, 0, 0, data, length, timeout);
    }
    int comm = 0;
    libusb_device_handle* h = nullptr;
};

TEST_F(Faults, StallShortAndCorruptRepliesAffectOnlyTheMatchingTransfers)
{
    uint8_t data[136] = {};
    const devsim_fault stall{DEVSIM_FAULT_STALL, 0x80, 1, 0};
    ASSERT_EQ(devsim_inject_fault(comm, &stall), 0);
    uint8_t meters[236];
    EXPECT_EQ(libusb_control_transfer(h, 0xC0, 192, 0, 0, meters, 236, 1000), 236) << "another request";
    EXPECT_EQ(GetState(data, 136), LIBUSB_ERROR_PIPE);
    EXPECT_EQ(GetState(data, 136), 136) << "count 1";

    const devsim_fault shortReply{DEVSIM_FAULT_SHORT_REPLY, -1, 2, 3};
    ASSERT_EQ(devsim_inject_fault(0, &shortReply), 0);
    EXPECT_EQ(GetState(data, 136), 3);
    EXPECT_EQ(GetState(data, 136), 3);
    EXPECT_EQ(GetState(data, 136), 136);

    const devsim_fault corrupt{DEVSIM_FAULT_CORRUPT_REPLY, 0x80, -1, 0};
    ASSERT_EQ(devsim_inject_fault(comm, &corrupt), 0);
    ASSERT_EQ(GetState(data, 136), 136);
    EXPECT_EQ(data[0], 0xFE) << "firmware major version 1, inverted";
    ASSERT_EQ(GetState(data, 136), 136);
    EXPECT_EQ(data[0], 0xFE) << "until cleared";
    devsim_clear_faults(comm);
    ASSERT_EQ(GetState(data, 136), 136);
    EXPECT_EQ(data[0], 1);

    const devsim_fault bad{99, -1, 1, 0};
    EXPECT_EQ(devsim_inject_fault(comm, &bad), -1);
    EXPECT_EQ(devsim_inject_fault(9999, &stall), -1);
}

TEST_F(Faults, TimeOutFaultWaitsTheCallersTimeOut)
{
    const devsim_fault hang{DEVSIM_FAULT_TIMEOUT, -1, 1, 0};
    ASSERT_EQ(devsim_inject_fault(comm, &hang), 0);
    uint8_t data[136];
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(GetState(data, 136, 30), LIBUSB_ERROR_TIMEOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(29));
    const auto log = Requests();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().result, LIBUSB_ERROR_TIMEOUT);
}

TEST_F(Faults, UnplugFaultFailsTheTransferAndRemovesTheDevice)
{
    const devsim_fault unplug{DEVSIM_FAULT_UNPLUG, 0x80, 1, 0};
    ASSERT_EQ(devsim_inject_fault(comm, &unplug), 0);
    uint8_t data[136];
    EXPECT_EQ(GetState(data, 136), LIBUSB_ERROR_NO_DEVICE);
    EXPECT_EQ(devsim_find(44833, nullptr), -1);
    EXPECT_EQ(GetState(data, 136), LIBUSB_ERROR_NO_DEVICE);
    ASSERT_EQ(devsim_replug(comm), 0);
    EXPECT_EQ(devsim_find(44833, nullptr), comm);
}

TEST_F(Faults, UnplugFromAnotherThreadEndsATransferInProgress)
{
    const devsim_fault hang{DEVSIM_FAULT_TIMEOUT, 0x80, 1, 0};
    ASSERT_EQ(devsim_inject_fault(comm, &hang), 0);
    std::atomic<int> result{1};
    std::thread host(
        [&]
        {
            uint8_t data[136];
            result = GetState(data, 136, 0); // no time-out: only the unplug ends it
        });
    while (devsim_request_count() == 0)
        std::this_thread::yield();
    ASSERT_EQ(devsim_unplug(comm), 0);
    host.join();
    EXPECT_EQ(result.load(), LIBUSB_ERROR_NO_DEVICE);
}

TEST_F(Faults, TransfersHotplugAndControlCallsMayRunConcurrently)
{
    std::atomic<bool> stop{false};
    std::thread events(
        [&]
        {
            timeval tv{0, 100};
            while (!stop)
                libusb_handle_events_timeout(ctx, &tv);
        });
    std::vector<std::thread> hosts;
    for (int t = 0; t < 3; ++t)
        hosts.emplace_back(
            [&]
            {
                uint8_t data[236];
                for (int i = 0; i < 300; ++i)
                {
                    const int r = libusb_control_transfer(h, 0xC0, 0x88, 0, 0, data, 194, 100);
                    EXPECT_TRUE(r >= 2 || r == LIBUSB_ERROR_NO_DEVICE) << r;
                }
            });
    for (int i = 0; i < 100; ++i)
    {
        devsim_set_state_word(comm, 1, 36, static_cast<uint16_t>(i % 64), static_cast<uint16_t>(i));
        const int other = devsim_plug("ra2");
        devsim_unplug(other);
    }
    for (auto& t : hosts)
        t.join();
    stop = true;
    events.join();
}
} // namespace
