// The flags that the render thread's walk reads while the message thread freezes and unfreezes
// components (run under ThreadSanitizer too).

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

TEST(SmartComponentThreads, TheRenderWalkReadsFrozenFlagsWhileTheyChange)
{
    SmartComponent root("root");
    auto* child = root.AddSmartChild(std::make_unique<SmartComponent>("child"));
    root.addAndMakeVisible(child);
    auto* grandChild = child->AddSmartChild(std::make_unique<SmartComponent>("grand"));
    child->addAndMakeVisible(grandChild);

    std::atomic<bool> stop{false};
    std::atomic<int> frozenSeen{0};
    std::thread render(
        [&]
        {
            while (!stop.load())
            {
                child->RenderOpenGL({});
                grandChild->RenderOpenGL({});
                if (grandChild->IsInBufferedImage())
                    ++frozenSeen;
            }
        });
    for (int i = 0; i < 20000; ++i)
    {
        root.frozenInImage = (i % 2) == 0;
        root.bufferedImageDirty = (i % 3) == 0;
    }
    stop = true;
    render.join();
    root.frozenInImage = false;
    child->RenderOpenGL({});
    grandChild->RenderOpenGL({});
    EXPECT_FALSE(child->ancestorFrozen);
    EXPECT_FALSE(grandChild->IsInBufferedImage());
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
