#include "agent/tests/FakeLoomService.h"

#include "devicelib/SLManager.h"
#include "server/include/IService.h"
#include "server/include/IUpdateProvider.h"

#include <cstring>
#include <mutex>

namespace
{
using Corvane::SonicLoomLib::SLManager;

std::mutex lock;
std::string queued;
int handedOut = 0;
int allowed = -1;
bool overflow = false;

// Queues every connection change it is told of. One object for the whole run: the manager may
// still be calling it while a service that removed it goes away.
class ConnectionRelay : public SLManager::Listener
{
public:
    void DeviceConnectionChanged(const Corvane::USB::UniqueDeviceIdentifier& id, bool connected) override
    {
        FakeLoomService_Queue(("\"" + std::string(connected ? "+" : "-") + id.serial + "\"").c_str());
    }
};

ConnectionRelay& Relay()
{
    static ConnectionRelay relay;
    return relay;
}

class FakeService : public Corvane::Companion::IService, public Corvane::Companion::IUpdateProvider
{
public:
    explicit FakeService(SLManager* manager_) : manager(manager_)
    {
        if (manager != nullptr)
            manager->AddListener(&Relay());
    }
    virtual ~FakeService()
    {
        if (manager != nullptr)
            manager->RemoveListener(&Relay());
    }

    char const* GetName() const override { return "fake"; }
    Corvane::Companion::IServant const* GetServant(unsigned int) const override { return nullptr; }
    unsigned int GetServantCount() const override { return 0; }

    void GetUpdate(char* buffer, int& length) const override
    {
        std::lock_guard<std::mutex> guard(lock);
        if (queued.empty() || allowed == 0)
        {
            length = 0;
            return;
        }
        if (overflow || static_cast<int>(queued.size() + 2) > length)
        {
            queued.clear();
            length = -1;
            return;
        }
        const std::string text = "[" + queued + "]";
        std::memcpy(buffer, text.data(), text.size());
        length = static_cast<int>(text.size());
        queued.clear();
        ++handedOut;
        if (allowed > 0)
            --allowed;
    }

private:
    SLManager* manager;
};
} // namespace

extern "C"
{
    __attribute__((visibility("default"))) int
    CreateSonicLoomHttpService(Corvane::Companion::IService** service, const SLManager* manager, int)
    {
        // The host hands the manager read-only; listening is what the real service does too.
        *service = new FakeService(const_cast<SLManager*>(manager));
        return 0;
    }

    __attribute__((visibility("default"))) int
    DestroySonicLoomHttpService(Corvane::Companion::IService* service, int)
    {
        delete static_cast<FakeService*>(service);
        return 0;
    }

    void FakeLoomService_Queue(const char* text)
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!queued.empty())
            queued += ",";
        queued += text;
    }

    int FakeLoomService_HandedOut()
    {
        std::lock_guard<std::mutex> guard(lock);
        return handedOut;
    }

    void FakeLoomService_Allow(int count)
    {
        std::lock_guard<std::mutex> guard(lock);
        allowed = count;
    }

    int FakeLoomService_Pending(const char* text)
    {
        std::lock_guard<std::mutex> guard(lock);
        return queued.find(text) != std::string::npos ? 1 : 0;
    }

    void FakeLoomService_Overflow(int on)
    {
        std::lock_guard<std::mutex> guard(lock);
        overflow = on != 0;
    }

    void FakeLoomService_Reset()
    {
        std::lock_guard<std::mutex> guard(lock);
        queued.clear();
        handedOut = 0;
        allowed = -1;
        overflow = false;
    }
}
