// Registration of component listeners, when either side is destroyed first.

#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponentListeners.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Corvane::Testing::LogCapture;

// Stands for a smart component: announces its deletion first thing, as the
// real one does in its destructor.
class FakeComponent : public SmartComponentListeners
{
public:
    explicit FakeComponent(std::string name) : name(std::move(name)) {}
    ~FakeComponent() override { NotifyListenersOfDeletion(Token()); }

    SmartComponent* Token() { return reinterpret_cast<SmartComponent*>(this); }
    std::vector<const ISmartComponentListener*> CallOrder()
    {
        std::vector<const ISmartComponentListener*> order;
        ForEachListener([&](ISmartComponentListener& l) { order.push_back(&l); });
        return order;
    }
    bool AnyEscapeUsed()
    {
        bool used = false;
        ForEachListener([&](ISmartComponentListener& l)
                        { used = l.onSmartComponentEscapeKeyPressed(Token()) || used; });
        return used;
    }

protected:
    std::string GetListenersOwnerName() const override { return name; }

private:
    std::string name;
};

class RecordingListener : public ISmartComponentListener
{
public:
    using ISmartComponentListener::ISmartComponentListener;
    void onSmartComponentDeleted(SmartComponent* c) override
    {
        deleted.push_back(reinterpret_cast<std::uintptr_t>(c));
    }
    std::vector<std::uintptr_t> deleted; // addresses only: the component is gone when they are compared
};

TEST(SmartComponentListener, DestroyedListenerLeavesEveryComponent)
{
    LogCapture log;
    FakeComponent a("a"), b("b"), c("c");
    auto listener = std::make_unique<RecordingListener>("watcher");
    for (FakeComponent* component : {&a, &b, &c})
        component->AddListener(listener.get());
    EXPECT_EQ(listener->GetWatchedCount(), 3u);
    EXPECT_TRUE(log.Contains("Add Listeners for widget b : watcher"));
    listener.reset();
    for (FakeComponent* component : {&a, &b, &c})
        EXPECT_EQ(component->GetListenerCount(), 0u);
    EXPECT_EQ(log.Count("Remove Listeners for widget "), 3);
    EXPECT_TRUE(log.Contains("Remove Listeners for widget c : watcher"));
}

TEST(SmartComponentListener, DestroyedComponentTellsEachListenerOnce)
{
    RecordingListener first("first"), second("second");
    auto component = std::make_unique<FakeComponent>("panel");
    const auto token = reinterpret_cast<std::uintptr_t>(component->Token());
    component->AddListener(&first);
    component->AddListener(&second);
    component->AddListener(&first); // kept once on both sides
    EXPECT_EQ(component->GetListenerCount(), 2u);
    EXPECT_EQ(first.GetWatchedCount(), 1u);
    component.reset();
    EXPECT_EQ(first.deleted, std::vector<std::uintptr_t>{token});
    EXPECT_EQ(second.deleted, std::vector<std::uintptr_t>{token});
    EXPECT_EQ(first.GetWatchedCount(), 0u);
    EXPECT_EQ(second.GetWatchedCount(), 0u);
}

TEST(SmartComponentListener, RemovingAStrangerLogsNothing)
{
    LogCapture log;
    FakeComponent a("a"), b("b");
    RecordingListener listener("l");
    a.AddListener(&listener);
    b.RemoveListener(&listener);
    EXPECT_FALSE(log.Contains("Remove Listeners"));
    EXPECT_TRUE(listener.IsWatching(&a));
    a.RemoveListener(&listener);
    EXPECT_FALSE(listener.IsWatching(&a));
    EXPECT_EQ(a.GetListenerCount(), 0u);
}

TEST(SmartComponentListener, ListenersAreCalledInAddressOrderWithNeutralDefaults)
{
    std::vector<std::unique_ptr<ISmartComponentListener>> listeners;
    for (int i = 0; i < 8; ++i)
        listeners.push_back(std::make_unique<ISmartComponentListener>("l" + std::to_string(i)));
    FakeComponent component("c");
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        component.AddListener(it->get());
    const auto order = component.CallOrder();
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), std::less<const ISmartComponentListener*>()));
    EXPECT_EQ(order.size(), 8u);

    ISmartComponentListener& plain = *listeners.front();
    EXPECT_FALSE(component.AnyEscapeUsed());
    EXPECT_FALSE(plain.onSmartComponentArrowKeyPressed(component.Token(), true));
    EXPECT_TRUE(plain.onSmartComponentVisibilityRequested(component.Token(), false));
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
