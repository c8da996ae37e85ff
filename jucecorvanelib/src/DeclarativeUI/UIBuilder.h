#pragma once

// Builds the widget tree of a view from a layout file: reads the file and what it includes,
// applies a resolution and a skin, creates every component by its tag through the component
// factory, places and registers it, and builds the actions and their signal wiring. Application
// builders derive from it and answer the parameter and custom-widget hooks.

#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/DeclarativeUI/ActionFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/ArgbColour.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterControllerGenerator.h"
#include "jucecorvanelib/src/DeclarativeUI/IUIBuilder.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SharedComponentCreators.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderCore.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Corvane
{
class IParameterController;
}

namespace Corvane::JuceCorvaneLib
{
class AccessibilityLayersManager;
class IPresetManager;
template <typename T> class TooltipManager;
} // namespace Corvane::JuceCorvaneLib

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class ColorSelector;
class IDebugToolWindow;
class ISmartComponentListener;
class ITabbedGroup;
class IViewControlled;
class SmartComponent;

namespace Performance
{
class TimingSink;
}

class UIBuilder : public UIBuilderCore, public IParameterControllerGenerator, public IUIBuilder
{
public:
    // Tabbed groups check themselves after their tabs are built.
    static constexpr std::uint64_t kCheckOption = 2;

    UIBuilder(IPresetManager* presetManager, SmartComponent* rootComponent, SShared::Host host = 0,
              std::uint64_t options = 0);
    ~UIBuilder() override;

    // One build from a layout file; false with lastError set when it fails. A replacement file,
    // when given, is built instead of the layout file.
    bool BuildUI(const std::string& layoutFile, const std::string& instrumentResourcesPath = {},
                 const std::string& replacementFile = {}, bool addResourcePaths = true,
                 const xml_tools::Node* componentsNode = nullptr);
    // Builds one layout file into the root component. With a components node, that node is built
    // instead of the file's own and the file's actions are skipped.
    virtual bool BuildUIFromXML(const std::string& file, const xml_tools::Node* componentsNode);

    virtual bool BuildComponentsNode(const xml_tools::Node* node, SmartComponent* parent, int depth);
    virtual void BuildComponentNode(const xml_tools::Node* node, SmartComponent* parent, int depth);
    virtual void BuildXMLFileComponentNode(SmartComponent* parent, int depth, const xml_tools::Node* node);
    // Attaches, places, registers and hands the component to its parent; returns it.
    SmartComponent* RegisterComponent(SmartComponent* parent, std::unique_ptr<SmartComponent> component,
                                      const xml_tools::Node* node);
    // The widget of a tag: the factory's entry, else the slider hook, else the custom hook.
    // buildChildren is cleared when the widget reads its element's children itself.
    std::unique_ptr<SmartComponent> CreateComponentFromTag(const xml_tools::Node* node,
                                                           const std::string& tag, const std::string& name,
                                                           bool& buildChildren);

    // ---- hooks of application builders ----
    virtual bool CreateSlider(std::unique_ptr<SmartComponent>& widget, const xml_tools::Node* node,
                              const std::string& tag, const std::string& name);
    virtual std::unique_ptr<SmartComponent>
    CreateCustomComponent(const xml_tools::Node* node, const std::string& tag, const std::string& name);
    // Actions of tags the action factory does not know; none in the base.
    virtual std::unique_ptr<ISmartComponentListener> CreateCustomAction(const xml_tools::Node* element,
                                                                        const std::string& title);
    // The parameter id of a name; the base reads the name as a decimal number.
    virtual std::optional<std::uint32_t> FindParameterId(const std::string& name);
    virtual void PrepareBuild() {}
    virtual IPresetManager* GetPresetManagerObject() { return presetManager; }

    // ---- resolutions and skins ----
    // Applies the named resolution: size parameter, image set, root size and UI scale.
    virtual void SetResolution(const std::string& name);
    virtual void UpdateRootCompSize();
    virtual void UpdateImagesForResolution();
    virtual std::string GetSkinsFolder() { return "gui_xml/skins/"; }
    // Stores the skin or language for the next build and asks the owner view to rebuild.
    void ChangeSkin(const std::string& name, bool rebuild);
    void ChangeLanguage(const std::string& language, bool rebuild);
    // Told after every resolution change that found its resolution.
    void AddResolutionListener(std::function<void()> listener)
    {
        resolutionListeners.push_back(std::move(listener));
    }
    bool imagesFollowResolution = true;
    // A product whose hosted builds show sliding tabbed groups as plain ones.
    std::string slidingTabsFallbackProduct = "Vintora";

    // ---- IUIBuilder ----
    std::string GetErrorText() const override { return lastError; }
    void SetBaseView(BaseView* view) override { ownerView = view; }
    void UpdateResolution() override;
    IProductInformation* GetPresetManager() override;
    std::vector<SmartComponent*> GetBuiltWidgets() override;
    juce::Component* GetDebugWindow() override;
    ISmartComponentListener* GetDebugController() override { return debugController; }
    void ClearDebugController() override { debugController = nullptr; }
    void DestroyDebugWindow() override;
    void OpenDebugWindow(bool flag) override;

    // A constant for BuildTemplate: a text, a colour or a number.
    using TemplateValue = std::variant<std::string, ArgbColour, double>;
    // Builds the "components" and "actions" of a registered template under the parent, with the
    // values as constants under their keys while it builds; the constants are as before afterwards.
    void BuildTemplate(const std::string& name, SmartComponent* parent,
                       const std::map<std::string, TemplateValue>& values);

    // ---- actions ----
    // Builds an "actions" element: every action created by its tag and registered by title, and
    // the signal wiring. Throws on the first error.
    bool BuildActionsNode(const xml_tools::Node* node);
    // A discrete converter with its optional source and destination connected.
    std::unique_ptr<ISmartComponentListener> BuildDiscreteConverter(const xml_tools::Node* element,
                                                                    const std::string& title, bool param);
    // Fills a tabbed group from its "controller" elements and opens its default tab.
    void BuildTabbedGroupActions(ISmartComponentListener* listener, const xml_tools::Node* element,
                                 const std::string& title);
    // The component an attribute names (resolved); null for an absent attribute unless required.
    SmartComponent* GetComponentFromAttribute(const xml_tools::Attribute* attribute,
                                              const char* attributeName, const std::string& context,
                                              bool required);
    const std::vector<ISmartComponentListener*>& GetLayoutActions() const { return layoutActions; }
    ISmartComponentListener* GetTutorialAction() const { return tutorialAction; }

    // ---- debug tools ----
    // Attaches a debug controller (or none) to every named component, replacing the one before.
    void SetDebugController(ISmartComponentListener* controller);
    // Attaches an editor (the tutorial editor) to every named component and initialises it.
    void SetComponentEditor(ISmartComponentListener* editor, std::function<void(SShared&)> initialise = {});
    // Whether the marker file "<mode>mode.txt" exists in the maker's program-data folder.
    static bool HasModeFile(const std::string& mode);
    // Makes the debug tool window; the debug tools set it when they exist.
    std::function<std::unique_ptr<IDebugToolWindow>(IPresetManager* presetManager, bool flag)>
        debugWindowFactory;

    SShared& GetSharedState() { return shared; }
    ComponentFactory& GetComponentFactory() { return componentFactory; }
    ActionFactory& GetActionFactory() { return actionFactory; }
    // The keyboard-navigation layers and shortcuts of the view; built after the actions.
    AccessibilityLayersManager& GetAccessibilityLayersManager() { return *accessibilityLayers; }
    SharedComponentCreators& GetSharedComponentCreators() { return sharedCreators; }
    ColorSelector* GetColorSelector() const { return colorSelector.get(); }
    SmartComponent* GetRootComponent() const { return rootComponent; }
    // True while SetResolution resizes the layout.
    bool IsSettingResolution() const { return settingResolution; }
    const std::string& GetLastError() const { return lastError; }
    BaseView* GetOwnerView() const { return ownerView; }
    const std::string& GetInstrumentResourcesPath() const { return instrumentResourcesPath; }
    // Microseconds per tag spent creating, registering and finishing its components.
    const std::map<std::string, std::int32_t>& GetNodeBuildTimes() const { return nodeBuildTimes[0]; }

    Performance::TimingSink* timingSink = nullptr;

protected:
    void CheckFileNameCase(const std::string& path) override;
    bool InitLookAndFeel(const xml_tools::Node* node) override;
    void ReadResolutionsNode(const xml_tools::Node* node) override;
    void DefineSizeConstant(const xml_tools::Node* node) override;
    void DefineLanguageConstant(const xml_tools::Node* node, bool ignoreIfExists) override;

    // Shared components: the builder's own handler asks this for tags it does not know; false
    // refuses the tag.
    virtual bool BuildCustomSharedComponent(const xml_tools::Node* node, const std::string& tag);
    void BuildSharedComponentsNode(const xml_tools::Node* node);

    std::string lastError;
    std::string instrumentResourcesPath;
    SmartComponent* rootComponent = nullptr;
    BaseView* ownerView = nullptr;
    ISmartComponentListener* debugController = nullptr;
    IPresetManager* presetManager = nullptr;
    std::uint64_t options = 0;
    SShared shared;

private:
    void DiscoverSkins();
    IParameterController* SizeParameterController();
    void BuildSharedComponent(const xml_tools::Node* child);
    void AttachMessageManager();
    void BuildAction(const xml_tools::Node* element);
    void BuildConnect(const xml_tools::Node* element);
    void BuildMultiConnect(const xml_tools::Node* element);
    void AddTabController(ITabbedGroup& group, const xml_tools::Node* controller, const std::string& title);
    void RegisterTextTooltip(SmartComponent& component);
    void WriteUsedComponents(const std::string& layoutFile);
    void ReportBuildTimes();
    void AttachOpenGLBackground(const std::string& backgroundName);
    void ReportFailure(const std::exception* error);
    void BuildXMLFileContent(SmartComponent* parent, int depth, const std::string& title,
                             const std::string& file, xml_tools::Node* root);
    void AddOwnedPlaceholder(SmartComponent* parent, const std::string& title);

    ComponentFactory componentFactory;
    ActionFactory actionFactory;
    std::unique_ptr<AccessibilityLayersManager> accessibilityLayers;
    SharedComponentCreators sharedCreators;
    std::unique_ptr<SmartComponent> messageManager;
    std::string messageManagerParent;
    std::unique_ptr<TooltipManager<IViewControlled>> paramTooltipManager;
    std::unique_ptr<TooltipManager<SmartComponent>> textTooltipManager;
    std::unique_ptr<ColorSelector> colorSelector;
    std::vector<ISmartComponentListener*> layoutActions;
    ISmartComponentListener* tutorialAction = nullptr;
    std::unique_ptr<IDebugToolWindow> debugWindow;
    ISmartComponentListener* componentEditor = nullptr;
    std::map<std::string, std::int32_t> nodeBuildTimes[2];
    std::vector<std::function<void()>> resolutionListeners;
    std::unique_ptr<IParameterController> sizeParameterController;
    std::unique_ptr<IParameterController> languageParameterController;
    bool settingResolution = false;
};

// The extension of a path with its dot, ASCII letters in lower case.
std::string GetLowerCaseExtension(const std::string& path);

// Replaces the generic tag "component" by the tag its "component" attribute names
// ("smartcomponent" without one).
void ResolveGenericComponentTag(const xml_tools::Node* node, SShared& shared, std::string& tag);

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
