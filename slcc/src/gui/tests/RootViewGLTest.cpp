// The root view on the test display with its software OpenGL: the context and its version, sizes
// against the display, the pacing of frames, and the order in which a frame is composed, read
// back from the X server.

#include "jucecorvanelib/src/DeclarativeUI/BaseView.h"
#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/DeclarativeUI/IOpenGLBackground.h"
#include "jucecorvanelib/src/graphics/GaussianBlur.h"
#include "jucecorvanelib/src/widgets/OpenGLRenderedSmartComponent.h"
#include "jucecorvanelib/src/widgets/OpenGLSlider.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"
#include "jucecorvanelib/tests/TestResources.h"
#include "slcc/src/gui/SonicloomViewComp.h"
#include "slcc/src/gui/tests/ScreenCapture.h"
#include "testsupport/LogCapture.h"

#include <juce_opengl/juce_opengl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>

namespace Corvane::SonicLoom
{
namespace
{

using namespace JuceCorvaneLib;
using namespace JuceCorvaneLib::DeclarativeUI;

void Pump(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

bool PumpUntil(const std::function<bool()>& done, int limitMs = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done() && std::chrono::steady_clock::now() < end)
        Pump(10);
    return done();
}

class CountingBackground : public IOpenGLBackground
{
public:
    std::atomic<int> calls{0};
    void RenderOpenGLBackground() override { ++calls; }
};

// A widget of the OpenGL pass that blurs a few bright bars.
class BlurredBars : public SmartComponent
{
public:
    BlurredBars() : SmartComponent("blurred") { renderedWithinParentContext = true; }
    void RenderOpenGLWithinParentContext() override
    {
        using namespace juce::gl;
        const auto w = static_cast<float>(getWidth());
        const auto h = static_cast<float>(getHeight());
        glOrtho(0.0, w, 0.0, h, -1.0, 1.0);
        blur.Apply(GetCorvaneContext(), {0, 0, w, h},
                   [w, h]
                   {
                       glOrtho(0.0, w, 0.0, h, -1.0, 1.0);
                       for (int i = 0; i < 4; ++i)
                           OpenGLGraphicalUtility::FillRect({10.0f + 25.0f * i, 10.0f, 8.0f, h - 20.0f},
                                                            juce::Colour(0xff40ff80u));
                   });
    }
    void OnOpenGLContextClosing() override
    {
        blur.Release();
        SmartComponent::OnOpenGLContextClosing();
    }

private:
    OpenGLGraphicalUtility::GaussianBlur blur{4.0f, 1.0f};
};

SmartComponent* AddChild(SmartComponent& parent, std::unique_ptr<SmartComponent> child,
                         juce::Rectangle<int> bounds, juce::uint32 colour)
{
    child->setBounds(bounds);
    if (colour != 0)
        child->SetBackgroundColour(juce::Colour(colour));
    SmartComponent* raw = parent.AddSmartChild(std::move(child));
    parent.addAndMakeVisible(raw);
    return raw;
}

// A base view in a window of its own, holding its root view.
struct Window
{
    explicit Window(ViewComp& v, int width = 400, int height = 300) : view(v), base(nullptr, &view, true)
    {
        view.SetBaseView(&base);
        view.SetSize(width, height);
        base.addToDesktop(0);
        base.setTopLeftPosition(0, 0);
        base.setVisible(true);
        Pump(50);
    }
    ~Window() { base.removeFromDesktop(); }

    ViewComp& view;
    BaseView base;
};

TEST(RootViewGL, ContextVersionSizesAndFramePacing)
{
    JuceCorvaneLib::Testing::UseTreeResources();
    juce::ScopedJuceInitialiser_GUI juce;
    Corvane::Testing::LogCapture log;
    ViewComp view("view");
    CountingBackground background;
    view.SetBackgroundRenderer(&background);
    Window window(view);
    EXPECT_TRUE(window.base.ShouldPaintInSoftware());

    view.InitOpenGLRendering();
    ASSERT_NE(view.GetOpenGLContext(), nullptr) << log.Text();
    EXPECT_EQ(log.Count("Found OpenGl version : 4"), 1) << window.base.GetOpenGLVersion();
    EXPECT_EQ(log.Count("[Images] Total Loading time : "), 1);
    EXPECT_EQ(log.Count(" ms."), 1);
    EXPECT_FALSE(window.base.GetOpenGLVersion().empty());
    ASSERT_TRUE(PumpUntil([&] { return view.HasRenderedFirstFrame(); }));
    EXPECT_FALSE(window.base.ShouldPaintInSoftware());
    EXPECT_GT(background.calls.load(), 0);

    // About 50 frames a second while a background renderer asks for continuous frames.
    const int before = view.GetComposedFrameCount();
    Pump(1000);
    const int perSecond = view.GetComposedFrameCount() - before;
    EXPECT_GE(perSecond, 25);
    EXPECT_LE(perSecond, 75);

    DeclarativeUI::Testing::CallSlot<void(int)>(view, "SetOpenGLRendering", 1);
    Pump(100);
    const int stopped = view.GetComposedFrameCount();
    Pump(400);
    EXPECT_EQ(view.GetComposedFrameCount(), stopped);
    DeclarativeUI::Testing::CallSlot<void(int)>(view, "SetOpenGLRendering", 0);
    Pump(400);
    EXPECT_GE(view.GetComposedFrameCount() - stopped, 10);

    // The display limits the root view's height, never the main view's.
    const juce::Displays::Display* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE(display, nullptr);
    view.SetSize(800, 5000);
    EXPECT_EQ(view.getHeight(), display->userArea.getHeight() - 22);
    SonicloomViewComp main;
    main.SetSize(800, 5000);
    EXPECT_EQ(main.getHeight(), 5000);

    view.DestroyOpenGLContext();
    EXPECT_TRUE(window.base.ShouldPaintInSoftware());
}

juce::Image Capture(const juce::Rectangle<int>& area)
{
    const auto pixels =
        Testing::CaptureScreenArea(area.getX(), area.getY(), area.getWidth(), area.getHeight());
    juce::Image image(juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    if (pixels.size() != static_cast<std::size_t>(area.getWidth() * area.getHeight()))
        return image;
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
            image.setPixelAt(x, y, juce::Colour(pixels[static_cast<std::size_t>(y * area.getWidth() + x)]));
    return image;
}

TEST(RootViewGL, AFrameShowsTheOpenGLPanelOverTheSkinsAroundIt)
{
    JuceCorvaneLib::Testing::UseTreeResources();
    juce::ScopedJuceInitialiser_GUI juce;
    ViewComp view("view");
    Window window(view);
    auto* skin = AddChild(view, std::make_unique<SmartComponent>("skin"), {20, 20, 360, 260}, 0xff3050a0u);
    auto* panel = AddChild(*skin, std::make_unique<OpenGLRenderedSmartComponent>("panel"), {20, 20, 120, 80},
                           0xffe0a020u);
    AddChild(*panel, std::make_unique<SmartComponent>("label"), {10, 10, 40, 20}, 0xff202020u);
    auto* knob = static_cast<OpenGLSlider*>(
        AddChild(*skin, std::make_unique<OpenGLSlider>("knob"), {180, 20, 128, 128}, 0));
    knob->discColour = 0xff20a0ffu;
    knob->SetReading({0.7f});
    auto* bars = AddChild(*skin, std::make_unique<BlurredBars>(), {20, 140, 120, 100}, 0);
    for (auto* c : {skin, panel, static_cast<SmartComponent*>(knob), bars})
        c->InitOpenGLRendering();

    view.InitOpenGLRendering();
    ASSERT_NE(view.GetOpenGLContext(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return view.GetComposedFrameCount() >= 1; }));
    Pump(200);

    const juce::Rectangle<int> onScreen = window.base.getScreenBounds();
    const juce::Image frame = Capture(onScreen);
    JuceCorvaneLib::Testing::SaveImage(frame, "rootview-opengl-frame");
    // Inside the panel its own colour, not the skin under it; beside it the skin; outside the
    // skin the view's background over black.
    const juce::Point<int> inPanel(20 + 20 + 100, 20 + 20 + 60);
    const juce::Point<int> besideOnSkin(20 + 150, 20 + 60);
    EXPECT_EQ(frame.getPixelAt(inPanel.x, inPanel.y).getARGB(), 0xffe0a020u);
    EXPECT_EQ(frame.getPixelAt(20 + 20 + 15, 20 + 20 + 15).getARGB(), 0xff202020u) << "the panel's child";
    EXPECT_EQ(frame.getPixelAt(besideOnSkin.x, besideOnSkin.y).getARGB(), 0xff3050a0u);
    // The knob's ring is drawn (its base colour), and the blurred bars spread green over the skin.
    const juce::Colour ring = frame.getPixelAt(20 + 180 + 64, 20 + 20 + 128 - 68 + 36);
    EXPECT_NE(ring.getARGB(), 0xff3050a0u);
    EXPECT_GT(frame.getPixelAt(20 + 20 + 14, 20 + 140 + 50).getGreen(), 0x80) << "a blurred bar";
    EXPECT_NE(frame.getPixelAt(20 + 20 + 10 + 8 + 2, 20 + 140 + 50).getARGB(), 0xff3050a0u)
        << "the blur reaches beyond the bar";

    // The same view painted in software shows the same tree.
    view.DestroyOpenGLContext();
    Pump(100);
    EXPECT_EQ(panel->getCachedComponentImage(), nullptr);
    const juce::Image software =
        window.base.createComponentSnapshot(window.base.getLocalBounds(), true, 1.0f);
    JuceCorvaneLib::Testing::SaveImage(software, "rootview-software-frame");
    EXPECT_EQ(software.getPixelAt(inPanel.x, inPanel.y).getARGB(), 0xffe0a020u);
    EXPECT_EQ(software.getPixelAt(besideOnSkin.x, besideOnSkin.y).getARGB(), 0xff3050a0u);
    EXPECT_NE(software.getPixelAt(20 + 180 + 64, 20 + 20 + 128 - 68 + 36).getARGB(), 0xff3050a0u);
}

} // namespace
} // namespace Corvane::SonicLoom
