#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace Corvane::UpdateManager
{

class Installer;

// Runs installations and uninstallations one after another on its own thread, so that the
// update manager's thread never waits for an installer. One per process, shared by every
// update manager that uses it; it stops when the last of them is gone.
class InstallThread
{
public:
    static constexpr std::size_t kSlots = 129;

    // The process's install thread, made on first use.
    static std::shared_ptr<InstallThread> Acquire();
    // The idle period between two looks at the queue (500 ms).
    static void SetIdlePeriod(std::chrono::milliseconds period);

    InstallThread();
    virtual ~InstallThread();
    InstallThread(const InstallThread&) = delete;
    InstallThread& operator=(const InstallThread&) = delete;

    // Queues an installer of the given owner; false for a null pointer or a full queue.
    // Never blocks; one producer thread only.
    bool Push(Installer* installer, std::uint64_t owner);
    // Drops the owner's queued installers and waits for the one being handled, if any.
    void Forget(std::uint64_t owner);

private:
    struct Item
    {
        Installer* installer = nullptr;
        std::uint64_t owner = 0;
    };

    void Run();
    void Handle(Installer& installer);

    std::atomic<bool> m_stop{false};
    std::array<Item, kSlots> m_ring{};
    std::atomic<std::size_t> m_head{0}; // next slot to read
    std::atomic<std::size_t> m_tail{0}; // next slot to write
    std::mutex m_handling;
    std::set<std::uint64_t> m_forgotten;
    std::thread m_worker;
};

} // namespace Corvane::UpdateManager
