#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <boost/signals2/signal.hpp>
#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Corvane::JuceCorvaneLib
{
class IMessagePopup;
class IOpenGLBackground;
} // namespace Corvane::JuceCorvaneLib

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class BaseView;
class CorvaneContext;

// The root of every built widget tree: it owns the tree's drawing context and the OpenGL context
// in which the whole tree is rendered (attached to its base view), reports a failed GUI load to
// the user, and offers the signal "GuiWillRebuild" and the slot "SetOpenGLRendering".
//
// How a frame is composed. Stock JUCE renders the renderer's frame first and then, with component
// painting on, draws its own software painting of the component over it, with no hook after. The
// tree needs the opposite order for its OpenGL-rendered widgets to show over the skins around
// them, so component painting stays off and each frame is composed here, in a frame buffer of
// the view's own:
//   1. cleared to opaque black, blending set, the OpenGL background (RenderOpenGLBackground);
//   2. the software painting of the base view and everything in it, kept from frame to frame in
//      a texture that is repainted only where the tree asked for a repaint (the invalidated areas
//      are recorded by a cached image on this view, since JUCE keeps them to itself), drawn over;
//   3. the tree's OpenGL pass (viewport and scissor of the view, RenderOpenGL) on top;
// and last that frame buffer is drawn to the screen. The render thread reads the tree only under
// a try-lock of the message lock; when it cannot have it (the message thread is changing the
// tree, or the context is going away) the last composed frame is drawn again.
//
// Frames are paced by a 20 ms message-thread timer: requested frames wait for its next tick, and
// while a background renderer is set every tick asks for one frame.
class ViewComp : public SmartComponent,
                 public juce::DragAndDropContainer,
                 public juce::OpenGLRenderer,
                 private juce::Timer
{
public:
    // An asynchronous two-button alert: title, message, first and second button texts, and what
    // to do with the result (not 0: the first button).
    using AlertFunction = std::function<void(const std::string&, const std::string&, const std::string&,
                                             const std::string&, std::function<void(int)>)>;

    static constexpr int kFrameRate = 50;
    static constexpr std::size_t kImageCacheSize = 64u * 1024u * 1024u;

    explicit ViewComp(const std::string& name);
    ~ViewComp() override;

    // ---- SmartComponent overrides ----
    void PaintDebugOverlay(juce::Graphics& g) override;
    // Creates and attaches the OpenGL context (after the window is shown).
    void InitOpenGLRendering() override;
    void ApplyChildLayout() override;
    void RefreshLayout() override;
    void SetSize(int width, int height) override;
    // The user-area height of the display below the view's top, minus 22.
    int GetMaximumHeight() const override;
    void DeleteAllSmartChildren() override;

    // ---- Renderer hooks (render thread) ----
    void newOpenGLContextCreated() override;
    void renderOpenGL() override;
    virtual void RenderOpenGLBackground();
    void openGLContextClosing() override;
    virtual bool IsReadyToRender() const;
    virtual void LayoutBaseView();

    void SetBaseView(BaseView* view);
    BaseView* GetBaseView() const { return baseView; }
    // Opens the product's "ResourcesUrl" (http or https only).
    void OpenResourcesPage();
    void SetBackgroundRenderer(IOpenGLBackground* renderer) { backgroundRenderer = renderer; }
    IOpenGLBackground* GetBackgroundRenderer() const { return backgroundRenderer; }
    IMessagePopup* GetMessagePopup() const { return messagePopup; }

    // Detaches and destroys the OpenGL context (message thread); the view paints in software.
    void DestroyOpenGLContext();
    juce::OpenGLContext* GetOpenGLContext() const { return openGLContext.get(); }
    CorvaneContext& GetRenderingContext() { return *renderingContext; }
    // The whole software painting is repainted at the next frame.
    void InvalidateComposedTree();
    // Asks for a frame at the next tick.
    void RequestFrame();

    bool IsRenderingEnabled() const { return renderingEnabled.load(); }
    bool HasRenderedFirstFrame() const { return firstFrameRendered.load(); }
    // Frames composed, and frames that drew the last composed one again.
    int GetComposedFrameCount() const { return composedFrames.load(); }
    int GetRepeatedFrameCount() const { return repeatedFrames.load(); }
    int GetRequestedHeight() const { return requestedHeight; }
    // Makes a frame that is waiting for the message lock give up (it draws the last frame).
    void AbortPendingFrame() { renderLock.abort(); }

    void SetAlertFunction(AlertFunction function) { showAlert = std::move(function); }
    // The pacing period; 1000 / kFrameRate unless a test sets another.
    void SetFramePeriod(int milliseconds) { framePeriodMs = milliseconds; }
    // How long InitOpenGLRendering waits for the context to report its version.
    void SetContextWait(int milliseconds) { contextWaitMs = milliseconds; }

    bool debugRepaintFlash = false;

private:
    class DirtyRecorder;
    struct Frame;

    void timerCallback() override;
    void FinishContextCreation();
    bool ComposeFrame(int targetFrameBuffer);
    void DrawLastFrame(int targetFrameBuffer);
    void ReleaseFrameBuffers();
    void ReportLoadingError(const std::string& errorText);

    std::atomic<bool> renderingEnabled{true};
    int frameRate = kFrameRate;
    std::atomic<bool> firstFrameRendered{false};
    IOpenGLBackground* backgroundRenderer = nullptr;
    std::chrono::steady_clock::time_point lastFrameTime{};
    float elapsedRenderTime = 0.0f;
    BaseView* baseView = nullptr;
    bool inSetSize = false;
    int requestedHeight = 0;
    IMessagePopup* messagePopup = nullptr;
    boost::signals2::signal<void()> guiWillRebuild;
    std::unique_ptr<CorvaneContext> renderingContext;
    std::unique_ptr<juce::OpenGLContext> openGLContext;

    // Shared with the render thread.
    juce::MessageManager::Lock renderLock;
    std::atomic<bool> detaching{false};
    std::atomic<bool> awaitingContext{false};
    std::atomic<bool> contextCreated{false};
    std::atomic<bool> frameRequested{false};
    std::atomic<bool> continuousRendering{false};
    std::atomic<int> composedFrames{0};
    std::atomic<int> repeatedFrames{0};
    std::mutex versionMutex;
    std::string versionText;
    std::unique_ptr<Frame> frame;

    AlertFunction showAlert;
    int framePeriodMs = 1000 / kFrameRate;
    int contextWaitMs = 5000;
    juce::WaitableEvent contextReady;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
