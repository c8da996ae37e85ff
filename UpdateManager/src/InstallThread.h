#pragma once

#include "UpdateManager/src/ProductKey.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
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
    // Finished installations kept per owner until it takes them.
    static constexpr std::size_t kFinishedCapacity = 128;

    // The outcome of one handled installer: its product, the state it ended in and, for an
    // uninstallation, the message it left.
    struct Finished
    {
        ProductKey key;
        std::uint32_t status = 0;
        bool uninstall = false;
        std::string note;
    };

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
    // Takes the owner's oldest finished installation; false when there is none.
    bool PopFinished(std::uint64_t owner, Finished& finished);
    // True while the thread works on this installer and has not yet queued its outcome.
    bool IsHandling(const Installer* installer) const { return m_current.load() == installer; }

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
    std::atomic<const Installer*> m_current{nullptr};
    std::mutex m_finishedLock;
    std::map<std::uint64_t, std::deque<Finished>> m_finished;
    std::thread m_worker;
};

} // namespace Corvane::UpdateManager
