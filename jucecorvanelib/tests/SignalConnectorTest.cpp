// Connecting and disconnecting named signals and slots.

#include "jucecorvanelib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvanelib/tests/TestComponent.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Corvane::Testing::LogCapture;
using Testing::TestComponent;
using Calls = std::vector<std::string>;

TEST(SignalConnector, SameConnectionTwiceIsRefused)
{
    LogCapture log;
    TestComponent emitter, receiver;
    SignalConnector connector(emitter, receiver);
    EXPECT_TRUE(connector.CheckConnection("Clicked", "Reset"));
    EXPECT_FALSE(connector.CheckConnection("Clicked", "Reset"));
    EXPECT_TRUE(log.Contains("[SignalConnector::Connect] connection already exists Clicked"));
    emitter.clicked();
    EXPECT_EQ(receiver.calls, Calls{"Reset()"});
    EXPECT_EQ(receiver.GetConnectionCount(&emitter), 1);
}

TEST(SignalConnector, DisconnectStopsCallsAndOnlyOnce)
{
    LogCapture log;
    TestComponent emitter, receiver;
    SignalConnector connector(emitter, receiver);
    ASSERT_TRUE(connector.CheckConnection("Clicked", "Reset"));
    EXPECT_TRUE(connector.IsConnected("Clicked", "Reset"));
    EXPECT_TRUE(connector.Disconnect("Clicked", "Reset"));
    EXPECT_FALSE(connector.IsConnected("Clicked", "Reset"));
    emitter.clicked();
    EXPECT_TRUE(receiver.calls.empty());
    EXPECT_FALSE(connector.Disconnect("Clicked", "Reset"));
    EXPECT_TRUE(log.Contains("[SignalConnector::Disconnect] connection does not exist Clicked"));
    EXPECT_TRUE(connector.CheckConnection("Clicked", "Reset"));
    emitter.clicked();
    EXPECT_EQ(receiver.calls, Calls{"Reset()"});

    // Tables that never held the record, and a key without a signal table.
    TestComponent stranger;
    log.Clear();
    EXPECT_FALSE(SignalConnector(stranger, receiver).Disconnect("Clicked", "Reset"));
    EXPECT_TRUE(log.Contains("connection does not exist Clicked"));
    log.Clear();
    EXPECT_FALSE(SignalConnector::Disconnect(ConnectionKey{nullptr, "Clicked", &receiver, "Reset"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SignalConnector, WholeSlotTextIdentifiesAnAdapterConnection)
{
    TestComponent emitter, receiver;
    SignalConnector connector(emitter, receiver);
    ASSERT_TRUE(connector.CheckConnection("Clicked", "SetInt(1)"));
    ASSERT_TRUE(connector.CheckConnection("Clicked", "SetInt(2)"));
    EXPECT_FALSE(connector.IsConnected("Clicked", "SetInt"));
    EXPECT_TRUE(connector.IsConnected("Clicked", "SetInt(1)"));
    EXPECT_TRUE(connector.IsConnected("Clicked", "SetInt(2)"));
    emitter.clicked();
    EXPECT_EQ(receiver.calls, (Calls{"SetInt(1)", "SetInt(2)"}));
    EXPECT_TRUE(connector.Disconnect("Clicked", "SetInt(1)"));
    receiver.calls.clear();
    emitter.clicked();
    EXPECT_EQ(receiver.calls, Calls{"SetInt(2)"});
}

TEST(SignalConnector, SlotsRunInConnectionOrder)
{
    TestComponent emitter, receiver;
    SignalConnector connector(emitter, receiver);
    ASSERT_TRUE(connector.CheckConnection("ValueChanged", "SetInt"));
    ASSERT_TRUE(connector.CheckConnection("ValueChanged", "Reset()"));
    ASSERT_TRUE(connector.CheckConnection("ValueChanged", "SetValue($1, 0)"));
    emitter.valueChanged(4);
    EXPECT_EQ(receiver.calls, (Calls{"SetInt(4)", "Reset()", "SetValue(4,0)"}));
}

TEST(SignalConnector, ConnectionBrokenBehindItsBackCanBeRemade)
{
    TestComponent emitter, receiver;
    SignalConnector connector(emitter, receiver);
    ASSERT_TRUE(connector.CheckConnection("Clicked", "Reset"));
    emitter.clicked.disconnect_all_slots();
    EXPECT_TRUE(connector.IsConnected("Clicked", "Reset"));
    EXPECT_TRUE(connector.CheckConnection("Clicked", "Reset"));
    EXPECT_EQ(receiver.GetConnectionCount(&emitter), 1);
    emitter.clicked();
    EXPECT_EQ(receiver.calls, Calls{"Reset()"});
}

TEST(SignalConnector, ExceptionStopsAtTheSlot)
{
    LogCapture log;
    TestComponent emitter, receiver;
    receiver.RegisterSlot<void(int)>("Explode", e_void_int,
                                     [](int v)
                                     {
                                         if (v > 0)
                                             throw std::runtime_error("boom " + std::to_string(v));
                                         throw 0;
                                     });
    SignalConnector connector(emitter, receiver);
    ASSERT_TRUE(connector.CheckConnection("ValueChanged", "Explode"));
    ASSERT_TRUE(connector.CheckConnection("ValueChanged", "Explode(0)"));
    ASSERT_TRUE(connector.CheckConnection("ValueChanged", "SetInt"));
    EXPECT_NO_THROW(emitter.valueChanged(3));
    EXPECT_EQ(receiver.calls, Calls{"SetInt(3)"});
    EXPECT_TRUE(log.Contains("Exception in slot ValueChanged -> Explode: boom 3"));
    EXPECT_TRUE(log.Contains("Unknown exception in slot ValueChanged -> Explode(0)"));
}

// Every refusal of the connector, with the line it must log.
struct Refusal
{
    std::string signal;
    std::string slotText;
    std::string message;
};

class SignalConnectorRefusal : public testing::TestWithParam<Refusal>
{
};

TEST_P(SignalConnectorRefusal, LogsAndConnectsNothing)
{
    const Refusal& refusal = GetParam();
    LogCapture log;
    TestComponent emitter, receiver;
    emitter.RegisterSignal("NullSignal", e_void_int,
                           static_cast<boost::signals2::signal<void(int)>*>(nullptr));
    emitter.RegisterSignal("Bytes", e_void_bytes, &emitter.clicked);
    receiver.RegisterSlot<void(int)>("EmptySlot", e_void_int, std::function<void(int)>());
    SignalConnector connector(emitter, receiver);
    EXPECT_FALSE(connector.CheckConnection(refusal.signal, refusal.slotText));
    EXPECT_TRUE(log.Contains(refusal.message)) << testing::PrintToString(log.Lines());
    EXPECT_FALSE(connector.IsConnected(refusal.signal, refusal.slotText));
    EXPECT_EQ(receiver.GetConnectionCount(&emitter), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, SignalConnectorRefusal,
    testing::Values(Refusal{"Clicked", ")", " Bad slot name ')' : Missing parenthesis."},
                    Refusal{"Clicked", "", "The slot  does not exist in this component"},
                    Refusal{"Clicked", "SetInt (1)", "The slot SetInt  does not exist in this component"},
                    Refusal{"Nope", "Reset", "The signal Nope does not exist in this component"},
                    Refusal{"Nope", "Reset()", "The signal Nope does not exist in this component"},
                    Refusal{"ValueChanged", "SetDouble",
                            "The signal type e_void_int is not compatible with the slot type e_void_double"},
                    Refusal{"ValueChanged", "SetDouble($1)",
                            "Can't connect argument $1 of signal ValueChanged to argument 1 of slot "
                            "SetDouble: not the same type"},
                    Refusal{"NullSignal", "SetInt",
                            "[SignalConnector::Connect] any_cast<boost::signals2::signal<??? *> failed "},
                    Refusal{"ValueChanged", "EmptySlot",
                            "[SignalConnector::Connect] any_cast<boost::signals2::slot<??? *> failed "},
                    Refusal{"Bytes", "Reset()", "This signal type does not exist"}));

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
