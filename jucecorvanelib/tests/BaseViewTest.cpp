// The base view and the root view without a display: the layout-file list and its copies, the
// error screen, the report of a failed load, the delayed rebuild, sizes and the rendering slot.

#include "jucecorvanelib/src/DeclarativeUI/BaseView.h"
#include "jucecorvanelib/src/DeclarativeUI/IProductInformation.h"
#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/IUIBuilder.h"
#include "jucecorvanelib/src/DeclarativeUI/ProductIdentifier.h"
#include "jucecorvanelib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvanelib/src/dialogs/MessagePopup.h"
#include "jucecorvanelib/src/widgets/buttons/IButton.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"
#include "jucecorvanelib/tests/TestResources.h"
#include "platform/url/tests/FakeUrlOpener.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

namespace fs = std::filesystem;
using Corvane::Testing::LogCapture;

class ProductInformation : public IProductInformation
{
public:
    std::optional<std::string> url;
    int askedProduct = -1;
    std::optional<std::string> GetProductInfoUrl(int product, const std::string& key) override
    {
        askedProduct = product;
        return key == "ResourcesUrl" ? url : std::nullopt;
    }
};

class FakeBuilder : public IUIBuilder
{
public:
    std::string errorText;
    BaseView* baseView = nullptr;
    ProductInformation presets;
    std::vector<SmartComponent*> widgets;
    std::unique_ptr<juce::Component> debugWindow;
    ISmartComponentListener* controller = nullptr;
    std::vector<std::string> log;

    std::string GetErrorText() const override { return errorText; }
    void SetBaseView(BaseView* view) override { baseView = view; }
    void UpdateResolution() override { log.push_back("resolution"); }
    IProductInformation* GetPresetManager() override { return &presets; }
    std::vector<SmartComponent*> GetBuiltWidgets() override { return widgets; }
    juce::Component* GetDebugWindow() override { return debugWindow.get(); }
    ISmartComponentListener* GetDebugController() override { return controller; }
    void ClearDebugController() override { controller = nullptr; }
    void DestroyDebugWindow() override
    {
        log.push_back("destroy window");
        debugWindow.reset();
    }
    void OpenDebugWindow(bool) override
    {
        log.push_back("open window");
        debugWindow = std::make_unique<juce::Component>();
        debugWindow->setBounds(100, 100, 500, 680);
    }
};

// The view's "MessagePopup" with its title, message and two buttons, found as a layout build would.
MessagePopup& AddMessagePopup(SmartComponent& view)
{
    auto* popup =
        static_cast<MessagePopup*>(view.AddSmartChild(std::make_unique<MessagePopup>("MessagePopup")));
    view.addChildComponent(popup);
    popup->setBounds(0, 0, 300, 150);
    const auto add = [popup](std::unique_ptr<SmartComponent> child, juce::Rectangle<int> bounds)
    {
        SmartComponent* added = popup->AddSmartChild(std::move(child));
        popup->addAndMakeVisible(added);
        added->setBounds(bounds);
        added->StoreRelativeBoundsInParent();
    };
    add(std::make_unique<SmartComponent>("MessagePopup Title"), {10, 10, 280, 20});
    add(std::make_unique<SmartComponent>("MessagePopup Message"), {10, 40, 280, 60});
    add(std::make_unique<IButton>("MessagePopup Buttons 1", nullptr, std::vector<std::uint32_t>{}),
        {60, 120, 80, 20});
    add(std::make_unique<IButton>("MessagePopup Buttons 2", nullptr, std::vector<std::uint32_t>{}),
        {160, 120, 80, 20});
    popup->UpdateAfterChildrenLoading();
    return *popup;
}

class RebuildingView : public BaseView
{
public:
    using BaseView::BaseView;
    int rebuilds = 0;
    bool Rebuild() override
    {
        ++rebuilds;
        return true;
    }
};

// A resources folder of its own with a layout-file list.
class Resourced : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous = CSingleton<Resources>::getInstance()->GetResourcesFolder();
        root = folder.path.string();
        fs::create_directories(folder.path / "tmp");
        CSingleton<Resources>::getInstance()->SetResourcesFolder(root + "/");
    }
    void TearDown() override { CSingleton<Resources>::getInstance()->SetResourcesFolder(previous); }
    void WriteList(const std::string& text) const
    {
        std::ofstream(folder.path / "tmp" / "xml_files.txt") << text;
    }
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(folder.path / name) << text;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(folder.path / name);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    JuceCorvaneLib::Testing::TempFolder folder{"baseview"};
    std::string root;
    std::string previous;
};

TEST_F(Resourced, TheLayoutFileListKeepsConfinedLinesWithOrderedDestinations)
{
    {
        BaseView none(nullptr, nullptr, true);
        EXPECT_TRUE(none.GetFileList().empty()) << "no list file";
    }
    WriteList("a.xml;b.xml\na.xml;c.xml\na.xml;b.xml\njunk\nd.xml;x;y\r\n;e.xml\n/etc/passwd;f.xml\n"
              "g.xml;../../escape.xml\n" +
              root + "/tmp/../h.xml;" + root + "/i.xml\n");
    LogCapture log;
    BaseView view(nullptr, nullptr, true);
    const BaseView::FileList expected{
        {"a.xml", {"b.xml", "c.xml"}},
        {"d.xml", {"x;y\r"}},
        {root + "/tmp/../h.xml", {root + "/i.xml"}},
    };
    EXPECT_EQ(view.GetFileList(), expected);
    EXPECT_EQ(log.Count("Refused xml_files.txt line outside the resources folder"), 3) << log.Text();
    EXPECT_EQ(log.Count("CTOR BaseView"), 1);
}

TEST_F(Resourced, ListedFilesAreReplacedByCopiesAndFailuresAreLogged)
{
    Write("a.xml", "<a/>");
    Write("c.xml", "old");
    fs::create_directories(folder.path / "b.xml" / "inside");
    fs::create_directories(folder.path / "empty.xml");
    WriteList("a.xml;b.xml\na.xml;c.xml\na.xml;d.xml\na.xml;empty.xml\nmissing.xml;e.xml\n");
    LogCapture log;
    {
        BaseView view(nullptr, nullptr, true);
        view.DeleteListedFiles();
    }
    EXPECT_EQ(Read("c.xml"), "<a/>");
    EXPECT_EQ(Read("d.xml"), "<a/>");
    EXPECT_EQ(Read("empty.xml"), "<a/>");
    EXPECT_TRUE(fs::is_directory(folder.path / "b.xml" / "inside")) << "a folder with content stays";
    EXPECT_FALSE(fs::exists(folder.path / "e.xml"));
    EXPECT_EQ(log.Count("Error while copying xml file a.xml to b.xml"), 1) << log.Text();
    EXPECT_EQ(log.Count("Error while copying xml file missing.xml to e.xml"), 1) << log.Text();
    EXPECT_EQ(log.Count("DTOR BaseView"), 1);
    for (const auto& entry : fs::directory_iterator(folder.path))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(Resourced, ALinkPlantedAfterReadingIsNotFollowed)
{
    JuceCorvaneLib::Testing::TempFolder outside("baseview-outside");
    Write("a.xml", "<a/>");
    WriteList("a.xml;sub/b.xml\n");
    BaseView view(nullptr, nullptr, true);
    fs::create_directory_symlink(outside.path, folder.path / "sub");
    LogCapture log;
    view.DeleteListedFiles();
    EXPECT_FALSE(fs::exists(outside.path / "b.xml"));
    EXPECT_EQ(log.Count("Error while copying xml file a.xml to sub/b.xml"), 1) << log.Text();
}

TEST(BaseView, TheErrorScreenShowsTheFailure)
{
    BaseView view(nullptr, nullptr, false);
    view.setBounds(0, 0, 400, 300);
    EXPECT_TRUE(view.ShouldPaintInSoftware()) << "no view component";
    const juce::Image image = view.createComponentSnapshot(view.getLocalBounds(), true, 1.0f);
    JuceCorvaneLib::Testing::SaveImage(image, "baseview-error-screen");
    // Half-transparent black around, an opaque black box with a white outline in the middle.
    JuceCorvaneLib::Testing::ExpectPixels(
        image, {{10, 10, 0x80000000u}, {200, 220, 0xff000000u}, {100, 75, 0xffffffffu}});
    // The title row and the error text hold white text.
    const auto hasText = [&](juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt(x, y).getBrightness() > 0.5f)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasText({110, 80, 180, 30}));
    EXPECT_TRUE(hasText({130, 100, 100, 12}));
    EXPECT_FALSE(hasText({110, 160, 180, 60}));
}

TEST(ViewComp, ALoadingErrorIsShownInThePopupOrAnAlert)
{
    Corvane::Testing::FakeUrlOpener opener;
    SetProductIdentifier(17);
    FakeBuilder builder;
    builder.presets.url = "https://example.org/resources";

    {
        ViewComp view("view");
        BaseView base(&builder, &view, false);
        EXPECT_EQ(builder.baseView, &base);
        view.SetBaseView(&base);
        EXPECT_TRUE(base.IsGuiValid()) << "no error: valid, nothing shown";
        EXPECT_EQ(view.getParentComponent(), &base);
    }

    builder.errorText = "bad layout";
    {
        ViewComp view("view");
        MessagePopup& popup = AddMessagePopup(view);
        BaseView base(&builder, &view, false);
        view.SetBaseView(&base);
        EXPECT_EQ(view.GetMessagePopup(), &popup);
        EXPECT_EQ(popup.GetTitleComponent()->GetText(), "Error");
        EXPECT_EQ(popup.GetMessageComponent()->GetText(), "Error on GUI loading: bad layout");
        EXPECT_TRUE(popup.GetMessageComponent()->isVisible());
        EXPECT_EQ(popup.GetButton(0)->GetText(), "Ok");
        EXPECT_EQ(popup.GetButton(1)->GetText(), "Reinstall");
        EXPECT_TRUE(popup.GetButton(0)->isVisible() && popup.GetButton(1)->isVisible());
        EXPECT_TRUE(popup.isVisible()) << "opened";
        EXPECT_TRUE(base.IsGuiValid());
        popup.OnButtonClicked(popup.GetButton(0));
        EXPECT_FALSE(popup.isVisible()) << "Ok closes";
        EXPECT_TRUE(opener.Calls().empty());
        popup.OnButtonClicked(popup.GetButton(1));
        ASSERT_EQ(opener.Calls().size(), 1u);
        EXPECT_EQ(opener.Calls()[0].back(), "https://example.org/resources");
        EXPECT_EQ(builder.presets.askedProduct, 17);
    }

    {
        ViewComp view("view");
        std::vector<std::string> alerts;
        std::function<void(int)> finish;
        view.SetAlertFunction(
            [&](const std::string& title, const std::string& message, const std::string& first,
                const std::string& second, std::function<void(int)> done)
            {
                alerts.push_back(title + "|" + message + "|" + first + "|" + second);
                finish = std::move(done);
            });
        BaseView base(&builder, &view, true);
        view.SetBaseView(&base);
        EXPECT_EQ(alerts,
                  (std::vector<std::string>{
                      "Error while loading the plugin interface|Something went wrong, we strongly recommend "
                      "you to reinstall the product.|Reinstall|Cancel"}));
        EXPECT_FALSE(base.IsGuiValid()) << "the base view paints its error screen";
        finish(0);
        EXPECT_EQ(opener.Calls().size(), 1u) << "Cancel does nothing further";
        builder.presets.url = "file:///etc/passwd";
        finish(1);
        EXPECT_EQ(opener.Calls().size(), 1u) << "only web addresses are opened";
        builder.presets.url = "http://example.org/other";
        finish(1);
        EXPECT_EQ(opener.Calls().size(), 2u);
    }
}

TEST(ViewComp, SizesSlotAndSignalWithoutADisplay)
{
    ViewComp view("view");
    BaseView base(nullptr, &view, true);
    view.SetBaseView(&base);
    // An X server may still answer here (the X layer falls back to display :0); its user area then
    // bounds the height.
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    const int maximum = display != nullptr ? display->userArea.getHeight() - 22 : 2147483625;
    EXPECT_EQ(view.GetMaximumHeight(), maximum);
    view.SetSize(800, 5000);
    EXPECT_EQ(view.getHeight(), std::min(5000, maximum));
    EXPECT_EQ(base.getBounds(), juce::Rectangle<int>(0, 0, 800, std::min(5000, maximum)))
        << "the base view follows";
    EXPECT_EQ(view.GetBackground().GetColour(), juce::Colour(0xEE2A2A2Au));
    EXPECT_TRUE(view.isOpaque());

    EXPECT_TRUE(view.IsRenderingEnabled());
    Testing::CallSlot<void(int)>(view, "SetOpenGLRendering", 1);
    EXPECT_FALSE(view.IsRenderingEnabled());
    Testing::CallSlot<void(int)>(view, "SetOpenGLRendering", 0);
    EXPECT_TRUE(view.IsRenderingEnabled());
    Testing::SignalLog signals;
    signals.Watch(view, "GuiWillRebuild");

    // Without a window no context can be made: the view stays with software painting.
    LogCapture log;
    view.InitOpenGLRendering();
    EXPECT_EQ(view.GetOpenGLContext(), nullptr);
    EXPECT_EQ(log.Count("glGetString returned nullptr"), 1);
    EXPECT_TRUE(base.ShouldPaintInSoftware());
}

// The application's main view holds its root view as a member: either may go first.
TEST(BaseView, TheRootViewAndTheBaseViewMayBeDestroyedInEitherOrder)
{
    struct MainView : BaseView
    {
        MainView() : BaseView(nullptr, &root, true) { root.SetBaseView(this); }
        ViewComp root{"View Component"};
    };
    {
        MainView main;
        EXPECT_EQ(main.GetViewComp(), &main.root);
        EXPECT_EQ(main.root.GetBaseView(), &main);
    }
    auto view = std::make_unique<ViewComp>("view");
    {
        BaseView base(nullptr, view.get(), true);
        view->SetBaseView(&base);
    }
    EXPECT_EQ(view->GetBaseView(), nullptr);
    EXPECT_EQ(view->getParentComponent(), nullptr);
}

TEST(BaseView, TheDelayedRebuildReopensTheDebugWindowWhereItWas)
{
    FakeBuilder builder;
    RebuildingView base(&builder, nullptr, true);
    auto widget = std::make_unique<SmartComponent>("w");
    std::vector<std::string> heard;
    Testing::RecordingListener controller(heard, "debug");
    widget->AddListener(&controller);
    builder.widgets.push_back(widget.get());
    builder.controller = &controller;
    builder.debugWindow = std::make_unique<juce::Component>();
    builder.debugWindow->setBounds(30, 40, 200, 100);

    base.RequestRebuild(5);
    base.RequestRebuild(5);
    for (int i = 0; i < 200 && base.rebuilds == 0; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(30);
    EXPECT_EQ(base.rebuilds, 1) << "a second request restarts the timer";
    EXPECT_EQ(builder.controller, nullptr);
    EXPECT_EQ(builder.log, (std::vector<std::string>{"destroy window", "open window"}));
    ASSERT_NE(builder.debugWindow, nullptr);
    EXPECT_EQ(builder.debugWindow->getBounds(), juce::Rectangle<int>(30, 40, 200, 100));
    widget->setBounds(1, 1, 5, 5);
    EXPECT_TRUE(heard.empty()) << "the controller no longer listens";

    RebuildingView alone(nullptr, nullptr, true);
    alone.RequestRebuild(1);
    for (int i = 0; i < 200 && alone.rebuilds == 0; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    EXPECT_EQ(alone.rebuilds, 1);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
