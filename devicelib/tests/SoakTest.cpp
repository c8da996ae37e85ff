// Many arrivals and removals while devices poll and other threads call them: nothing may
// crash or leak, and the manager must end with the devices that are really there.

#include "devicelib/tests/DeviceModelFixture.h"

#include <atomic>
#include <deque>
#include <set>
#include <thread>

using namespace Corvane::SonicLoomLib;
using Corvane::SonicLoomLib::Testing::DeviceModel;

namespace
{

TEST_F(DeviceModel, PlugAndUnplugTwoHundredTimesWhilePolling)
{
    Start();
    // Every announced device starts polling its sample rate, from the announcing thread.
    announcements.onEntry = [this](const Testing::Announcements::Entry& e)
    {
        if (!e.connected)
            return;
        if (auto device = manager->GetDeviceById(e.id).lock())
        {
            device->AddSampleRateNotification(device->GetEntityId(),
                                              Corvane::USB::AudioInterface::EveryCycle);
            device->StartPolling();
        }
    };
    std::atomic<bool> stop{false};
    std::thread caller(
        [&]
        {
            while (!stop)
            {
                for (const auto& [id, device] : manager->GetDeviceList())
                {
                    if (!device)
                        continue;
                    uint16_t word = 0;
                    device->GetParamByIndex(1, 0, &word, 0);
                    device->GetSampleRate();
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });

    const char* models[] = {"ra2", "sl4", "pb1", "q6", "rack", "slex"};
    std::deque<int> connected;
    std::set<std::string> expected;
    std::map<int, std::string> serialOf;
    for (int i = 0; i < 200; ++i)
    {
        const std::string serial = "SOAK-" + std::to_string(i);
        const std::string entry = std::string(models[i % 6]) + " serial=" + serial;
        const int number = devsim_plug(entry.c_str());
        ASSERT_GT(number, 0);
        connected.push_back(number);
        serialOf[number] = serial;
        expected.insert(serial);
        if (connected.size() > 3)
        {
            const int gone = connected.front();
            connected.pop_front();
            const int partner = devsim_partner(gone);
            if (partner > 0)
                devsim_unplug(partner);
            devsim_unplug(gone);
            expected.erase(serialOf[gone]);
        }
        if (i % 20 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    auto serials = [&]
    {
        std::set<std::string> out;
        for (const auto& id : manager->GetConnectedDevices())
            out.insert(id.serial);
        return out;
    };
    EXPECT_TRUE(WaitFor([&] { return serials() == expected; }, std::chrono::milliseconds(15000)));
    stop = true;
    caller.join();
    for (const auto& [id, device] : manager->GetDeviceList())
        EXPECT_TRUE(expected.count(id.serial) == 1) << id.serial;
}

} // namespace
