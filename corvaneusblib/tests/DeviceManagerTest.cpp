// Device managers over the simulated bus: listing, hotplug, interface hand-out and the DFU
// connection.

#include "corvaneusblib/src/AudioInterface.h"
#include "corvaneusblib/src/BulkInterface.h"
#include "corvaneusblib/src/CreateDeviceManager.h"
#include "corvaneusblib/src/DfuInterface.h"
#include "corvaneusblib/src/LibusbDeviceManager.h"
#include "corvaneusblib/src/LibusbDfuInterface.h"
#include "corvaneusblib/src/LoaderInterface.h"
#include "corvaneusblib/src/NullDeviceManager.h"
#include "corvaneusblib/src/libusb_wrapper/NullLibusb.h"
#include "corvaneusblib/tests/SimulatedBus.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using namespace Corvane::USB;
using Corvane::USB::Testing::SimulatedBus;

namespace
{

struct Event
{
    UniqueDeviceIdentifier id;
    bool connected;
};

class Recorder : public IDeviceManager::ManagerListener
{
public:
    void DeviceConnectionChanged(const UniqueDeviceIdentifier& id, bool connected) override
    {
        std::lock_guard lock(mutex);
        events.push_back({id, connected});
        if (throwOnCall)
            throw std::runtime_error("listener refuses");
    }
    std::vector<Event> Events()
    {
        std::lock_guard lock(mutex);
        return events;
    }
    size_t Count()
    {
        std::lock_guard lock(mutex);
        return events.size();
    }
    std::atomic<bool> throwOnCall{false};

private:
    std::mutex mutex;
    std::vector<Event> events;
};

std::vector<DeviceFilter> Filter(std::initializer_list<uint16_t> ids)
{
    std::vector<DeviceFilter> filters;
    for (uint16_t id : ids)
        filters.push_back({id, "", Undefined});
    return filters;
}

std::unique_ptr<IDeviceManager> MakeManager(const std::vector<DeviceFilter>& filters, bool hotplug = true,
                                            bool makerOnly = true)
{
    DeviceManagerOptions options;
    options.type = 0;
    options.filters = &filters;
    options.hotplug = hotplug;
    options.makerOnly = makerOnly;
    return CreateDeviceManager(options);
}

class DeviceManager : public SimulatedBus
{
};

TEST_F(DeviceManager, ListsFilteredMakerDevicesAtConstructionAndOpensTheirInterfaces)
{
    ASSERT_EQ(devsim_configure("ra2 serial=A-1; sl4 serial=B-2; ra2 vid=0x1234 serial=C-3"), 3);
    const auto filters = Filter({44802});
    auto manager = MakeManager(filters, false);
    ASSERT_EQ(manager->GetDeviceCount(), 1);
    const auto ids = manager->GetDevices();
    const UniqueDeviceIdentifier id = *ids.begin();
    EXPECT_EQ(id.pid, 44802);
    EXPECT_EQ(id.serial, "A-1");

    auto audio = manager->GetAudioInterface(id).lock();
    ASSERT_TRUE(audio);
    EXPECT_TRUE(audio->IsOpened());
    auto dfu = manager->GetDfuInterface(id).lock();
    ASSERT_TRUE(dfu);
    EXPECT_FALSE(manager->GetCollageDataInterface(id).lock()) << "the model has no vendor data interface";
    EXPECT_FALSE(manager->GetLoaderInterface(id).lock());

    UniqueDeviceIdentifier other = id;
    other.serial = "Z-9";
    EXPECT_FALSE(manager->IsDevicePresent(other));
    EXPECT_FALSE(manager->GetAudioInterface(other).lock());

    libusb_device_descriptor descriptor{};
    EXPECT_EQ(manager->GetDeviceDescriptor(id.uid, descriptor), Success);
    EXPECT_EQ(descriptor.idProduct, 44802);
    EXPECT_EQ(manager->GetDeviceDescriptor("nothing", descriptor), GenericFailure);
    EXPECT_TRUE(manager->IsProductPresent(44804, CorvaneVendorId));
    EXPECT_FALSE(manager->IsProductPresent(44814, CorvaneVendorId));

    auto all = MakeManager({}, false, false);
    EXPECT_EQ(all->GetDeviceCount(), 3) << "without makerOnly every vendor is listed";
}

TEST_F(DeviceManager, RefreshIdentifierCompletesFromTheListedDevice)
{
    ASSERT_EQ(devsim_configure("ra2 serial=A-1"), 1);
    auto manager = MakeManager({}, false);
    const UniqueDeviceIdentifier listed = *manager->GetDevices().begin();

    UniqueDeviceIdentifier bySerial = listed;
    bySerial.uid = "0xdead";
    EXPECT_FALSE(manager->RefreshIdentifier(bySerial)) << "equal by serial: nothing changed";
    EXPECT_EQ(bySerial.uid, listed.uid);

    UniqueDeviceIdentifier unknown = listed;
    unknown.serial = "nobody";
    const UniqueDeviceIdentifier before = unknown;
    EXPECT_FALSE(manager->RefreshIdentifier(unknown));
    EXPECT_EQ(unknown.serial, before.serial);
    EXPECT_EQ(unknown.uid, before.uid);
}

TEST_F(DeviceManager, HotplugTellsListenersOfFilteredArrivalsAndRemovals)
{
    const auto filters = Filter({44802});
    auto manager = MakeManager(filters);
    Recorder recorder;
    manager->AddListener(&recorder);

    const int sl4 = devsim_plug("sl4 serial=S-4");
    const int ra2 = devsim_plug("ra2 serial=R-2");
    ASSERT_TRUE(WaitFor([&] { return recorder.Count() == 1; }));
    auto events = recorder.Events();
    EXPECT_TRUE(events[0].connected);
    EXPECT_EQ(events[0].id.pid, 44802);
    EXPECT_EQ(events[0].id.serial, "R-2") << "the arrival carries the serial read on open";
    EXPECT_EQ(manager->GetDeviceCount(), 1);
    EXPECT_TRUE(manager->GetAudioInterface(events[0].id).lock());

    ASSERT_EQ(devsim_unplug(sl4), 0);
    ASSERT_EQ(devsim_unplug(ra2), 0);
    ASSERT_TRUE(WaitFor([&] { return recorder.Count() == 2; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    events = recorder.Events();
    ASSERT_EQ(events.size(), 2u) << "the product outside the filter produced nothing";
    EXPECT_FALSE(events[1].connected);
    EXPECT_EQ(events[1].id.serial, "R-2");
    EXPECT_EQ(manager->GetDeviceCount(), 0);
}

// Records the end of the interface it listens to, and what the manager's listener had seen by then.
class GoneRecorder : public AudioInterface::Listener
{
public:
    explicit GoneRecorder(Recorder& manager_) : manager(manager_) {}
    void OnInterfaceGone(const UniqueDeviceIdentifier& device) override
    {
        std::lock_guard lock(mutex);
        gone.push_back(device);
        managerEventsThen = manager.Count();
    }
    std::vector<UniqueDeviceIdentifier> Gone()
    {
        std::lock_guard lock(mutex);
        return gone;
    }
    size_t ManagerEventsThen()
    {
        std::lock_guard lock(mutex);
        return managerEventsThen;
    }

private:
    Recorder& manager;
    std::mutex mutex;
    std::vector<UniqueDeviceIdentifier> gone;
    size_t managerEventsThen = 0;
};

TEST_F(DeviceManager, ADeviceThatLeavesOrReEnumeratesTellsItsAudioInterfaceListenersFirst)
{
    struct Case
    {
        const char* name;
        std::function<void(IDeviceManager&, const UniqueDeviceIdentifier&, int number)> leave;
    };
    const Case cases[] = {
        {"unplugged",
         [](IDeviceManager&, const UniqueDeviceIdentifier&, int n) { ASSERT_EQ(devsim_unplug(n), 0); }},
        {"re-enumerated in DFU mode", [](IDeviceManager& m, const UniqueDeviceIdentifier& id, int)
         { ASSERT_EQ(m.EnterDfuMode(id), Success); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(devsim_configure("ra2 serial=G-1 detach_ms=20; ra2 serial=G-2"), 2);
        auto manager = MakeManager(Filter({44802}));
        Recorder recorder;
        manager->AddListener(&recorder);
        GoneRecorder leaving(recorder), staying(recorder);
        UniqueDeviceIdentifier leavingId, stayingId;
        for (const auto& id : manager->GetDevices())
        {
            const bool first = id.serial == "G-1";
            (first ? leavingId : stayingId) = id;
            // Not held on to: a held interface keeps the leaving device waiting for it.
            manager->GetAudioInterface(id).lock()->AddListener(first ? &leaving : &staying);
        }
        ASSERT_FALSE(leavingId.serial.empty());

        c.leave(*manager, leavingId, 1);
        ASSERT_TRUE(WaitFor([&] { return !leaving.Gone().empty() && recorder.Count() >= 1; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto gone = leaving.Gone();
        ASSERT_EQ(gone.size(), 1u) << "told once";
        EXPECT_EQ(gone[0].serial, "G-1");
        EXPECT_EQ(leaving.ManagerEventsThen(), 0u) << "before the manager's own listeners";
        EXPECT_FALSE(recorder.Events()[0].connected);
        EXPECT_TRUE(staying.Gone().empty()) << "the other device's interface stays";
        manager->RemoveListener(&recorder);
        manager.reset();
    }
}

TEST_F(DeviceManager, DestroyingOneManagerLeavesHotplugRunningForTheOthers)
{
    auto first = MakeManager({});
    Recorder recorder;
    first->AddListener(&recorder);
    {
        auto second = MakeManager({});
        auto third = CreateDeviceManager({4, nullptr, false, false});
        ASSERT_TRUE(third);
    }
    ASSERT_TRUE(MacHotplugHandler::IsRunning());
    devsim_plug("ra2");
    EXPECT_TRUE(WaitFor([&] { return recorder.Count() == 1; }));
    first.reset();
    EXPECT_FALSE(MacHotplugHandler::IsRunning()) << "the last manager stops the event thread";
}

TEST_F(DeviceManager, AFailingListenerDoesNotEndTheEventThread)
{
    auto manager = MakeManager({});
    Recorder failing;
    Recorder after;
    failing.throwOnCall = true;
    manager->AddListener(&failing);
    manager->AddListener(&after);
    devsim_plug("ra2");
    devsim_plug("sl4");
    EXPECT_TRUE(WaitFor([&] { return after.Count() == 2; }));
    EXPECT_EQ(failing.Count(), 2u);
}

// Counts event-handling calls: with the do-nothing binding the event thread must not spin.
class CountingNullLibusb : public NullLibusb
{
public:
    int libusb_handle_events_timeout(libusb_context*, timeval*) override
    {
        ++calls;
        return 0;
    }
    std::atomic<int> calls{0};
};

TEST(DeviceManagerWithoutUsb, EventThreadSleepsWithTheDoNothingBinding)
{
    auto binding = std::make_shared<CountingNullLibusb>();
    LibusbWrapper::InstallLibusb(binding);
    {
        DeviceManagerOptions options{2, nullptr, true, true};
        auto manager = CreateDeviceManager(options);
        ASSERT_TRUE(MacHotplugHandler::IsRunning());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(binding->calls.load(), 0);
    }
    EXPECT_FALSE(MacHotplugHandler::IsRunning());
    LibusbWrapper::InstallLibusb(nullptr);
}

TEST(DeviceManagerWithoutUsb, FactoryKindsAndTheNullManager)
{
    EXPECT_FALSE(CreateDeviceManager({3, nullptr, true, true}));
    auto null = CreateDeviceManager({4, nullptr, false, false});
    ASSERT_TRUE(null);
    EXPECT_EQ(null->GetKind(), 4);
    EXPECT_TRUE(null->IsInDfuMode());
    EXPECT_TRUE(null->RefreshDevices());
    EXPECT_EQ(null->GetDeviceCount(), 0);
    EXPECT_FALSE(null->GetAudioInterface({}).lock());
    DfuTransferStatus status;
    EXPECT_EQ(null->GetDfuStatus(status), Success);
}

class DfuConnection : public SimulatedBus
{
protected:
    void SetUp() override
    {
        SimulatedBus::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("sl_dfu_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        SimulatedBus::TearDown();
    }
    std::string WriteImage(size_t size)
    {
        image.resize(size);
        for (size_t i = 0; i < size; ++i)
            image[i] = static_cast<uint8_t>(i * 7 + 3);
        const auto path = (folder / "image.bin").string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), size);
        return path;
    }
    // The DFU device back after the switch, with the firmware file loaded.
    void Enter(IDeviceManager& manager, const UniqueDeviceIdentifier& id, const std::string& path)
    {
        ASSERT_EQ(manager.EnterDfuMode(id), Success);
        ASSERT_TRUE(manager.IsInDfuMode());
        UniqueDeviceIdentifier target = id;
        auto dfu = manager.GetDfuInterface(target).lock();
        ASSERT_TRUE(dfu);
        ASSERT_EQ(dfu->LoadFirmwareFile(path), Success);
    }
    static std::vector<devsim_request> Downloads()
    {
        std::vector<devsim_request> out;
        for (const auto& r : Requests())
            if (r.request_type == 0x21 && r.request == 1)
                out.push_back(r);
        return out;
    }
    std::filesystem::path folder;
    std::vector<uint8_t> image;
};

TEST_F(DfuConnection, DownloadsAnImageAfterTheDeviceCameBackInDfuMode)
{
    const int number = devsim_plug("ra2 serial=D-1 detach_ms=20 block=256");
    auto manager = MakeManager({});
    const UniqueDeviceIdentifier id = *manager->GetDevices().begin();
    const auto path = WriteImage(256 * 2 + 100);
    Enter(*manager, id, path);
    EXPECT_EQ(devsim_in_dfu_mode(number), 1);

    devsim_clear_requests();
    ASSERT_EQ(manager->StartDfuDownload(0, true), Success);
    ASSERT_EQ(manager->EndDfu(false), Success);
    EXPECT_TRUE(manager->IsInDfuMode());
    DfuTransferStatus status;
    ASSERT_EQ(manager->GetDfuStatus(status), Success);
    EXPECT_EQ(status.state, Finished);
    EXPECT_EQ(status.bytesDone, image.size());

    const auto blocks = Downloads();
    ASSERT_EQ(blocks.size(), 4u);
    for (uint16_t i = 0; i < 4; ++i)
        EXPECT_EQ(blocks[i].value, i);
    EXPECT_EQ(blocks[2].length, 100);
    EXPECT_EQ(blocks[3].length, 0) << "the zero-length block ends the download";
    std::vector<uint8_t> stored(image.size() + 10);
    stored.resize(devsim_dfu_image(number, stored.data(), stored.size()));
    EXPECT_EQ(stored, image);

    EXPECT_EQ(manager->EndDfu(true), Success);
    EXPECT_FALSE(manager->IsInDfuMode());
    EXPECT_EQ(manager->EndDfu(true), InvalidDevice);
}

TEST_F(DfuConnection, AFailedBlockEndsTheDownloadWithoutTheEndingBlock)
{
    const int number = devsim_plug("ra2 serial=D-2 detach_ms=20 block=128");
    auto manager = MakeManager({});
    const UniqueDeviceIdentifier id = *manager->GetDevices().begin();
    Enter(*manager, id, WriteImage(128 * 4));
    devsim_fault fault{DEVSIM_FAULT_STALL, 1, 1, 0};
    // The first download request stalls: block 0 fails.
    ASSERT_EQ(devsim_inject_fault(number, &fault), 0);
    devsim_clear_requests();
    ASSERT_EQ(manager->StartDfuDownload(0, true), Success);
    ASSERT_EQ(manager->EndDfu(false), Success);
    DfuTransferStatus status;
    ASSERT_EQ(manager->GetDfuStatus(status), Success);
    EXPECT_EQ(status.state, Failed);
    const auto blocks = Downloads();
    ASSERT_EQ(blocks.size(), 1u) << "nothing is sent after the failed block";
    EXPECT_NE(blocks[0].length, 0);
}

TEST_F(DfuConnection, ADeviceStuckBusyFailsWithinTheBusyLimit)
{
    const int number = devsim_plug("ra2 serial=D-3 detach_ms=20 block=128");
    auto manager = MakeManager({});
    const UniqueDeviceIdentifier id = *manager->GetDevices().begin();
    Enter(*manager, id, WriteImage(300));
    auto dfu = std::dynamic_pointer_cast<LibusbDfuInterface>(manager->GetDfuInterface(id).lock());
    ASSERT_TRUE(dfu);
    dfu->SetBusyLimit(std::chrono::milliseconds(100));
    devsim_fault fault{DEVSIM_FAULT_DFU_STUCK_BUSY, -1, -1, 0};
    ASSERT_EQ(devsim_inject_fault(number, &fault), 0);
    devsim_clear_requests();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(dfu->Download(dfu->GetFirmwareFile(), 0), GenericFailure);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The status polls may have pushed the first block out of the request log.
    for (const auto& r : Downloads())
        EXPECT_EQ(r.value, 0) << "no block after the one the device never finished";
}

TEST_F(DfuConnection, EnterTimesOutWhenTheDeviceNeverComesBack)
{
    const int number = devsim_plug("ra2 serial=D-4 detach_ms=5000");
    auto manager = std::make_unique<LibusbDeviceManager>(0, std::vector<DeviceFilter>{}, true, true);
    manager->SetDfuWait(std::chrono::milliseconds(100));
    const UniqueDeviceIdentifier id = *manager->GetDevices().begin();
    EXPECT_EQ(manager->EnterDfuMode(id), Timeout);
    EXPECT_FALSE(manager->IsInDfuMode());
    EXPECT_EQ(manager->StartDfuDownload(0, true), InvalidDevice);
    EXPECT_EQ(devsim_unplug(number), 0);
}

} // namespace
