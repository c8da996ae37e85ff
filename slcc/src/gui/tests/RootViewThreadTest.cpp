// The root view's render thread against a tree that the message thread deletes and rebuilds:
// frames read the tree only under the message lock, and a frame that cannot have it draws the
// last composed frame again. Run again under ThreadSanitizer.

#include "jucecorvanelib/src/DeclarativeUI/BaseView.h"
#include "jucecorvanelib/src/DeclarativeUI/IOpenGLBackground.h"
#include "jucecorvanelib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvanelib/src/widgets/OpenGLRenderedSmartComponent.h"
#include "jucecorvanelib/src/widgets/OpenGLSlider.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

// The software OpenGL driver keeps allocations that the leak check, run after the driver is
// unloaded, can no longer attribute to it; this program is here for the race check, and the
// leak check of every other program still runs.
extern "C" const char* __lsan_default_options()
{
    return "detect_leaks=0";
}

namespace Corvane::SonicLoom
{
namespace
{

using namespace JuceCorvaneLib;

// The software renderer draws on the render thread itself: its own worker threads share state
// that the race detector cannot see guarded, and they would hide what this test looks for.
const bool singleThreadedRenderer = [] { return ::setenv("LP_NUM_THREADS", "0", 1) == 0; }();
using namespace JuceCorvaneLib::DeclarativeUI;

class Background : public IOpenGLBackground
{
public:
    std::atomic<int> calls{0};
    void RenderOpenGLBackground() override { ++calls; }
};

SmartComponent* Add(SmartComponent& parent, std::unique_ptr<SmartComponent> child,
                    juce::Rectangle<int> bounds)
{
    child->setBounds(bounds);
    child->SetBackgroundColour(juce::Colour(0xff404040u));
    SmartComponent* raw = parent.AddSmartChild(std::move(child));
    parent.addAndMakeVisible(raw);
    raw->InitOpenGLRendering();
    return raw;
}

TEST(RootViewThreads, TheTreeIsRebuiltWhileTheRenderThreadRenders)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ViewComp view("view");
    Background background;
    view.SetBackgroundRenderer(&background);
    BaseView base(nullptr, &view, true);
    view.SetBaseView(&base);
    view.SetSize(200, 150);
    base.addToDesktop(0);
    base.setVisible(true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    view.InitOpenGLRendering();
    ASSERT_NE(view.GetOpenGLContext(), nullptr);

    for (int round = 0; round < 200; ++round)
    {
        view.DeleteAllSmartChildren();
        auto* skin = Add(view, std::make_unique<SmartComponent>("skin"), {10, 10, 180, 130});
        auto* panel = Add(*skin, std::make_unique<OpenGLRenderedSmartComponent>("panel"), {10, 10, 60, 40});
        panel->OnOpenGLContextCreated();
        Add(*panel, std::make_unique<SmartComponent>("label"), {5, 5, 30, 10});
        auto* knob =
            static_cast<OpenGLSlider*>(Add(*skin, std::make_unique<OpenGLSlider>("knob"), {90, 10, 64, 64}));
        knob->SetReading({static_cast<float>(round % 10) / 10.0f});
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    }
    EXPECT_GT(view.GetComposedFrameCount(), 20);
    EXPECT_GT(view.GetRepeatedFrameCount(), 0) << "frames that found the tree changing drew the last frame";
    EXPECT_GT(background.calls.load(), 0);
    view.DestroyOpenGLContext();
    base.removeFromDesktop();
}

} // namespace
} // namespace Corvane::SonicLoom
