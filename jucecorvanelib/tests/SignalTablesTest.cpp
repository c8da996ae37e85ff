// Registration, lookups and the connection bookkeeping of the signal and slot
// tables, above all when either end of a connection is destroyed first.

#include "jucecorvanelib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvanelib/tests/TestComponent.h"

#include "basictools/CException.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Corvane::Testing::LogCapture;
using Testing::TestComponent;
using VoidSignal = boost::signals2::signal<void()>;

// A slot table whose single slot "Hit" counts calls in a counter it does not own.
struct CountingSlots : Slots
{
    explicit CountingSlots(int& hits)
    {
        RegisterSlot<void()>("Hit", e_void_void, [&hits] { ++hits; });
    }
};

TEST(SignalTables, SecondRegistrationKeepsTheFirstEntry)
{
    LogCapture log;
    TestComponent component;
    VoidSignal other;
    component.RegisterSignal("Clicked", e_void_void, &component.clicked);
    component.RegisterSignal("Clicked", e_void_void, &other);
    component.RegisterSlot<void()>("Reset", e_void_void, [&] { component.Record("first"); });
    component.RegisterSlot<void()>("Reset", e_void_void, [&] { component.Record("second"); });
    EXPECT_EQ(log.Count("[RegisterSignal] signal is registered for the second time : Clicked"), 1);
    EXPECT_EQ(log.Count("[RegisterSlot] slot is registered for the second time : Reset"), 1);

    ASSERT_TRUE(SignalConnector(component, component).CheckConnection("Clicked", "Reset"));
    other();
    EXPECT_TRUE(component.calls.empty());
    component.clicked();
    EXPECT_EQ(component.calls, std::vector<std::string>{"first()"});
}

TEST(SignalTables, OnDemandLookupAsksTheComponentOnce)
{
    LogCapture log;
    TestComponent component;
    SignalInfo info;
    ASSERT_TRUE(component.GetSignal("ValueChanged", info));
    EXPECT_EQ(info.name, "ValueChanged");
    EXPECT_EQ(info.kind, e_void_int);
    ASSERT_TRUE(component.GetSignal("ValueChanged", info));
    EXPECT_EQ(component.signalHookCalls, 1);
    ASSERT_TRUE(component.GetSlot("SetValue", info));
    ASSERT_TRUE(component.GetSlot("SetValue", info));
    EXPECT_EQ(component.slotHookCalls, 1);
    EXPECT_EQ(info.kind, e_void_int_int);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SignalTables, MissingNamesAreLoggedOrThrown)
{
    LogCapture log;
    TestComponent component;
    SignalInfo info;
    EXPECT_FALSE(component.GetSlot("Foo", info));
    EXPECT_TRUE(log.Contains("this slot has not been created: Foo"));
    EXPECT_FALSE(component.GetSignal("Bar", info));
    EXPECT_TRUE(log.Contains("this signal has not been created: Bar"));
    // A hook that claims success without registering anything.
    EXPECT_FALSE(component.GetSignal("Liar", info));
    EXPECT_TRUE(log.Contains("SHOULD NEVER HAPPEN - this signal is not registered: Liar"));

    try
    {
        component.GetSlotType("Foo");
        FAIL() << "no exception";
    }
    catch (const CException& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind("this slot is not registered: Foo", 0), 0u) << e.what();
    }
    try
    {
        component.GetSignalType("Bar");
        FAIL() << "no exception";
    }
    catch (const CException& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind("this signal is not registered: Bar", 0), 0u) << e.what();
    }
    EXPECT_EQ(component.GetSlotType("SetText"), e_void_string);
    EXPECT_EQ(component.GetSignalType("DoubleInt"), e_void_double_int);
}

TEST(SignalTables, CountsFollowTheRecords)
{
    LogCapture log;
    TestComponent emitter;
    TestComponent receiver;
    SignalConnector connector(emitter, receiver);
    ASSERT_TRUE(connector.CheckConnection("Clicked", "Reset"));
    ASSERT_TRUE(connector.CheckConnection("ValueChanged", "SetInt"));
    EXPECT_EQ(receiver.GetConnectionCount(&emitter), 2);
    ASSERT_TRUE(connector.Disconnect("Clicked", "Reset"));
    EXPECT_EQ(receiver.GetConnectionCount(&emitter), 1);
    ASSERT_TRUE(connector.Disconnect("ValueChanged", "SetInt"));
    EXPECT_EQ(receiver.GetConnectionCount(&emitter), 0);

    receiver.UnregisterConnection(&emitter);
    EXPECT_TRUE(log.Contains("Unregistering an inexistent connection."));
    EXPECT_EQ(receiver.GetConnectionCount(&emitter), 0);
}

TEST(SignalTables, SlotTableDestroyedFirstBreaksEveryConnectionTowardsIt)
{
    LogCapture log;
    int hits = 0;
    VoidSignal first, second;
    auto signalsA = std::make_unique<Signals>();
    auto signalsB = std::make_unique<Signals>();
    signalsA->RegisterSignal("Clicked", e_void_void, &first);
    signalsB->RegisterSignal("Clicked", e_void_void, &second);
    auto slots = std::make_unique<CountingSlots>(hits);
    ASSERT_TRUE(SignalConnector(*signalsA, *slots).CheckConnection("Clicked", "Hit"));
    ASSERT_TRUE(SignalConnector(*signalsB, *slots).CheckConnection("Clicked", "Hit()"));
    first();
    second();
    ASSERT_EQ(hits, 2);

    slots.reset();
    first();
    second();
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(first.num_slots(), 0u);
    EXPECT_EQ(second.num_slots(), 0u);
    log.Clear();
    signalsA.reset();
    signalsB.reset();
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SignalTables, SignalTableDestroyedFirstLeavesNoCountAndNoLiveConnection)
{
    LogCapture log;
    int hits = 0;
    // The signal belongs to someone who outlives the table that registered it.
    VoidSignal signal;
    auto signals = std::make_unique<Signals>();
    signals->RegisterSignal("Clicked", e_void_void, &signal);
    auto slots = std::make_unique<CountingSlots>(hits);
    ASSERT_TRUE(SignalConnector(*signals, *slots).CheckConnection("Clicked", "Hit"));
    ASSERT_EQ(slots->GetConnectionCount(signals.get()), 1);

    const auto gone = reinterpret_cast<std::uintptr_t>(signals.get());
    signals.reset();
    EXPECT_EQ(slots->GetConnectionCount(reinterpret_cast<const Signals*>(gone)), 0);
    signal();
    EXPECT_EQ(hits, 0);
    slots.reset();
    signal(); // would call into the destroyed slot table if the connection survived
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(log.Lines().empty());
}

// Self-connections in both base orders, so that either table goes first.
struct SlotsFirst : Slots, Signals
{
    VoidSignal clicked;
    int hits = 0;
    SlotsFirst()
    {
        RegisterSignal("Clicked", e_void_void, &clicked);
        RegisterSlot<void()>("Hit", e_void_void, [this] { ++hits; });
    }
};

template <typename Component> void ExpectQuietSelfConnectedDestruction()
{
    LogCapture log;
    auto component = std::make_unique<Component>();
    SignalConnector connector(*component, *component);
    ASSERT_TRUE(connector.CheckConnection("Clicked", "Hit"));
    ASSERT_TRUE(connector.CheckConnection("Clicked", "Hit()"));
    component->clicked();
    EXPECT_EQ(component->hits, 2);
    component.reset();
    EXPECT_TRUE(log.Lines().empty());
}

struct SignalsFirst : Signals, Slots
{
    VoidSignal clicked;
    int hits = 0;
    SignalsFirst()
    {
        RegisterSignal("Clicked", e_void_void, &clicked);
        RegisterSlot<void()>("Hit", e_void_void, [this] { ++hits; });
    }
};

TEST(SignalTables, SelfConnectedComponentDiesQuietlyInEitherOrder)
{
    ExpectQuietSelfConnectedDestruction<SlotsFirst>();
    ExpectQuietSelfConnectedDestruction<SignalsFirst>();
}

// Registers slots on a component it does not own, as a parameter binding does.
class Binding
{
public:
    explicit Binding(TestComponent& component) : component(component)
    {
        component.RegisterSlot<void(int)>("SwitchParam", e_void_int, [this](int index) { last = index; });
    }
    ~Binding() { component.RemoveSlot("SwitchParam"); }
    int last = -1;

private:
    TestComponent& component;
};

TEST(SignalTables, RemovedSlotIsNeverCalledAgain)
{
    LogCapture log;
    TestComponent emitter;
    TestComponent widget;
    auto binding = std::make_unique<Binding>(widget);
    SignalConnector connector(emitter, widget);
    ASSERT_TRUE(connector.CheckConnection("ValueChanged", "SwitchParam"));
    ASSERT_TRUE(connector.CheckConnection("Clicked", "SwitchParam(3)"));
    ASSERT_TRUE(SignalConnector(widget, widget).CheckConnection("ValueChanged", "SwitchParam"));
    ASSERT_TRUE(connector.CheckConnection("ValueChanged", "SetInt"));
    emitter.clicked();
    EXPECT_EQ(binding->last, 3);

    binding.reset();
    EXPECT_EQ(widget.GetConnectionCount(&emitter), 1); // SetInt stays
    EXPECT_EQ(widget.GetConnectionCount(&widget), 0);
    emitter.clicked();
    emitter.valueChanged(5);
    widget.valueChanged(6);
    EXPECT_EQ(widget.calls, std::vector<std::string>{"SetInt(5)"});
    SignalInfo info;
    EXPECT_FALSE(widget.GetSlot("SwitchParam", info));
    EXPECT_FALSE(log.Contains("inexistent"));
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
