#include "jucecorvanelib/src/DeclarativeUI/UIBuilder.h"

#include "basictools/AtomicFile.h"
#include "basictools/CException.h"
#include "basictools/Resources.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/CorvaneImageManager.h"
#include "jucecorvanelib/src/CvLookAndFeel.h"
#include "jucecorvanelib/src/DeclarativeUI/ColorSelector.h"
#include "jucecorvanelib/src/DeclarativeUI/IDebugToolWindow.h"
#include "jucecorvanelib/src/DeclarativeUI/IOpenGLBackground.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/IProductInformation.h"
#include "jucecorvanelib/src/DeclarativeUI/ScopedTimer.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvanelib/src/Preset/IPresetManager.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/actions/AccessibilityLayersManager.h"
#include "jucecorvanelib/src/widgets/TooltipManager.h"
#include "logging/Log.h"

#include <filesystem>
#include <fstream>
#include <limits>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

constexpr const char* kPositionKeywords[] = {"PW", "PH", "PXB", "PXE", "PYB", "PYE", "FILL"};

// The part before the last "/" once trailing separators are gone.
std::string ParentFolder(std::string path)
{
    while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string LastComponent(std::string path)
{
    while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

UIBuilder::UIBuilder(IPresetManager* presetManager_, SmartComponent* root, SShared::Host host,
                     std::uint64_t options_)
    : UIBuilderCore(shared), rootComponent(root), presetManager(presetManager_), options(options_)
{
    for (const char* keyword : kPositionKeywords)
        shared.numericConstants.insert_or_assign(keyword, 0.0);
    shared.rootComponent = root;
    shared.host = host;
    resourcesFolder = CSingleton<Resources>::getInstance()->GetResourcesFolder();
    shared.resourcesFolder = resourcesFolder;
    shared.generator = this;
    shared.findParameterId = [this](const std::string& name) { return FindParameterId(name); };
    shared.checkOption = (options & kCheckOption) != 0;
    shared.isStandaloneApp = juce::JUCEApplicationBase::createInstance != nullptr;
    shared.namedComponents.clear();
    shared.namedComponents["View Component"] = root;
    RegisterLibraryComponents(componentFactory);
    RegisterLibraryActions(actionFactory);
    accessibilityLayers = std::make_unique<AccessibilityLayersManager>();
}

UIBuilder::~UIBuilder()
{
    accessibilityLayers->RemoveLayers(shared);
}

std::optional<std::uint32_t> UIBuilder::FindParameterId(const std::string& name)
{
    // Throws std::invalid_argument for a name that is not a number, as the conversion does.
    return static_cast<std::uint32_t>(std::stoi(name));
}

void UIBuilder::CheckFileNameCase(const std::string& path)
{
    CSingleton<CorvaneImageManager>::getInstance()->Check(path);
}

bool UIBuilder::InitLookAndFeel(const xml_tools::Node* node)
{
    return CSingleton<CvLookAndFeel>::getInstance()->InitFromXML(node, shared);
}

// ---- one build --------------------------------------------------------------------------------

bool UIBuilder::BuildUI(const std::string& file, const std::string& instrumentPath,
                        const std::string& replacementFile, bool addResourcePaths,
                        const xml_tools::Node* componentsNode)
{
    Performance::ScopedTimer timer("UIBuilder::BuildUI", timingSink, 2);
    instrumentResourcesPath = instrumentPath;
    BeginBuild(file);

    bool result = false;
    if (!std::ifstream(file).is_open())
    {
        lastError = "[XML] File not existing " + file;
        WriteLog("gui", ELogLevel::Error, SL_SOURCE_FILE, ":", __LINE__, " [BuildUI] ", lastError);
    }
    else
    {
        WriteLog("gui", ELogLevel::Notice, "[XML] Parse file ", file);
        if (addResourcePaths)
        {
            Resources& resources = *CSingleton<Resources>::getInstance();
            if (instrumentResourcesPath.empty())
                resources.AddNewResourcesPath(ParentFolder(file));
            else
            {
                const std::string above = ParentFolder(ParentFolder(ParentFolder(file)));
                const std::string dataParent = ParentFolder(above);
                const std::string first = above + "/" + instrumentResourcesPath + "/resources";
                const std::string second =
                    LastComponent(dataParent) == "data"
                        ? first
                        : ParentFolder(dataParent) + "/" + instrumentResourcesPath + "/resources";
                WriteLog("init", ELogLevel::Notice,
                         "[BuildUI Slot] VarNexa : instrument_resources_path : ", second);
                resources.AddNewResourcesPath(second);
                resources.AddNewResourcesPath(first);
            }
        }
        PrepareBuild();
        result = replacementFile.empty() ? BuildUIFromXML(file, componentsNode)
                                         : UIBuilder::BuildUIFromXML(replacementFile, nullptr);
    }
    if (shared.recordUsedComponents)
        WriteUsedComponents(file);
    return result;
}

void UIBuilder::WriteUsedComponents(const std::string& file)
{
    const std::string path = ParentFolder(file) + "/usedcomponents_" + GetProductName() + "_gui.csv";
    WriteLog("description", ELogLevel::Notice, "Record all used components on file ", path);
    std::string content;
    for (const std::string& tag : shared.usedComponents)
        content.append(tag).append(",");
    if (!WriteFileAtomically(path, content))
        WriteLog("description", ELogLevel::Error, "Could not write ", path);
}

bool UIBuilder::BuildUIFromXML(const std::string& file, const xml_tools::Node* componentsNode)
{
    currentFile = {file, MicrosecondsSinceBuildStart()};
    std::unique_ptr<XmlDocument> document;
    bool result = true;
    try
    {
        // The main file takes part in the include-cycle check of the files it includes.
        FileReading reading(*this, file);
        document = ParseLayoutFile(file, false);
        if (!document || document->root == nullptr)
        {
            WriteLog("gui", ELogLevel::Error, SL_SOURCE_FILE, ":", __LINE__, " [BuildUIFromXML] ",
                     " Error on opening XML document ", layoutFile);
        }
        const xml_tools::Node* root = document ? document->root : nullptr;
        xml_tools::require_node(root, SL_SOURCE_FILE, __LINE__, "rootnode");

        shared.SetSyntaxVersion(XMLUtils::GetEvaluatedAttributeNoConstants<int>(
            "syntax_version", root, nullptr, 1, std::numeric_limits<int>::max()));
        DiscoverSkins();

        result = BuildConstantsAndMacrosNode(root->first_node("constants"), true);
        if (!shared.hosted && !InitLookAndFeel(root->first_node("lookandfeel")))
            result = false;
        ReadResolutionsNode(root->first_node("resolutions"));
        BuildPredefinedStylesNode(root->first_node("predefined-styles"));
        {
            Performance::ScopedTimer timer("UIBuilder::BuildSharedComponentsNode", timingSink, 1);
            BuildSharedComponentsNode(root->first_node("sharedcomponents"));
        }
        if (const xml_tools::Node* templates = root->first_node("templates"))
            BuildTemplatesNode(templates);
        {
            Performance::ScopedTimer timer("BuildComponentsNode", timingSink, 1);
            const xml_tools::Node* components =
                componentsNode != nullptr ? componentsNode : root->first_node("components");
            xml_tools::require_node(components, SL_SOURCE_FILE, __LINE__, "components");
            if (rootComponent->getParentComponent() == nullptr)
            {
                if (rootComponent->getWidth() != 0)
                    shared.numericConstants["PW"] = rootComponent->getWidth();
                if (rootComponent->getHeight() != 0)
                    shared.numericConstants["PH"] = rootComponent->getHeight();
            }
            SmartComponent::GetSmartComponentAttribute(components, *rootComponent, shared);
            const std::string background = XMLUtils::GetStringAttribute(
                "opengl-bg", components, GetNodePredefinedStyle(shared, components), "");
            result = BuildComponentsNode(components, rootComponent, 0) && result;
            AttachOpenGLBackground(background);
        }
        if (componentsNode == nullptr)
        {
            if (const xml_tools::Node* actions = root->first_node("actions"))
                BuildActionsNode(actions);
            AttachMessageManager();
        }
        {
            Performance::ScopedTimer timer("InitAfterAllGUILoaded", timingSink, 1);
            for (const auto& [name, component] : shared.namedComponents)
            {
                if (component != nullptr)
                    component->InitAfterAllGUILoaded(shared);
            }
            for (const auto& [name, listener] : shared.componentListeners)
            {
                if (listener)
                    listener->onUIBuilt();
            }
            if (componentsNode == nullptr)
                accessibilityLayers->BuildLayers(shared);
        }
        {
            Performance::ScopedTimer timer("InitAsynchronouslyAtTheEnd (not asynchronous for now)",
                                           timingSink, 1);
            for (const auto& [name, component] : shared.namedComponents)
            {
                if (component != nullptr)
                    component->InitAsynchronouslyAtTheEnd();
            }
        }
        ReportBuildTimes();
    }
    catch (const std::exception& error)
    {
        ReportFailure(&error);
        result = false;
    }
    catch (...)
    {
        ReportFailure(nullptr);
        result = false;
    }
    document.reset();
    currentFile = {};
    return result;
}

void UIBuilder::ReportFailure(const std::exception* error)
{
    if (error != nullptr && std::string_view(error->what()).rfind("expected element name", 0) == 0)
    {
        WriteLog("gui", ELogLevel::Error,
                 " Error parsing the XML document, you might have too many closing brackets ", layoutFile);
    }
    std::string relative;
    try
    {
        relative = RelativeToResources(currentFile.path);
    }
    catch (...)
    {
        relative = currentFile.path;
    }
    lastError = "[XML] Error on parse file " + relative;
    if (error != nullptr)
        lastError += " : " + std::string(error->what());
    WriteLog("gui", ELogLevel::Error, lastError);
}

void UIBuilder::AttachOpenGLBackground(const std::string& backgroundName)
{
    ViewComp* view = dynamic_cast<ViewComp*>(rootComponent);
    if (shared.hosted)
    {
        const auto found = shared.namedComponents.find("View Component");
        view = found != shared.namedComponents.end() ? dynamic_cast<ViewComp*>(found->second) : nullptr;
    }
    if (backgroundName.empty() || view == nullptr)
        return;
    SmartComponent* background = rootComponent->FindChild(backgroundName, true);
    view->SetBackgroundRenderer(dynamic_cast<IOpenGLBackground*>(background));
}

void UIBuilder::ReportBuildTimes()
{
    std::int64_t sum = 0;
    for (const auto& times : nodeBuildTimes)
    {
        for (const auto& [kind, microseconds] : times)
        {
            WriteLog("timing", ELogLevel::Debug, "[", kind, "] BuildUI Loading time : ", microseconds / 1000,
                     " ms.");
            sum += microseconds;
        }
    }
    WriteLog("timing", ELogLevel::Info, "[CONSTANTS] BuildUI Loading time : ", constantsTimeUs / 1000,
             " ms.");
    WriteLog("timing", ELogLevel::Info, "[COMPONENTS+ACTIONS] BuildUI Loading time : ", sum / 1000, " ms.");
    WriteLog("timing", ELogLevel::Info, "[IMAGES] BuildUI Loading time : ",
             CSingleton<CorvaneImageManager>::getInstance()->GetTotalLoadingTime() / 1000, " ms.");
    WriteLog("timing", ELogLevel::Info, "[XML] Parse file OK. (", shared.namedComponents.size(),
             " Components)");
}

// ---- IUIBuilder ---------------------------------------------------------------------------------

IProductInformation* UIBuilder::GetPresetManager()
{
    return dynamic_cast<IProductInformation*>(presetManager);
}

std::vector<SmartComponent*> UIBuilder::GetBuiltWidgets()
{
    std::vector<SmartComponent*> widgets;
    widgets.reserve(shared.namedComponents.size());
    for (const auto& [name, component] : shared.namedComponents)
    {
        if (component != nullptr)
            widgets.push_back(component);
    }
    return widgets;
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
