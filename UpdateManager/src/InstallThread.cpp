#include "UpdateManager/src/InstallThread.h"

#include "UpdateManager/src/InstallProcedures.h"
#include "UpdateManager/src/Installer.h"
#include "basictools/SystemUtils.h"
#include "logging/Log.h"

namespace Corvane::UpdateManager
{
namespace
{
std::atomic<long long> g_idleMilliseconds{500};

std::mutex& SingletonLock()
{
    static std::mutex lock;
    return lock;
}
std::weak_ptr<InstallThread>& Singleton()
{
    static std::weak_ptr<InstallThread> instance;
    return instance;
}

} // namespace

std::shared_ptr<InstallThread> InstallThread::Acquire()
{
    std::lock_guard<std::mutex> lock(SingletonLock());
    std::shared_ptr<InstallThread> thread = Singleton().lock();
    if (!thread)
    {
        thread = std::make_shared<InstallThread>();
        Singleton() = thread;
    }
    return thread;
}

void InstallThread::SetIdlePeriod(std::chrono::milliseconds period)
{
    g_idleMilliseconds.store(period.count());
}

InstallThread::InstallThread() : m_worker([this] { Run(); }) {}

InstallThread::~InstallThread()
{
    m_stop.store(true);
    if (m_worker.joinable())
        m_worker.join();
}

bool InstallThread::Push(Installer* installer, std::uint64_t owner)
{
    if (installer == nullptr)
        return false;
    const std::size_t tail = m_tail.load(std::memory_order_relaxed);
    const std::size_t next = (tail + 1) % kSlots;
    if (next == m_head.load(std::memory_order_acquire))
    {
        WriteLog("install", ELogLevel::Error, "Installer command for ", installer->installerFile,
                 " failed to be pushed in the queue.");
        return false;
    }
    m_ring[tail] = Item{installer, owner};
    m_tail.store(next, std::memory_order_release);
    return true;
}

void InstallThread::Forget(std::uint64_t owner)
{
    std::lock_guard<std::mutex> lock(m_handling);
    m_forgotten.insert(owner);
    std::lock_guard<std::mutex> finishedLock(m_finishedLock);
    m_finished.erase(owner);
}

bool InstallThread::PopFinished(std::uint64_t owner, Finished& finished)
{
    std::lock_guard<std::mutex> lock(m_finishedLock);
    const auto it = m_finished.find(owner);
    if (it == m_finished.end() || it->second.empty())
        return false;
    finished = std::move(it->second.front());
    it->second.pop_front();
    return true;
}

void InstallThread::Run()
{
    SetCurrentThreadName("install");
    WriteLog("install", ELogLevel::Info, "Start install thread");
    while (!m_stop.load())
    {
        const std::size_t head = m_head.load(std::memory_order_relaxed);
        if (head == m_tail.load(std::memory_order_acquire))
        {
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(g_idleMilliseconds.load());
            // Short naps, so that a stop is seen soon while the period stays the same.
            while (!m_stop.load() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        const Item item = m_ring[head];
        m_head.store((head + 1) % kSlots, std::memory_order_release);
        std::lock_guard<std::mutex> lock(m_handling);
        if (item.installer == nullptr || m_forgotten.count(item.owner) != 0)
            continue;
        m_current.store(item.installer);
        const bool uninstall = item.installer->GetState() == StateUninstalling;
        // Nothing may end the worker: a failing command is logged and the next one taken.
        try
        {
            Handle(*item.installer);
        }
        catch (const std::exception& e)
        {
            WriteLog("install", ELogLevel::Error, "Failed to run installer: ", e.what());
            item.installer->SetState(StateInstallError);
            item.installer->busy.store(false, std::memory_order_release);
        }
        catch (...)
        {
            WriteLog("install", ELogLevel::Error, "Failed to run installer: unknown error");
            item.installer->SetState(StateInstallError);
            item.installer->busy.store(false, std::memory_order_release);
        }
        Finished finished{item.installer->productKey, item.installer->GetState(), uninstall,
                          item.installer->errorText};
        {
            std::lock_guard<std::mutex> finishedLock(m_finishedLock);
            auto& queue = m_finished[item.owner];
            if (queue.size() < kFinishedCapacity)
                queue.push_back(std::move(finished));
            else
                WriteLog("install", ELogLevel::Error, "Finished installation of ", finished.key.id,
                         " dropped: too many waiting.");
        }
        m_current.store(nullptr);
    }
}

void InstallThread::Handle(Installer& installer)
{
    installer.errorText.clear();
    const std::uint32_t state = installer.GetState();
    if (state == StateInstalling)
        InstallProduct(installer);
    else if (state == StateUninstalling)
        UninstallProduct(installer);
}

} // namespace Corvane::UpdateManager
