#include "jucecorvanelib/src/DeclarativeUI/UIBuilderCore.h"

#include "basictools/CException.h"
#include "basictools/Resources.h"
#include "basictools/SourceFile.h"
#include "basictools/stlutils/StringUtils.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "localization/src/RuntimeTextTranslation.h"
#include "logging/Log.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

namespace fs = std::filesystem;

std::string_view Name(const xml_tools::Node& node)
{
    return {node.name(), node.name_size()};
}

std::string Text(const xml_tools::Attribute* attribute)
{
    return {attribute->value(), attribute->value_size()};
}

const xml_tools::Attribute* Required(const xml_tools::Node* node, const char* name,
                                     std::string_view context = {})
{
    const xml_tools::Attribute* attribute = node->first_attribute(name);
    xml_tools::require_attribute(attribute, SL_SOURCE_FILE, __LINE__, name, context);
    return attribute;
}

const xml_tools::Node* FirstChild(const xml_tools::Node* node, const char* name)
{
    return node->first_node(name);
}

std::string CanonicalKey(const std::string& path)
{
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

} // namespace

std::unique_ptr<XmlDocument> ParseLayoutFile(const std::string& path, bool keepMarkup)
{
    std::string content = xml_tools::read_file_content(path);
    if (content.empty())
        return nullptr;
    return std::make_unique<XmlDocument>(std::move(content), keepMarkup, path);
}

std::unique_ptr<XmlDocument> ReadLayoutFile(const std::string& path, std::int32_t& syntaxVersion)
{
    std::unique_ptr<XmlDocument> document = ParseLayoutFile(path, false);
    if (!document)
        throw CException("Failed to read file " + path, SL_SOURCE_FILE, __LINE__);
    if (document->root == nullptr)
        throw CException("File " + path + " has no root node.", SL_SOURCE_FILE, __LINE__);
    syntaxVersion = XMLUtils::GetEvaluatedAttributeNoConstants<int>("syntax_version", document->root, nullptr,
                                                                    1, std::numeric_limits<int>::max());
    return document;
}

UIBuilderCore::UIBuilderCore(BasicShared& state) : shared(state) {}

UIBuilderCore::~UIBuilderCore() = default;

void UIBuilderCore::BeginBuild(const std::string& mainLayoutFile)
{
    layoutFile = mainLayoutFile;
    buildStart = std::chrono::steady_clock::now();
    lastStamp = -1;
    styleDocument.reset();
    templateDocument.reset();
    shared.predefinedStyles.clear();
    shared.templates.clear();
}

std::int32_t UIBuilderCore::MicrosecondsSinceBuildStart() const
{
    const auto elapsed = std::chrono::steady_clock::now() - buildStart;
    return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

std::int32_t UIBuilderCore::FreshStamp()
{
    // Two readings of one file must never share a stamp, however fast the second one starts.
    lastStamp = std::max(MicrosecondsSinceBuildStart(), lastStamp + 1);
    return lastStamp;
}

UIBuilderCore::FileReading::FileReading(UIBuilderCore& owner, const std::string& path) : builder(owner)
{
    const std::string key = CanonicalKey(path);
    auto& reading = builder.filesBeingRead;
    if (std::find(reading.begin(), reading.end(), key) != reading.end())
    {
        throw CException("Include cycle: " + path + " is already being read (" +
                             stlutils::join(reading, " -> ") + " -> " + key + ")",
                         SL_SOURCE_FILE, __LINE__);
    }
    reading.push_back(key);
}

UIBuilderCore::FileReading::~FileReading()
{
    builder.filesBeingRead.pop_back();
}

std::string UIBuilderCore::RelativeToResources(const std::string& path) const
{
    if (resourcesFolder.empty())
        return path;
    std::error_code error;
    const fs::path file = fs::weakly_canonical(path, error);
    if (error)
        return path;
    const fs::path folder = fs::weakly_canonical(resourcesFolder, error);
    if (error)
        return path;
    const fs::path relative = file.lexically_relative(folder);
    return relative.empty() ? path : relative.string();
}

std::unique_ptr<XmlDocument> UIBuilderCore::ReadLayoutFileChecked(const std::string& path)
{
    std::int32_t version = 1;
    CheckFileNameCase(path);
    std::unique_ptr<XmlDocument> document = ReadLayoutFile(path, version);
    if (version == shared.syntaxVersion)
        return document;
    throw CException("The file has an incompatible syntax version.\n  " + RelativeToResources(layoutFile) +
                         " uses version " + std::to_string(shared.syntaxVersion) + ".\n  " +
                         RelativeToResources(path) + " uses version " + std::to_string(version) + ".\n",
                     SL_SOURCE_FILE, __LINE__);
}

std::string UIBuilderCore::ResolveIncludedFile(const std::string& name)
{
    std::string path;
    if (!CSingleton<Resources>::getInstance()->GetFilePath(name, path))
        throw CException("template-xml-file: File " + name + " not found", SL_SOURCE_FILE, __LINE__);
    return path;
}

std::unique_ptr<XmlDocument> UIBuilderCore::LoadIncludedLayoutFile(const std::string& name)
{
    return ReadLayoutFileChecked(ResolveIncludedFile(name));
}

void UIBuilderCore::BuildFromIncludedFile(const std::string& name,
                                          const std::function<void(xml_tools::Node* root)>& callback)
{
    const std::string path = ResolveIncludedFile(name);
    ReadIncludedFile(path, path, callback);
}

void UIBuilderCore::ReadIncludedFile(const std::string& recordedAs, const std::string& path,
                                     const std::function<void(xml_tools::Node* root)>& build)
{
    const CurrentFile saved = currentFile;
    currentFile = {recordedAs, FreshStamp()};
    FileReading reading(*this, path);
    const std::unique_ptr<XmlDocument> document = ReadLayoutFileChecked(path);
    build(document->root);
    currentFile = saved;
}

// ---- constants ------------------------------------------------------------------------------

bool UIBuilderCore::BuildConstantsAndMacrosNode(const xml_tools::Node* node, bool defineMacros)
{
    const auto started = std::chrono::steady_clock::now();
    bool result = true;
    if (defineMacros)
    {
        for (const char* keyword : {"PW", "PH", "PXB", "PXE", "PYB", "PYE", "FILL"})
            shared.numericConstants.insert_or_assign(keyword, 0.0);
        if (!shared.hosted)
            AddInstrumentMacros();
        shared.numericConstants.try_emplace("__HOSTED__", shared.hosted ? 1.0 : 0.0);
        shared.numericConstants.try_emplace("__SIDEPANEL_ONLY__", 0.0);
        shared.numericConstants.try_emplace("SOUND_DESIGN_MODE", IsSoundDesignMode() ? 1.0 : 0.0);
        XMLUtils::AddStringConstant(shared, "PRODUCT_NAME", GetProductName(), true);
    }
    if (node != nullptr)
    {
        ExpandControlNodes(
            node, shared, nullptr, 0,
            [this, &result](xml_tools::Node* child) { DefineConstant(child, result); }, 0);
    }
    constantsTimeUs += static_cast<std::int32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
            .count());
    return result;
}

void UIBuilderCore::DefineConstant(const xml_tools::Node* node, bool& result)
{
    const std::string_view tag = Name(*node);
    if (tag == "xmlfile")
    {
        ReadConstantsFile(node);
        return;
    }
    const std::string name = Text(Required(node, "name"));
    if (name.empty() || name[0] == '-' || std::isdigit(static_cast<unsigned char>(name[0])) != 0)
        throw CException("Constants can't begin with a '-' or a number: " + name, SL_SOURCE_FILE, __LINE__);
    const xml_tools::Attribute* ignore = node->first_attribute("ignore-if-exists");
    const bool ignoreIfExists = name == "__SKIN__" || (ignore != nullptr && Text(ignore) == "1");

    if (tag == "double")
    {
        const xml_tools::Attribute* value = node->first_attribute("param") != nullptr
                                                ? Required(ChooseParameterValue(node, name), "val")
                                                : Required(node, "value");
        XMLUtils::AddDoubleConstant(shared, name, ignoreIfExists,
                                    XMLUtils::Evaluate(Text(value), &shared.numericConstants));
    }
    else if (tag == "color")
        XMLUtils::AddColourConstant(shared, name, shared.GetColour(Text(Required(node, "value"))),
                                    ignoreIfExists);
    else if (tag == "string")
        DefineStringConstant(node, name, ignoreIfExists);
    else
    {
        WriteLog("gui", ELogLevel::Error, "[XML] Constants Node not existing ", tag, " title = ", name);
        result = false;
    }
}

void UIBuilderCore::ReadConstantsFile(const xml_tools::Node* node)
{
    const std::string file = ResolveConstantsAndTranslate(shared, Text(Required(node, "filename")));
    BuildFromIncludedFile(file,
                          [this](xml_tools::Node* root)
                          {
                              BuildConstantsAndMacrosNode(FirstChild(root, "constants"), false);
                              ReadResolutionsNode(FirstChild(root, "resolutions"));
                              if (!shared.hosted)
                                  InitLookAndFeel(FirstChild(root, "lookandfeel"));
                          });
}

const xml_tools::Node* UIBuilderCore::ChooseParameterValue(const xml_tools::Node* node,
                                                           const std::string& name)
{
    const DiscreteParameter parameter = ReadDiscreteParameter(node, name);
    std::vector<const xml_tools::Node*> values;
    for (const xml_tools::Node* child = node->first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        Required(child, "val");
        values.push_back(child);
    }
    if (static_cast<int>(values.size()) != parameter.valueCount)
    {
        throw CException("Number of values node of constant " + name +
                             " doesn't match with nb of discrete values of param " + parameter.name + " : " +
                             std::to_string(values.size()) + " vs " + std::to_string(parameter.valueCount) +
                             " ",
                         SL_SOURCE_FILE, __LINE__);
    }
    const int index = std::clamp(parameter.currentIndex, 0, std::max(parameter.valueCount - 1, 0));
    return values.at(static_cast<std::size_t>(index));
}

void UIBuilderCore::DefineStringConstant(const xml_tools::Node* node, const std::string& name,
                                         bool ignoreIfExists)
{
    constexpr std::string_view reserved = "BLOCK_IDX";
    if (shared.isSyntaxV2 && name == reserved)
        throw CException("Constant BLOCK_IDX is reserved by ParamBlockSelector.", SL_SOURCE_FILE, __LINE__);
    if (!shared.isSyntaxV2 &&
        (name.find(reserved) != std::string::npos || reserved.find(name) != std::string_view::npos))
    {
        throw CException("Constant " + name +
                             " conflicts with macro BLOCK_IDX reserved by ParamBlockSelector.",
                         SL_SOURCE_FILE, __LINE__);
    }
    if (name == "__SKIN__")
    {
        if (shared.skins.empty())
        {
            WriteLog(
                "gui", ELogLevel::Notice,
                "[UIBuilder] Found __SKIN__ macro definition but no skins are available. Let's ignore it.");
            return;
        }
        if (!shared.currentSkin.empty())
            return;
        const std::string value = ResolveConstantsAndTranslate(shared, Text(Required(node, "value")));
        shared.currentSkin = value;
        XMLUtils::AddStringConstant(shared, "__SKIN__", value, true);
        const bool known = std::any_of(shared.skins.begin(), shared.skins.end(),
                                       [&value](const SkinEntry& skin) { return skin.name == value; });
        if (!known)
        {
            throw CException("[UIBuilder] Default value for __SKIN__ macro is not a valid skin (" + value +
                                 ")",
                             SL_SOURCE_FILE, __LINE__);
        }
        std::string stored;
        if (!shared.hosted && !GetStoredString("__SKIN__", stored))
            StoreString("__SKIN__", value);
        return;
    }
    if (name == "__LANGUAGE__")
    {
        DefineLanguageConstant(node, ignoreIfExists);
        return;
    }
    if (name == "__SIZE__")
    {
        DefineSizeConstant(node);
        return;
    }
    if (node->first_attribute("param") != nullptr)
    {
        const xml_tools::Attribute* value = Required(ChooseParameterValue(node, name), "val");
        XMLUtils::AddStringConstant(shared, name, ResolveConstantsAndTranslate(shared, Text(value)),
                                    ignoreIfExists);
        return;
    }
    std::vector<std::string> parts;
    if (const xml_tools::Attribute* value = node->first_attribute("value"))
        parts.push_back(Text(value));
    static constexpr char kAppend[] = "append";
    ExpandControlNodes(
        node, shared, kAppend, sizeof kAppend - 1,
        [this, &parts](xml_tools::Node* append)
        { parts.push_back(ResolveConstantsAndTranslate(shared, Text(Required(append, "value", "value")))); },
        ForbidArrays);
    if (parts.empty())
        throw CException("Constant " + name + ": Attribute value required not defined", SL_SOURCE_FILE,
                         __LINE__);
    const xml_tools::Attribute* delimiter = node->first_attribute("delimiter");
    const std::string separator =
        delimiter != nullptr ? ResolveConstantsAndTranslate(shared, Text(delimiter)) : std::string(",");
    XMLUtils::AddStringConstant(shared, name, shared.ResolveText(stlutils::join(parts, separator)),
                                ignoreIfExists);
}

// ---- predefined styles ----------------------------------------------------------------------

void UIBuilderCore::BuildPredefinedStylesNode(const xml_tools::Node* node)
{
    if (node == nullptr)
        return;
    for (const xml_tools::Node* child = node->first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string_view tag = Name(*child);
        if (tag == "predef-xml-file")
            ReadPredefinedStyleFile(child);
        else if (tag == "predefined-style")
            AddPredefinedStyle(child);
        else
            throw CException("predefined-styles - Node not existing " + std::string(tag), SL_SOURCE_FILE,
                             __LINE__);
    }
}

void UIBuilderCore::ReadPredefinedStyleFile(const xml_tools::Node* element)
{
    const std::string name = ResolveConstantsAndTranslate(shared, Text(Required(element, "filename")));
    ReadIncludedFile(name, ResolveIncludedFile(name),
                     [&](xml_tools::Node* root)
                     {
                         BuildConstantsAndMacrosNode(FirstChild(root, "constants"), true);
                         BuildPredefinedStylesNode(FirstChild(root, "predefined-styles"));
                     });
}

xml_tools::Node* UIBuilderCore::AppendCopy(std::unique_ptr<XmlDocument>& document,
                                           const xml_tools::Node* source)
{
    if (!document)
        document = std::make_unique<XmlDocument>("<rootnode/>", false, "<string>");
    return xml_tools::copy_node(document->document, Name(*source), document->root, source);
}

void UIBuilderCore::AddPredefinedStyle(const xml_tools::Node* element)
{
    const std::string title = ResolveConstantsAndTranslate(shared, Text(Required(element, "title")));
    const std::size_t colon = title.find(':');
    const std::string name = title.substr(0, colon);
    if (!IsNewPredefinedStyle(name))
        return;
    xml_tools::Node* registered = nullptr;
    if (colon == std::string::npos)
        registered = AppendCopy(styleDocument, element);
    else
    {
        const std::string base = title.substr(colon + 1);
        const auto found = shared.predefinedStyles.find(base);
        if (found == shared.predefinedStyles.end())
        {
            throw CException("Style " + base + " not found in predefined styles so " + name +
                                 " can't inherit from it.",
                             SL_SOURCE_FILE, __LINE__);
        }
        registered = AppendCopy(styleDocument, found->second.node);
        auto& document = styleDocument->document;
        for (const xml_tools::Attribute* a = element->first_attribute(); a != nullptr;
             a = a->next_attribute())
        {
            if (xml_tools::Attribute* inherited = registered->first_attribute(a->name(), a->name_size()))
                registered->remove_attribute(inherited);
            xml_tools::append_attribute(document, registered, {a->name(), a->name_size()},
                                        {a->value(), a->value_size()});
        }
        for (const xml_tools::Node* child = element->first_node(); child != nullptr;
             child = child->next_sibling())
        {
            if (child->type() == rapidxml::node_element)
                xml_tools::copy_node(document, Name(*child), registered, child);
        }
        if (xml_tools::Attribute* ownTitle = registered->first_attribute("title"))
            registered->remove_attribute(ownTitle);
    }
    shared.predefinedStyles[name] = PredefinedStyleEntry{currentFile.path, currentFile.stamp, registered};
}

bool UIBuilderCore::IsNewPredefinedStyle(const std::string& name)
{
    const auto found = shared.predefinedStyles.find(name);
    if (found == shared.predefinedStyles.end())
        return true;
    if (found->second.file == currentFile.path && found->second.readingStamp != currentFile.stamp)
        return false;
    throw CException("Style " + name + " already found in predefined styles", SL_SOURCE_FILE, __LINE__);
}

// ---- templates ------------------------------------------------------------------------------

void UIBuilderCore::BuildTemplatesNode(const xml_tools::Node* node)
{
    for (const xml_tools::Node* child = node->first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string_view tag = Name(*child);
        if (tag == "template-xml-file")
        {
            ReadTemplateFile(child);
            continue;
        }
        if (tag != "template")
            throw CException("templates can only have template children", SL_SOURCE_FILE, __LINE__);
        const std::string id = ResolveConstantsAndTranslate(shared, Text(Required(child, "id")));
        const std::size_t colon = id.find(':');
        const std::string name = id.substr(0, colon);
        if (!IsNewTemplate(name))
            continue;
        if (colon == std::string::npos)
        {
            xml_tools::Node* copy = AppendCopy(templateDocument, child);
            shared.templates.try_emplace(name, TemplateRecord{name, currentFile.path, currentFile.stamp,
                                                              ComponentTemplate(copy, shared)});
            continue;
        }
        const std::string base = id.substr(colon + 1);
        const auto found = shared.templates.find(base);
        if (found == shared.templates.end())
        {
            throw CException("template: trying to inherit from undefined template \"" + base + "\"",
                             SL_SOURCE_FILE, __LINE__);
        }
        xml_tools::Node* copy = AppendCopy(templateDocument, child);
        ComponentTemplate inherited(found->second.componentTemplate, copy, shared);
        shared.templates.try_emplace(
            name, TemplateRecord{name, currentFile.path, currentFile.stamp, std::move(inherited)});
    }
}

void UIBuilderCore::ReadTemplateFile(const xml_tools::Node* element)
{
    const std::string name = ResolveConstantsAndTranslate(shared, Text(Required(element, "filename")));
    ReadIncludedFile(name, ResolveIncludedFile(name),
                     [&](xml_tools::Node* root)
                     {
                         BuildConstantsAndMacrosNode(FirstChild(root, "constants"), true);
                         const xml_tools::Node* templates = FirstChild(root, "templates");
                         if (templates == nullptr)
                             throw CException("template-xml-file: No node templates found", SL_SOURCE_FILE,
                                              __LINE__);
                         BuildTemplatesNode(templates);
                     });
}

bool UIBuilderCore::IsNewTemplate(const std::string& name)
{
    const auto found = shared.templates.find(name);
    if (found == shared.templates.end())
        return true;
    if (found->second.file == currentFile.path && found->second.readingStamp != currentFile.stamp)
        return false;
    throw CException("Template " + name + " already found in templates", SL_SOURCE_FILE, __LINE__);
}

// ---- hooks ----------------------------------------------------------------------------------

std::string UIBuilderCore::GetProductName()
{
    return {};
}

bool UIBuilderCore::GetStoredString(const std::string&, std::string&)
{
    return false;
}

void UIBuilderCore::StoreString(const std::string&, const std::string&) {}

bool UIBuilderCore::IsSoundDesignMode()
{
    return false;
}

void UIBuilderCore::AddInstrumentMacros() {}

void UIBuilderCore::DefineLanguageConstant(const xml_tools::Node*, bool ignoreIfExists)
{
    XMLUtils::AddStringConstant(shared, "__LANGUAGE__",
                                CSingleton<RuntimeTextTranslation>::getInstance()->dictionary.language,
                                ignoreIfExists);
}

void UIBuilderCore::DefineSizeConstant(const xml_tools::Node*) {}

UIBuilderCore::DiscreteParameter UIBuilderCore::ReadDiscreteParameter(const xml_tools::Node*,
                                                                      const std::string& constantName)
{
    throw CException("Constant " + constantName + " follows a parameter, but this build has no parameters",
                     SL_SOURCE_FILE, __LINE__);
}

void UIBuilderCore::ReadResolutionsNode(const xml_tools::Node*) {}

bool UIBuilderCore::InitLookAndFeel(const xml_tools::Node*)
{
    return true;
}

void UIBuilderCore::CheckFileNameCase(const std::string&) {}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
