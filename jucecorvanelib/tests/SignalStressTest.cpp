// Many components wired to each other and to themselves at random, then
// destroyed in random order while their signals keep firing: no slot may ever
// run on a destroyed component. Built also under the address and thread
// sanitizers.

#include "jucecorvanelib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvanelib/src/DeclarativeUI/Signals.h"
#include "jucecorvanelib/src/DeclarativeUI/Slots.h"

#include <boost/signals2/signal.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using VoidSignal = boost::signals2::signal<void()>;
using IntSignal = boost::signals2::signal<void(int)>;

// What one test world shares: which components are alive, and how many slot
// calls reached a dead one.
struct World
{
    std::vector<char> alive;
    long violations = 0;
    long calls = 0;
};

class Node
{
public:
    virtual ~Node() = default;
    virtual Signals& GetSignals() = 0;
    virtual Slots& GetSlots() = 0;
    virtual void Emit(int value) = 0;
};

// A component in one of the two base orders, so that sometimes its slot table
// and sometimes its signal table is destroyed first.
template <typename First, typename Second> class Component : public Node, public First, public Second
{
public:
    Component(World& world, std::size_t id) : world(world), id(id)
    {
        world.alive[id] = 1;
        // The callables capture the id, which outlives the component, so a call
        // after its death is counted even without a sanitizer.
        Slots& slots = *this;
        slots.template RegisterSlot<void()>("Touch", e_void_void,
                                            [this, &world, id]
                                            {
                                                if (!world.alive[id])
                                                    ++world.violations;
                                                else
                                                    ++touched;
                                            });
        slots.template RegisterSlot<void(int)>("Add", e_void_int,
                                               [this, &world, id](int v)
                                               {
                                                   if (!world.alive[id])
                                                       ++world.violations;
                                                   else
                                                       total += v;
                                               });
    }
    ~Component() override { world.alive[id] = 0; }

    bool RegisterSignalImpl(const std::string& name) override
    {
        Signals& signals = *this;
        if (name == "Clicked")
        {
            clicked = std::make_unique<VoidSignal>();
            signals.RegisterSignal(name, e_void_void, clicked.get());
            return true;
        }
        if (name == "ValueChanged")
        {
            valueChanged = std::make_unique<IntSignal>();
            signals.RegisterSignal(name, e_void_int, valueChanged.get());
            return true;
        }
        return false;
    }

    Signals& GetSignals() override { return *this; }
    Slots& GetSlots() override { return *this; }
    void Emit(int value) override
    {
        ++world.calls;
        if (clicked)
            (*clicked)();
        if (valueChanged)
            (*valueChanged)(value);
    }

private:
    World& world;
    std::size_t id;
    long touched = 0;
    long total = 0;
    std::unique_ptr<VoidSignal> clicked;
    std::unique_ptr<IntSignal> valueChanged;
};

// Builds, wires and tears down `count` components; returns the world's verdict.
World RunWorld(std::size_t count, unsigned seed)
{
    World world;
    world.alive.assign(count, 0);
    std::mt19937 random(seed);
    std::vector<std::unique_ptr<Node>> nodes;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (random() % 2)
            nodes.push_back(std::make_unique<Component<Signals, Slots>>(world, i));
        else
            nodes.push_back(std::make_unique<Component<Slots, Signals>>(world, i));
    }

    // Signals owned outside the components, which outlive the tables that registered them.
    std::vector<std::unique_ptr<IntSignal>> external;
    for (std::size_t i = 0; i < count / 100 + 1; ++i)
    {
        external.push_back(std::make_unique<IntSignal>());
        nodes[random() % count]->GetSignals().RegisterSignal("External", e_void_int, external.back().get());
    }

    static const char* const signalNames[] = {"Clicked", "ValueChanged", "External"};
    static const char* const slotTexts[] = {"Touch", "Add", "Touch()", "Add($1)", "Add(3)", "Add( 5 )"};
    for (std::size_t i = 0; i < count * 3; ++i)
    {
        Node& from = *nodes[random() % count];
        Node& to = random() % 8 == 0 ? from : *nodes[random() % count];
        SignalConnector connector(from.GetSignals(), to.GetSlots());
        // Refusals (kind mismatches, unknown names, repeats) are part of the mix.
        connector.CheckConnection(signalNames[random() % 3], slotTexts[random() % 6]);
    }

    std::shuffle(nodes.begin(), nodes.end(), random);
    const std::size_t round = std::max<std::size_t>(count / 20, 1);
    while (!nodes.empty())
    {
        for (std::size_t i = 0; i < round && !nodes.empty(); ++i)
            nodes.pop_back();
        for (auto& node : nodes)
            node->Emit(1);
        for (auto& signal : external)
            (*signal)(2);
    }
    return world;
}

TEST(SignalStress, TenThousandComponentsDieInRandomOrder)
{
    for (unsigned seed : {1u})
    {
        const World world = RunWorld(10000, seed);
        EXPECT_EQ(world.violations, 0) << "seed " << seed;
        EXPECT_GT(world.calls, 0);
    }
}

// Each thread runs a world of its own, while all of them connect to, disconnect
// from and emit one shared signal whose adapter slots count atomically.
TEST(SignalStress, WorldsOnSeveralThreadsShareOneSignal)
{
    IntSignal shared;
    std::atomic<long> received{0};
    struct Sink : Slots
    {
        explicit Sink(std::atomic<long>& received)
        {
            RegisterSlot<void(int, int)>("Count", e_void_int_int,
                                         [&received](int a, int b) { received += a + b; });
        }
    };
    std::atomic<long> violations{0};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                Sink sink(received);
                Signals source;
                source.RegisterSignal("Shared", e_void_int, &shared);
                SignalConnector connector(source, sink);
                for (int i = 0; i < 200; ++i)
                {
                    connector.CheckConnection("Shared", "Count($1, 1)");
                    shared(1);
                    connector.Disconnect("Shared", "Count($1, 1)");
                }
                connector.CheckConnection("Shared", "Count(0, 0)");
                violations += RunWorld(1500, 100 + t).violations;
                // The sink dies with this thread: its table breaks the connection first.
            });
    }
    for (auto& thread : threads)
        thread.join();
    shared(1);
    EXPECT_EQ(violations.load(), 0);
    EXPECT_GE(received.load(), 4 * 200 * 2);
    EXPECT_EQ(shared.num_slots(), 0u);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
