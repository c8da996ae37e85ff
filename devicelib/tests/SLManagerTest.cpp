// SLManager over the simulated bus: announcements, the rack's late readiness, look-ups.

#include "devicelib/RA2Device.h"
#include "devicelib/SL4Device.h"
#include "devicelib/SLSSDevice.h"
#include "devicelib/tests/DeviceModelFixture.h"
#include "testsupport/LogCapture.h"

#include <atomic>

using namespace Corvane::SonicLoomLib;
using Corvane::SonicLoomLib::Testing::DeviceModel;

namespace
{

TEST_F(DeviceModel, PluggingAndUnpluggingAnnouncesTheDevice)
{
    Start();
    const int number = devsim_plug("ra2 serial=RA-1");
    // A product of the maker that no model stands for.
    devsim_plug("ra2 pid=44803 serial=XX-1");
    auto device = Announced("RA-1", 1);
    ASSERT_TRUE(device);
    EXPECT_NE(dynamic_cast<RA2Device*>(device.get()), nullptr);
    auto entries = announcements.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].connected);
    EXPECT_EQ(entries[0].id.pid, 44802);
    EXPECT_EQ(manager->GetConnectedDevices().size(), 1u);
    EXPECT_EQ(manager->GetDeviceById(entries[0].id).lock(), device);
    EXPECT_EQ(device->GetUid().serial, "RA-1");
    device.reset();

    ASSERT_EQ(devsim_unplug(number), 0);
    ASSERT_TRUE(WaitFor([&] { return announcements.Count() == 2; }));
    entries = announcements.Entries();
    EXPECT_FALSE(entries[1].connected);
    EXPECT_EQ(entries[1].id.serial, "RA-1");
    EXPECT_TRUE(manager->GetConnectedDevices().empty());
    EXPECT_FALSE(manager->GetDevice("RA-1").lock());
    EXPECT_TRUE(manager->GetDeviceList().empty());
}

TEST_F(DeviceModel, DevicesConnectedAtStartAreListedWithoutAnnouncement)
{
    ASSERT_EQ(devsim_configure("sl4 serial=B; ra2 serial=A; slex serial=C"), 3);
    Start();
    const auto list = manager->GetDeviceList();
    ASSERT_EQ(list.size(), 3u);
    for (auto it = std::next(list.begin()); it != list.end(); ++it)
        EXPECT_TRUE(std::prev(it)->first < it->first) << "listed in identifier order";
    EXPECT_EQ(manager->GetConnectedDevices().size(), 3u);
    EXPECT_EQ(announcements.Count(), 0u);
    auto sl4 = manager->GetDevice("B").lock();
    ASSERT_TRUE(sl4);
    EXPECT_EQ(sl4->GetPid(), SL4Device::kPid);
    EXPECT_FALSE(manager->GetDevice("b").lock()) << "serials compare exactly";
}

TEST_F(DeviceModel, RackIsAnnouncedOnceAfterItsControlProcessorWasFound)
{
    Corvane::Testing::LogCapture log;
    Start();
    std::atomic<bool> detectedBefore{false};
    announcements.onEntry = [&](const Testing::Announcements::Entry& e)
    {
        if (e.connected)
            detectedBefore = log.Contains("SL Vellisyn Communication interface detected.");
    };
    devsim_plug("rack serial=RK-1 comm_delay_ms=300");
    auto rack = Announced("RK-1", 1);
    ASSERT_TRUE(rack);
    EXPECT_TRUE(detectedBefore.load());
    EXPECT_TRUE(rack->IsReady());
    auto* ss = dynamic_cast<SLSSDevice*>(rack.get());
    ASSERT_NE(ss, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const auto entries = announcements.Entries();
    ASSERT_EQ(entries.size(), 1u) << "the rack is announced once";
    EXPECT_EQ(entries[0].id.pid, SLSSDevice::kPid);
    EXPECT_TRUE(log.Contains("Stopping STM finder: Found"));
    EXPECT_EQ(manager->GetDeviceList().size(), 2u) << "the control processor has an entry without object";
}

TEST_F(DeviceModel, RackOfAnotherSerialIsNeverBound)
{
    Corvane::Testing::LogCapture log;
    Start();
    // A rack audio side and the control processor of another rack, as bare devices of those ids.
    devsim_plug("ra2 pid=44832 serial=RK-A; ra2 pid=44833 serial=RK-B");
    ASSERT_TRUE(WaitFor([&] { return manager->GetDeviceList().size() == 2; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(announcements.Count(), 0u);
    auto rack = manager->GetDevice("RK-A").lock();
    ASSERT_TRUE(rack);
    EXPECT_FALSE(rack->IsReady());
    rack.reset();
    manager.reset();
    EXPECT_TRUE(log.Contains("Stopping STM finder: Not found")) << "destruction ends the search";
}

TEST_F(DeviceModel, AnUnsupportedProductIsLeftOutAndTheEventThreadGoesOn)
{
    Corvane::Testing::LogCapture log;
    // A product the USB filter lets through but no model stands for.
    manager = std::make_unique<SLManager>(std::set<uint16_t>{44802, 44803, 44804});
    manager->AddListener(&announcements);
    devsim_plug("ra2 pid=44803 serial=Z-0");
    devsim_plug("sl4 serial=S-1");
    ASSERT_TRUE(Announced("S-1", 1));
    EXPECT_EQ(announcements.Count(), 1u);
    EXPECT_FALSE(manager->GetDevice("Z-0").lock());
    EXPECT_EQ(manager->GetConnectedDevices().size(), 1u);
    EXPECT_TRUE(log.Contains("Could not use device with PID 44803"));
}

} // namespace
