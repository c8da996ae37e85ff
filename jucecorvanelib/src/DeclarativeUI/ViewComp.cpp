// The root view on the message thread: construction, the base view, the reported load failure,
// sizes and layout, and the creation and destruction of the OpenGL context.

#include "jucecorvanelib/src/DeclarativeUI/ViewComp.h"

#include "jucecorvanelib/src/CorvaneImageManager.h"
#include "jucecorvanelib/src/DeclarativeUI/BaseView.h"
#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/DeclarativeUI/IOpenGLBackground.h"
#include "jucecorvanelib/src/DeclarativeUI/IProductInformation.h"
#include "jucecorvanelib/src/DeclarativeUI/IUIBuilder.h"
#include "jucecorvanelib/src/DeclarativeUI/ProductIdentifier.h"
#include "jucecorvanelib/src/DeclarativeUI/ViewCompFrame.h"
#include "jucecorvanelib/src/dialogs/IMessagePopup.h"
#include "jucecorvanelib/src/widgets/CvTopLevelComponent.h"
#include "logging/Log.h"
#include "platform/url/UrlOpener.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

void ShowJuceAlert(const std::string& title, const std::string& message, const std::string& first,
                   const std::string& second, std::function<void(int)> done)
{
    juce::AlertWindow::showOkCancelBox(juce::MessageBoxIconType::InfoIcon, title, message, first, second,
                                       nullptr, juce::ModalCallbackFunction::create(std::move(done)));
}

// The major version of a GL_VERSION text, read as a number ("10.1" is 10); 0 when it does not
// start with a digit.
int MajorVersion(const std::string& text)
{
    int major = 0;
    for (const char c : text)
    {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0)
            break;
        major = major > INT_MAX / 10 ? INT_MAX : major * 10 + (c - '0');
    }
    return major;
}

bool IsWebAddress(const std::string& url)
{
    const juce::String text(url);
    return text.startsWithIgnoreCase("http://") || text.startsWithIgnoreCase("https://");
}

} // namespace

ViewComp::ViewComp(const std::string& name)
    : SmartComponent(name), renderingContext(std::make_unique<CorvaneContext>()),
      frame(std::make_unique<Frame>())
{
    RegisterSignal<void()>("GuiWillRebuild", e_void_void, &guiWillRebuild);
    RegisterSlot<void(int)>("SetOpenGLRendering", e_void_int,
                            [this](int value)
                            {
                                renderingEnabled.store(value == 0);
                                if (value == 0)
                                    RequestFrame();
                            });
    SetContext(renderingContext.get());
    SetBackgroundColour(juce::Colour(0xEE2A2A2Au));
    setOpaque(true);
    setCachedComponentImage(new DirtyRecorder(*this));
    showAlert = ShowJuceAlert;
}

ViewComp::~ViewComp()
{
    stopTimer();
    DestroyOpenGLContext();
    // The main view's root view is a member of it, gone before its base view part.
    if (baseView != nullptr && baseView->GetViewComp() == this)
        baseView->SetViewComp(nullptr);
    DeleteAllSmartChildren();
    setCachedComponentImage(nullptr);
    SetContext(nullptr);
}

void ViewComp::SetBaseView(BaseView* view)
{
    baseView = view;
    if (view == nullptr)
        return;
    setVisible(true);
    view->addChildComponent(this);
    setTopLeftPosition(0, 0);
    IUIBuilder* builder = view->GetUIBuilder();
    const std::string errorText = builder != nullptr ? builder->GetErrorText() : std::string();
    if (errorText.empty())
    {
        view->SetGuiValid(true);
        return;
    }
    ReportLoadingError(errorText);
}

void ViewComp::ReportLoadingError(const std::string& errorText)
{
    messagePopup = dynamic_cast<IMessagePopup*>(FindChild("MessagePopup", true));
    if (messagePopup != nullptr)
    {
        messagePopup->ResetContent(IMessagePopup::kError);
        messagePopup->SetMessage("Error on GUI loading: " + errorText);
        messagePopup->SetButton(
            0, "Ok", [] { return true; }, true, true);
        messagePopup->SetButton(
            1, "Reinstall",
            [this]
            {
                OpenResourcesPage();
                return true;
            },
            true, true);
        messagePopup->GetTopLevelComponent()->OpenComponent();
        baseView->SetGuiValid(true);
        return;
    }
    showAlert("Error while loading the plugin interface",
              "Something went wrong, we strongly recommend you to reinstall the product.", "Reinstall",
              "Cancel",
              [self = juce::Component::SafePointer<ViewComp>(this)](int result)
              {
                  if (result != 0 && self != nullptr)
                      self->OpenResourcesPage();
              });
    baseView->SetGuiValid(false);
}

void ViewComp::OpenResourcesPage()
{
    IUIBuilder* builder = baseView != nullptr ? baseView->GetUIBuilder() : nullptr;
    IProductInformation* presets = builder != nullptr ? builder->GetPresetManager() : nullptr;
    if (presets == nullptr)
        return;
    const std::optional<std::string> url = presets->GetProductInfoUrl(GetProductIdentifier(), "ResourcesUrl");
    if (!url)
        return;
    if (!IsWebAddress(*url))
    {
        WriteLog("gui", ELogLevel::Warning,
                 "Refused to open a resources page that is no web address: ", *url);
        return;
    }
    UrlOpener::Shared()->OpenUrl(*url);
}

void ViewComp::SetSize(int width, int height)
{
    requestedHeight = height;
    const int limited = std::min(height, GetMaximumHeight());
    if (inSetSize)
    {
        setBounds(getX(), getY(), width, limited);
        return;
    }
    inSetSize = true;
    setBounds(getX(), getY(), width, limited);
    LayoutBaseView();
    inSetSize = false;
    lastFrameTime = std::chrono::steady_clock::now();
}

int ViewComp::GetMaximumHeight() const
{
    const juce::Point<int> onScreen = localPointToGlobal(juce::Point<int>());
    const juce::Displays& displays = juce::Desktop::getInstance().getDisplays();
    if (displays.displays.isEmpty())
        return INT_MAX - 22;
    const juce::Displays::Display* display = displays.getDisplayForPoint(onScreen, false);
    if (display == nullptr)
        return INT_MAX - 22;
    return display->userArea.getHeight() - getY() - 22;
}

void ViewComp::ApplyChildLayout()
{
    SmartComponent::ApplyChildLayout();
    if (CorvaneContext* context = GetCorvaneContext())
        context->FitReadBackImage();
    if (!inSetSize)
        LayoutBaseView();
}

void ViewComp::RefreshLayout()
{
    SmartComponent::RefreshLayout();
    CorvaneContext* context = GetCorvaneContext();
    if (context == nullptr || getWidth() <= 0 || getHeight() <= 0)
        return;
    const juce::Point<int> centre = localPointToGlobal(getLocalBounds().getCentre());
    const juce::Displays& displays = juce::Desktop::getInstance().getDisplays();
    if (!displays.displays.isEmpty())
    {
        if (const auto* display = displays.getDisplayForPoint(centre, false);
            display != nullptr && display->scale > 0)
            context->SetRenderScale(static_cast<float>(display->scale));
    }
    context->FitReadBackImage();
}

void ViewComp::LayoutBaseView()
{
    if (baseView != nullptr)
        baseView->setBounds(0, 0, getWidth(), getHeight());
}

void ViewComp::DeleteAllSmartChildren()
{
    // A frame waiting for the message lock gives up: the tree is going away under it.
    AbortPendingFrame();
    SmartComponent::DeleteAllSmartChildren();
    InvalidateComposedTree();
}

void ViewComp::PaintDebugOverlay(juce::Graphics& g)
{
    if (!debugRepaintFlash)
        return;
    const float r = static_cast<float>(std::rand()) / 2147483648.0f;
    const juce::Colour base = juce::Colour::fromHSV(0.0f, 0.7f, 0.7f, 64.0f / 255.0f);
    g.setColour(base.withHue(base.getHue() + r));
    g.fillRect(g.getClipBounds());
}

bool ViewComp::IsReadyToRender() const
{
    return baseView == nullptr || baseView->IsReadyToRender();
}

void ViewComp::RenderOpenGLBackground()
{
    if (backgroundRenderer != nullptr && !frozenInImage.load())
        backgroundRenderer->RenderOpenGLBackground();
}

void ViewComp::InitOpenGLRendering()
{
    if (baseView == nullptr)
        return;
    DestroyOpenGLContext();
    openGLContext = std::make_unique<juce::OpenGLContext>();
    openGLContext->setContinuousRepainting(false);
    openGLContext->setImageCacheSize(kImageCacheSize);
    openGLContext->setRenderer(this);
    openGLContext->setMultisamplingEnabled(true);
    juce::OpenGLPixelFormat format(8, 8, 16, 1);
    format.multisamplingLevel = 4;
    openGLContext->setPixelFormat(format);
    // The frame is composed here (see the class comment), not by JUCE.
    openGLContext->setComponentPaintingEnabled(false);
    contextReady.reset();
    {
        std::lock_guard<std::mutex> lock(versionMutex);
        versionText.clear();
    }
    awaitingContext.store(true);
    openGLContext->attachTo(*baseView);
    startTimer(framePeriodMs > 0 ? framePeriodMs : 1000 / frameRate);
    if (auto* popup = dynamic_cast<SmartComponent*>(messagePopup))
        popup->ApplyChildLayout();
    renderingContext->SetOwner(this);
    renderingContext->SetOpenGLContext(openGLContext.get());

    const bool created = baseView->isShowing() && contextReady.wait(contextWaitMs);
    awaitingContext.store(false);
    std::string version;
    {
        std::lock_guard<std::mutex> lock(versionMutex);
        version = versionText;
    }
    if (!created || version.empty())
    {
        WriteLog("gui", ELogLevel::Warning, "glGetString returned nullptr");
        DestroyOpenGLContext();
        return;
    }
    baseView->SetOpenGLVersion(version);
    continuousRendering.store(backgroundRenderer != nullptr);
    const int major = MajorVersion(version);
    if (major >= 2)
        renderingContext->FitReadBackImage();
    else
        DestroyOpenGLContext();
    WriteLog("gui", ELogLevel::Notice, "Found OpenGl version : ", major);
    WriteLog("timing", ELogLevel::Notice, "[Images] Total Loading time : ",
             CSingleton<CorvaneImageManager>::getInstance()->GetTotalLoadingTime() / 1000, " ms.");
    FinishContextCreation();
}

void ViewComp::FinishContextCreation()
{
    if (openGLContext == nullptr || !contextCreated.exchange(false))
        return;
    // The widgets install their cached textures here, on the message thread, where the repaint
    // that comes with them is allowed.
    OnOpenGLContextCreated();
    InvalidateComposedTree();
}

void ViewComp::DestroyOpenGLContext()
{
    if (openGLContext == nullptr)
        return;
    stopTimer();
    // A frame waiting for the message lock must give up: detaching waits for the render thread.
    detaching.store(true);
    renderLock.abort();
    openGLContext->detach();
    renderingContext->SetOpenGLContext(nullptr);
    openGLContext.reset();
    detaching.store(false);
    contextCreated.store(false);
    firstFrameRendered.store(false);
}

void ViewComp::RequestFrame()
{
    frameRequested.store(true);
}

void ViewComp::timerCallback()
{
    FinishContextCreation();
    if (openGLContext == nullptr || !renderingEnabled.load())
        return;
    if (frameRequested.exchange(false) || continuousRendering.load())
        openGLContext->triggerRepaint();
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
