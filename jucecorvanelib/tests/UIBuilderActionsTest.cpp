// The "actions" of a layout (registration, connect and multi_connect wiring, discrete converters,
// tabbed groups), its shared components, skins and resolutions, and templates built from code.
// Small test classes stand for the action and tooltip classes under their real tags.

#include "basictools/StandardFolders.h"
#include "jucecorvanelib/src/DeclarativeUI/IDebugToolWindow.h"
#include "jucecorvanelib/src/DeclarativeUI/IDiscreteConverter.h"
#include "jucecorvanelib/src/DeclarativeUI/ITabbedGroup.h"
#include "jucecorvanelib/src/DeclarativeUI/Signals.h"
#include "jucecorvanelib/src/DeclarativeUI/Slots.h"
#include "jucecorvanelib/src/widgets/TooltipManager.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutBuildSupport.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"

#include <boost/signals2/signal.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using ::testing::ElementsAre;
using ::testing::EndsWith;
using Testing::WithoutLocation;

std::string Layout(const std::string& components, const std::string& actions = {},
                   const std::string& head = {})
{
    return "<gui syntax_version=\"2\">" + head + "<components x=\"0\" y=\"0\" w=\"PW\" h=\"PH\">" +
           components + "</components>" + (actions.empty() ? "" : "<actions>" + actions + "</actions>") +
           "</gui>";
}

std::string Box(const std::string& title)
{
    return "<smartcomponent title=\"" + title + "\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>";
}

std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> items;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        items.push_back(item);
    return items;
}

// An action with the signal "Fired" and counting slots named by its "slot-names".
class CountingAction : public ISmartComponentListener, public Signals, public Slots
{
public:
    CountingAction(const std::string& name, const std::vector<std::string>& slotNames)
        : ISmartComponentListener(name)
    {
        RegisterSignal("Fired", e_void_void, &fired);
        for (const std::string& slot : slotNames)
            RegisterSlot<void()>(slot, e_void_void, std::function<void()>([this] { ++count; }));
    }
    boost::signals2::signal<void()> fired;
    int count = 0;
};

// A group that writes down what the builder asks of it; buttons are the components titled
// "Button…".
class RecordingTabbedGroup : public ISmartComponentListener, public ITabbedGroup
{
public:
    using ISmartComponentListener::ISmartComponentListener;
    bool AcceptsController(const SmartComponent& controller) const override
    {
        return controller.GetTitle().rfind("Button", 0) == 0;
    }
    void AddConnection(SmartComponent* controller, std::vector<SmartComponent*> components,
                       SmartComponent* offComponent) override
    {
        std::string tab = controller != nullptr ? controller->GetTitle() + ":" : ":";
        for (const SmartComponent* component : components)
            tab += component->GetTitle() + " ";
        tabs.push_back(tab);
        contents.push_back(components);
        if (off == nullptr)
            off = offComponent;
    }
    void SelectTab(int index, bool) override { calls.push_back("select " + std::to_string(index)); }
    void SetSingleTabOpen(bool open) override { calls.push_back(open ? "open" : "closed"); }
    void CheckConsistency() override { calls.push_back("check"); }
    int GetTabCount() const override { return static_cast<int>(tabs.size()); }
    bool TabContains(int index, const SmartComponent* component) const override
    {
        const auto& list = contents.at(static_cast<std::size_t>(index));
        return std::find(list.begin(), list.end(), component) != list.end();
    }
    SmartComponent* GetOffComponent() const override { return off; }
    bool IsActiveOnShow() const override { return true; }

    std::vector<std::string> tabs;
    std::vector<std::vector<SmartComponent*>> contents;
    std::vector<std::string> calls;
    SmartComponent* off = nullptr;
};

class RecordingConverter : public ISmartComponentListener, public IDiscreteConverter
{
public:
    using ISmartComponentListener::ISmartComponentListener;
    bool ConnectSource(Signals&, const std::string& signal) override
    {
        connections.push_back("from " + signal);
        return true;
    }
    bool ConnectDestination(Slots&, const std::string& slot) override
    {
        connections.push_back("to " + slot);
        return true;
    }
    std::vector<std::string> connections;
};

// A builder whose "signal_dispatcher" makes counting actions, "tabbed_group" recording groups and
// "discrete_signal_converter" recording converters.
Testing::BuiltLayout Prepare(const std::string& layout)
{
    Testing::BuiltLayout built = Testing::PrepareLayout(layout);
    ActionFactory& actions = built.builder->GetActionFactory();
    actions.Replace("signal_dispatcher",
                    [](const ActionRequest& request) -> std::unique_ptr<ISmartComponentListener>
                    {
                        const xml_tools::Attribute* slots = request.node.first_attribute("slot-names");
                        return std::make_unique<CountingAction>(
                            request.title,
                            slots != nullptr ? Split(slots->value()) : std::vector<std::string>{});
                    });
    actions.Replace("tabbed_group", [](const ActionRequest& request)
                    { return std::make_unique<RecordingTabbedGroup>(request.title); });
    actions.Replace("discrete_signal_converter", [](const ActionRequest& request)
                    { return std::make_unique<RecordingConverter>(request.title); });
    return built;
}

template <class T> T& Action(const Testing::BuiltLayout& built, const std::string& name)
{
    return dynamic_cast<T&>(*built.builder->GetSharedState().componentListeners.at(name));
}

std::string ErrorOf(const std::string& layout)
{
    Testing::BuiltLayout built = Prepare(layout);
    EXPECT_FALSE(Testing::Run(built));
    return WithoutLocation(built.builder->GetLastError());
}

TEST(UIBuilderActions, RegistrationAndWiringErrors)
{
    const std::map<std::string, std::string> cases = {
        {Layout(Box("X"), R"(<signal_dispatcher title="X"/>)"), "Name already used for component X."},
        {Layout("", R"(<signal_dispatcher title="X"/><signal_dispatcher title="X"/>)"),
         "ComponentListener X already found."},
        {Layout("", R"(<foo title="T"/>)"), "Actions - Node not existing foo title = T"},
        {Layout("", R"(<signal_dispatcher x="1"/>)"), "Attribute (title) required not defined"},
        {Layout(Box("A"), R"(<connect dest="A" slot="CloseComponentVoid"/>)"),
         "connect: needs attributes signal and src."},
        {Layout(Box("A"), R"(<connect signal="Fired" dest="A" slot="CloseComponentVoid"/>)"),
         "connect: can't have attribute signal without attribute src."},
        {Layout("", R"(<signal_dispatcher title="A"/><connect src="A" signal="Fired" dest="B" slot="S"/>)"),
         "'B' not found in components and actions."},
        {Layout(Box("A"), R"(<multi_connect signal="Fired" slot="S"><src name="A"/></multi_connect>)"),
         "[multi_connect] Missing sources or destinations"},
        {Layout(Box("A"), R"(<multi_connect signal="Fired" slot="S"><to name="A"/></multi_connect>)"),
         "[multi_connect] Unknown node to, or missing name attribute"},
        {Layout("", R"(<discrete_signal_converter title="C" signal="Fired"/>)"),
         "discrete_signal_converter: can't have attribute signal without attribute src."},
    };
    for (const auto& [layout, message] : cases)
        EXPECT_THAT(ErrorOf(layout), EndsWith(" : " + message)) << layout;
}

TEST(UIBuilderActions, MultiConnectWithoutSelfConnectionWiresEachPairOnce)
{
    Testing::BuiltLayout built = Prepare(Layout("", R"(
        <signal_dispatcher title="A" slot-names="Count"/>
        <signal_dispatcher title="B" slot-names="Count"/>
        <multi_connect signal="Fired" slot="Count" self_connection="false">
          <src name="A"/><src name="B"/><dest name="A"/><dest name="B"/>
        </multi_connect>)"));
    ASSERT_TRUE(Testing::Run(built)) << built.builder->GetLastError();
    auto& a = Action<CountingAction>(built, "A");
    auto& b = Action<CountingAction>(built, "B");
    a.fired();
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(b.count, 1);
    b.fired();
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(b.count, 1);
}

TEST(UIBuilderActions, WildcardConnectsEveryComponentAndOnlyActionsWithTheSlot)
{
    Testing::BuiltLayout built = Prepare(Layout(Box("One") + Box("Two"), R"(
        <signal_dispatcher title="Source"/>
        <signal_dispatcher title="Listening" slot-names="CloseComponentVoid"/>
        <signal_dispatcher title="Deaf" slot-names="Other"/>
        <connect src="Source" signal="Fired" dest="*" slot="CloseComponentVoid"/>)"));
    ASSERT_TRUE(Testing::Run(built)) << built.builder->GetLastError();
    Action<CountingAction>(built, "Source").fired();
    EXPECT_FALSE(built.Get("One").isVisible());
    EXPECT_FALSE(built.Get("Two").isVisible());
    EXPECT_EQ(Action<CountingAction>(built, "Listening").count, 1);
    EXPECT_EQ(Action<CountingAction>(built, "Deaf").count, 0);

    // A component without the slot is an error, named.
    EXPECT_THAT(ErrorOf(Layout(Box("One"), R"(<signal_dispatcher title="Source"/>
        <connect src="Source" signal="Fired" dest="*" slot="Count"/>)")),
                ::testing::HasSubstr(
                    "Cannot connect signal Fired from component  (Source) to slot Count for component ("));
    // A name part selects the components whose names hold it.
    Testing::BuiltLayout named = Prepare(Layout(Box("Knob1") + Box("Knob2") + Box("Fader"), R"(
        <signal_dispatcher title="Source"/>
        <connect src="Source" signal="Fired" dest="nob" subname="true" slot="CloseComponentVoid"/>)"));
    ASSERT_TRUE(Testing::Run(named)) << named.builder->GetLastError();
    Action<CountingAction>(named, "Source").fired();
    EXPECT_FALSE(named.Get("Knob1").isVisible());
    EXPECT_FALSE(named.Get("Knob2").isVisible());
    EXPECT_TRUE(named.Get("Fader").isVisible());
}

TEST(UIBuilderActions, TabbedGroupsGetTheirTabsAndDefault)
{
    const std::string boxes =
        Box("Button1") + Box("Button2") + Box("Button3") + Box("A") + Box("B") + Box("C");
    Testing::BuiltLayout built = Prepare(Layout(boxes, R"(
        <tabbed_group title="ByIndex">
          <controller control="Button1" component="A,B" component="C"/>
          <controller control="Button2"/>
          <for src="i" from="3" to="3"><controller control="Button${i}" component="C"/></for>
          <default idx="2"/>
        </tabbed_group>
        <tabbed_group title="Nothing"><controller component="A"/><controller component="B"/><default/></tabbed_group>
        <tabbed_group title="ByComponent">
          <controller component="A"/><controller component="B"/><controller component="C"/>
          <default component="B"/>
        </tabbed_group>)"));
    ASSERT_TRUE(Testing::Run(built)) << built.builder->GetLastError();

    const auto& byIndex = Action<RecordingTabbedGroup>(built, "ByIndex");
    EXPECT_THAT(byIndex.tabs, ElementsAre("Button1:A B C ", "Button2:", "Button3:C "));
    EXPECT_THAT(byIndex.calls, ElementsAre("select 2"));
    EXPECT_THAT(Action<RecordingTabbedGroup>(built, "Nothing").calls, ElementsAre("select -1"));
    EXPECT_THAT(Action<RecordingTabbedGroup>(built, "ByComponent").calls, ElementsAre("select 1"));

    EXPECT_THAT(ErrorOf(Layout(boxes, R"(<tabbed_group title="G"><controller control="A"/></tabbed_group>)")),
                EndsWith(" : Controller (A) on group G should be a ButtonBase object (button, ibutton)"));
    EXPECT_THAT(
        ErrorOf(Layout(boxes, R"(<tabbed_group title="G"><controller component="A, B"/></tabbed_group>)")),
        EndsWith(" : [G] Mandatory component  B not found."));
    EXPECT_THAT(ErrorOf(Layout(boxes, R"(<tabbed_group title="G"><default component="Z"/></tabbed_group>)")),
                EndsWith(" : Widget (Z) not found on node G"));
}

TEST(UIBuilderActions, DiscreteConvertersConnectTheirPairs)
{
    Testing::BuiltLayout built = Prepare(Layout(Box("Target"), R"(
        <signal_dispatcher title="Source"/>
        <discrete_signal_converter title="Both" signal="Fired" src="Source" dest="Target" slot="SetText"/>
        <discrete_signal_converter title="Neither"/>)"));
    ASSERT_TRUE(Testing::Run(built)) << built.builder->GetLastError();
    EXPECT_THAT(Action<RecordingConverter>(built, "Both").connections,
                ElementsAre("from Fired", "to SetText"));
    EXPECT_TRUE(Action<RecordingConverter>(built, "Neither").connections.empty());
    // Without a creator for its tag a converter is an unknown action.
    EXPECT_THAT(ErrorOf(Layout("", R"(<discrete_constant_converter title="K"/>)")),
                EndsWith(" : Actions - Node not existing discrete_constant_converter title = K"));
}

TEST(UIBuilderResolutions, TheResolutionSetsScaleSizeAndTheSizeParameter)
{
    const std::string head = R"(<constants><string name="__SIZE__" param="7"/></constants>
        <resolutions><r name="70%" w="280" h="210"/><r name="85%" w="340" h="255"/><r name="100%" w="400" h="300"/>
        </resolutions>)";
    Testing::BuiltLayout built = Prepare(Layout(Box("A"), "", head));
    built.builder->parameters.Parameter(7).items = {"70%", "85%", "100%"};
    ASSERT_TRUE(Testing::Run(built)) << built.builder->GetLastError();
    ASSERT_EQ(built.builder->GetSharedState().resolutions.size(), 3u);

    built.builder->SetResolution("85%");
    EXPECT_FLOAT_EQ(built.builder->GetSharedState().uiScale, 0.85f);
    EXPECT_EQ(built.root->getBounds(), juce::Rectangle<int>(0, 0, 340, 255));
    EXPECT_FLOAT_EQ(built.builder->parameters.Parameter(7).value, 0.5f);
    // An unknown name keeps the scale and takes the last resolution's size.
    built.builder->SetResolution("50%");
    EXPECT_EQ(built.root->getBounds(), juce::Rectangle<int>(0, 0, 400, 300));

    Testing::BuiltLayout mismatched = Prepare(Layout(Box("A"), "", head));
    mismatched.builder->parameters.Parameter(7).items = {"70%", "100%"};
    EXPECT_FALSE(Testing::Run(mismatched));
    EXPECT_THAT(WithoutLocation(mismatched.builder->GetLastError()),
                EndsWith("The number of resolutions is not the same."));
}

TEST(UIBuilderSkins, SubSkinsAreHiddenAndAStoredSubSkinSelectsItsSkin)
{
    Testing::BuiltLayout built = Testing::PrepareLayout(
        Layout(Box("A")),
        {{"gui_xml/skins/Dark.xml", R"(<gui syntax_version="2"><skin display-name="Night"/></gui>)"},
         {"gui_xml/skins/Light.xml",
          R"(<gui syntax_version="2"><skin display-name="Day"><subskin filename="Dark"/></skin></gui>)"},
         {"gui_xml/skins/Old.xml", R"(<gui><skin/></gui>)"},
         {"gui_xml/skins/notes.txt", "not a skin"}});
    built.builder->stored["__SKIN__"] = "Dark";
    ASSERT_TRUE(Testing::Run(built)) << built.builder->GetLastError();
    const SShared& shared = built.builder->GetSharedState();
    ASSERT_EQ(shared.skins.size(), 1u);
    EXPECT_EQ(shared.skins[0].name, "Light");
    EXPECT_EQ(shared.skins[0].displayName, "Day");
    EXPECT_EQ(shared.currentSkin, "Light");
    EXPECT_EQ(shared.stringConstants.at("__SKIN__"), "Light");

    built.builder->stored["__SKIN__"] = "Blue";
    EXPECT_FALSE(Testing::Run(built));
    EXPECT_THAT(WithoutLocation(built.builder->GetLastError()),
                EndsWith("[UIBuilder] Default value for __SKIN__ macro is not a valid skin (Blue)"));
}

Testing::BuiltLayout PrepareWithMessageManager(const std::string& layout)
{
    Testing::BuiltLayout built = Prepare(layout);
    Testing::UseQuietMessageManager(built);
    return built;
}

TEST(UIBuilderShared, MessageManagerAndTooltipManagers)
{
    const std::string tipped =
        R"(<smartcomponent title="Tipped" x="0" y="0" w="10" h="10" tooltip="Hello"/>)";
    Testing::BuiltLayout built = PrepareWithMessageManager(
        Layout(R"(<smartcomponent title="Status" x="0" y="0" w="100" h="20"/>)" + tipped, "",
               R"(<sharedcomponents><messagemanager parent="Status"/><dialog_midi_assign/><anything/>
                  </sharedcomponents>)"));
    ASSERT_TRUE(Testing::Run(built)) << built.builder->GetLastError();
    const SShared& shared = built.builder->GetSharedState();
    ASSERT_NE(shared.messageManager, nullptr);
    EXPECT_EQ(shared.messageManager->getParentComponent(), &built.Get("Status"));
    EXPECT_EQ(&built.Get("Message Manager"), shared.messageManager);
    ASSERT_NE(shared.paramTooltipManager, nullptr);
    ASSERT_NE(shared.textTooltipManager, nullptr);
    EXPECT_EQ(shared.textTooltipManager->GetComponents().size(), 1u);
    EXPECT_EQ(shared.textTooltipManager->GetComponents().count(&built.Get("Tipped")), 1u);

    Testing::BuiltLayout textOnly =
        PrepareWithMessageManager(Layout(tipped, "", "<sharedcomponents><text_tooltip/></sharedcomponents>"));
    ASSERT_TRUE(Testing::Run(textOnly)) << textOnly.builder->GetLastError();
    EXPECT_EQ(textOnly.builder->GetSharedState().paramTooltipManager, nullptr);
    EXPECT_NE(textOnly.builder->GetSharedState().textTooltipManager, nullptr);

    const std::map<std::string, std::string> failures = {
        {"<text_tooltip/><messagemanager/>", "Can't have both \"text_tooltip\" and \"messagemanager\"."},
        {"<messagemanager parent=\"Nowhere\"/>",
         "Couldn't find component Nowhere (parent of messagemanager)"},
    };
    for (const auto& [nodes, message] : failures)
    {
        Testing::BuiltLayout failing = PrepareWithMessageManager(
            Layout(Box("A"), "", "<sharedcomponents>" + nodes + "</sharedcomponents>"));
        EXPECT_FALSE(Testing::Run(failing));
        EXPECT_THAT(WithoutLocation(failing.builder->GetLastError()), EndsWith(" : " + message));
    }
}

TEST(UIBuilderTemplates, BuildTemplateUsesTheValuesAndPutsTheConstantsBack)
{
    Testing::BuiltLayout built =
        Prepare(Layout(R"(<smartcomponent title="Holder" x="0" y="0" w="100" h="50"/>)", "", R"(
        <constants><string name="Caption" value="global"/><double name="Width" value="5"/></constants>
        <templates>
          <template id="Row">
            <components>
              <smartcomponent title="${Caption}" x="1" y="2" w="Width" h="10" bg-color="Shade"/>
            </components>
            <actions><signal_dispatcher title="${Caption}Action"/></actions>
          </template>
          <template id="Empty"><actions/></template>
        </templates>)"));
    ASSERT_TRUE(Testing::Run(built)) << built.builder->GetLastError();
    UIBuilder& builder = *built.builder;
    SmartComponent& holder = built.Get("Holder");

    builder.BuildTemplate(
        "Row", &holder,
        {{"Caption", std::string("Made")}, {"Width", 42.0}, {"Shade", ArgbColour(0xFF102030u)}});
    SmartComponent& made = built.Get("Made");
    EXPECT_EQ(made.getParentComponent(), &holder);
    EXPECT_EQ(made.getBounds(), juce::Rectangle<int>(1, 2, 42, 10));
    EXPECT_EQ(builder.GetSharedState().componentListeners.count("MadeAction"), 1u);
    const SShared& shared = builder.GetSharedState();
    EXPECT_EQ(shared.stringConstants.at("Caption"), "global");
    EXPECT_EQ(shared.numericConstants.at("Width"), 5.0);
    EXPECT_EQ(shared.colourConstants.count("Shade"), 0u);

    EXPECT_THAT(Testing::ErrorOf([&] { builder.BuildTemplate("Nope", &holder, {}); }),
                ::testing::StartsWith("There is no template named \"Nope\"."));
    EXPECT_THAT(Testing::ErrorOf(
                    [&] {
                        builder.BuildTemplate("Empty", &holder, {{"Caption", std::string("X")}});
                    }),
                ::testing::StartsWith("Invalid XML node provided to UIBuilder::BuildTemplate"));
    EXPECT_EQ(shared.stringConstants.at("Caption"), "global");
    // No parent: nothing built, nothing thrown.
    builder.BuildTemplate("Row", nullptr, {{"Caption", std::string("Orphan")}});
    EXPECT_EQ(shared.namedComponents.count("Orphan"), 0u);
}

// A debug window that is a plain component, with a listener for its controller.
class FakeDebugWindow : public IDebugToolWindow
{
public:
    juce::Component& GetWindow() override { return window; }
    ISmartComponentListener* GetController() override { return &controller; }
    void SetOwnerView(BaseView*) override {}
    void SetCloseCallback(std::function<void()> callback) override { close = std::move(callback); }
    void UseNativeTitleBar() override {}

    juce::Component window;
    ISmartComponentListener controller{"debug"};
    std::function<void()> close;
};

TEST(UIBuilderDebug, TheDebugControllerWatchesEveryNamedComponentWhileTheWindowIsOpen)
{
    Testing::BuiltLayout built = Prepare(Layout(Box("A") + Box("B")));
    ASSERT_TRUE(Testing::Run(built)) << built.builder->GetLastError();
    UIBuilder& builder = *built.builder;
    int made = 0;
    builder.debugWindowFactory = [&made](IPresetManager*, bool) -> std::unique_ptr<IDebugToolWindow>
    {
        ++made;
        return std::make_unique<FakeDebugWindow>();
    };
    builder.OpenDebugWindow(false);
    builder.OpenDebugWindow(false);
    EXPECT_EQ(made, 1);
    ASSERT_NE(builder.GetDebugWindow(), nullptr);
    EXPECT_EQ(builder.GetDebugWindow()->getBounds(), juce::Rectangle<int>(100, 100, 500, 680));
    ISmartComponentListener* controller = builder.GetDebugController();
    ASSERT_NE(controller, nullptr);
    for (const char* name : {"A", "B", "View Component"})
    {
        EXPECT_TRUE(controller->IsWatching(&built.Get(name))) << name;
        EXPECT_TRUE(built.Get(name).debugHighlight) << name;
    }
    builder.DestroyDebugWindow();
    EXPECT_EQ(builder.GetDebugWindow(), nullptr);
    EXPECT_FALSE(built.Get("A").debugHighlight);
    builder.OpenDebugWindow(true);
    EXPECT_EQ(made, 2);
}

TEST(UIBuilderDebug, ModeFilesAreFoundInTheMakersFolder)
{
    Corvane::Testing::TempFolder root("modes", Corvane::Testing::TempFolder::AsRoot::Yes);
    std::string data;
    ASSERT_TRUE(GetStandardFolderPath(StandardFolder::kProgramData, data));
    EXPECT_FALSE(UIBuilder::HasModeFile("tutoeditor"));
    std::filesystem::create_directories(data + "Corvane");
    std::ofstream(data + "Corvane/tutoeditormode.txt") << "";
    EXPECT_TRUE(UIBuilder::HasModeFile("tutoeditor"));
    EXPECT_FALSE(UIBuilder::HasModeFile("debug"));
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
