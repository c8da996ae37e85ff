#pragma once
// SLManager over the simulated interfaces, with a listener that records its announcements.

#include "corvaneusblib/tests/SimulatedBus.h"
#include "devicelib/SLDevice.h"
#include "devicelib/SLManager.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Corvane::SonicLoomLib::Testing
{

class Announcements : public SLManager::Listener
{
public:
    struct Entry
    {
        USB::UniqueDeviceIdentifier id;
        bool connected;
    };

    void DeviceConnectionChanged(const USB::UniqueDeviceIdentifier& id, bool connected) override
    {
        std::function<void(const Entry&)> hook;
        {
            std::lock_guard lock(mutex);
            hook = onEntry;
        }
        // The entry is recorded once the hook has run: a test that waits for the entry then
        // sees what the hook saw.
        if (hook)
            hook({id, connected});
        std::lock_guard lock(mutex);
        entries.push_back({id, connected});
    }
    std::vector<Entry> Entries()
    {
        std::lock_guard lock(mutex);
        return entries;
    }
    size_t Count()
    {
        std::lock_guard lock(mutex);
        return entries.size();
    }
    // Runs on the announcing thread, before the entry is recorded.
    std::function<void(const Entry&)> onEntry;

private:
    std::mutex mutex;
    std::vector<Entry> entries;
};

class DeviceModel : public USB::Testing::SimulatedBus
{
protected:
    void TearDown() override
    {
        manager.reset();
        SimulatedBus::TearDown();
    }
    void Start()
    {
        manager = std::make_unique<SLManager>(kSupportedProductIds);
        manager->AddListener(&announcements);
    }
    // The device object of a serial once it was announced.
    std::shared_ptr<SLDevice> Announced(const std::string& serial, size_t count)
    {
        EXPECT_TRUE(WaitFor([&] { return announcements.Count() >= count; })) << serial;
        return manager->GetDevice(serial).lock();
    }

    std::unique_ptr<SLManager> manager;
    Announcements announcements;
};

} // namespace Corvane::SonicLoomLib::Testing
