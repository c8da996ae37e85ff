// Skins found in the skins folder, the layout's resolutions checked against the size
// parameter, and the resolution in force applied to the root (size, UI scale, image set).

#include "basictools/CException.h"
#include "basictools/Resources.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/CorvaneImageManager.h"
#include "jucecorvanelib/src/CvLookAndFeel.h"
#include "jucecorvanelib/src/DeclarativeUI/BaseView.h"
#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SParameterAttribute.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "localization/src/RuntimeTextTranslation.h"
#include "logging/Log.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

namespace fs = std::filesystem;

// "90%" → 90; none when the text before the last character is not a decimal number.
std::optional<int> Percentage(const std::string& name)
{
    if (name.size() < 2)
        return std::nullopt;
    const std::string digits = name.substr(0, name.size() - 1);
    if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
    try
    {
        return std::stoi(digits);
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

} // namespace

std::string GetLowerCaseExtension(const std::string& path)
{
    std::string extension = fs::path(path).extension().string();
    for (char& c : extension)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return extension;
}

void UIBuilder::DiscoverSkins()
{
    shared.currentSkin.clear();
    shared.skins.clear();
    shared.stringConstants.erase("__SKIN__");

    Resources& resources = *CSingleton<Resources>::getInstance();
    std::string folder;
    if (!resources.GetFilePath(GetSkinsFolder(), folder, false, true) || !fs::is_directory(folder))
    {
        WriteLog("gui", ELogLevel::Error, "Skin folder not found: ", folder);
        return;
    }
    WriteLog("gui", ELogLevel::Info, "Found skin folder: ", folder);

    std::vector<std::string> subskins;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    {
        if (!entry.is_regular_file() || GetLowerCaseExtension(entry.path().string()) != ".xml")
            continue;
        std::string path;
        if (!resources.GetFilePath(entry.path().string(), path, false, true))
            throw CException("template-xml-file: File " + entry.path().string() + " not found",
                             SL_SOURCE_FILE, __LINE__);
        std::int32_t version = 1;
        const std::unique_ptr<XmlDocument> document = ReadLayoutFile(path, version);
        if (version != shared.syntaxVersion)
            continue;
        SkinEntry skin;
        skin.name = entry.path().stem().string();
        skin.displayName = skin.name;
        if (const xml_tools::Node* description = document->root->first_node("skin"))
        {
            skin.displayName = XMLUtils::GetStringAttribute("display-name", description, nullptr, skin.name);
            for (const xml_tools::Node* sub = description->first_node("subskin"); sub != nullptr;
                 sub = sub->next_sibling("subskin"))
            {
                const xml_tools::Attribute* file = sub->first_attribute("filename");
                if (file == nullptr)
                    throw CException("Missing attribut filename which is mandatory for subskin",
                                     SL_SOURCE_FILE, __LINE__);
                skin.subskinFile.assign(file->value(), file->value_size());
                subskins.push_back(skin.subskinFile);
            }
        }
        shared.skins.push_back(std::move(skin));
    }
    auto& skins = shared.skins;
    skins.erase(
        std::remove_if(skins.begin(), skins.end(),
                       [&subskins](const SkinEntry& skin)
                       { return std::find(subskins.begin(), subskins.end(), skin.name) != subskins.end(); }),
        skins.end());
    std::sort(skins.begin(), skins.end(),
              [](const SkinEntry& a, const SkinEntry& b) { return a.name < b.name; });

    std::string stored;
    if (!GetStoredString("__SKIN__", stored) || stored.empty())
        return;
    const auto match = std::find_if(skins.begin(), skins.end(),
                                    [&stored](const SkinEntry& skin)
                                    { return skin.name == stored || skin.subskinFile == stored; });
    if (match != skins.end())
        shared.currentSkin = match->name;
    else if (shared.host == 0)
        throw CException("[UIBuilder] Default value for __SKIN__ macro is not a valid skin (" + stored + ")",
                         SL_SOURCE_FILE, __LINE__);
    else
        shared.currentSkin = skins.size() == 1 ? skins.front().name : std::string();
    XMLUtils::AddStringConstant(shared, "__SKIN__", shared.currentSkin, false);
}

IParameterController* UIBuilder::SizeParameterController()
{
    if (!sizeParameterController)
        sizeParameterController =
            CreateParameterController(static_cast<std::uint32_t>(shared.sizeParameterId), nullptr, nullptr);
    return sizeParameterController.get();
}

namespace
{

// The parameter a constant node names in "param", or none.
std::optional<std::uint32_t> NamedParameter(const xml_tools::Node* node, const std::string& name,
                                            SShared& shared)
{
    if (node == nullptr || node->first_attribute("param") == nullptr)
        return std::nullopt;
    const SParameterAttribute attribute = ParseParametersAttributes(node, name, shared, "param", 5);
    if (attribute.paramId == -1)
        return std::nullopt;
    return static_cast<std::uint32_t>(attribute.paramId);
}

} // namespace

void UIBuilder::DefineSizeConstant(const xml_tools::Node* node)
{
    if (!shared.sizeValueText.empty())
        return;
    const std::optional<std::uint32_t> id = NamedParameter(node, "__SIZE__", shared);
    if (!id)
        return;
    shared.sizeParameterId = static_cast<std::int32_t>(*id);
    shared.sizeValueText = SizeParameterController()->GetValueText();
}

void UIBuilder::DefineLanguageConstant(const xml_tools::Node* node, bool ignoreIfExists)
{
    if (const std::optional<std::uint32_t> id = NamedParameter(node, "__LANGUAGE__", shared))
    {
        if (!languageParameterController)
            languageParameterController = CreateParameterController(*id, nullptr, nullptr);
        IParameterController& controller = *languageParameterController;
        std::string stored;
        if (GetStoredString("__LANGUAGE__", stored))
        {
            ChangeLanguage(stored, false);
            const std::vector<std::string>& languages = controller.GetItems();
            const auto found = std::find(languages.begin(), languages.end(), stored);
            if (found != languages.end())
            {
                const auto count = static_cast<float>(languages.size());
                const float index = static_cast<float>(found - languages.begin());
                controller.SetValue(true, count > 1 ? index / (count - 1) : 0.0f);
            }
        }
        else
            ChangeLanguage(controller.GetValueText(), false);
    }
    UIBuilderCore::DefineLanguageConstant(node, ignoreIfExists);
}

void UIBuilder::ReadResolutionsNode(const xml_tools::Node* node)
{
    shared.resolutions.clear();
    if (node != nullptr)
    {
        for (const xml_tools::Node* child = node->first_node(); child != nullptr;
             child = child->next_sibling())
        {
            if (child->type() != rapidxml::node_element)
                continue;
            if (std::string_view(child->name(), child->name_size()) == "xmlfile")
            {
                ReadConstantsFile(child);
                break;
            }
            const xml_tools::Attribute* name = child->first_attribute("name");
            xml_tools::require_attribute(name, SL_SOURCE_FILE, __LINE__, "name");
            Resolution resolution;
            resolution.name.assign(name->value(), name->value_size());
            resolution.path = XMLUtils::GetStringAttribute("path", child, nullptr, resolution.name);
            const auto dimension = [&](const char* attribute)
            {
                const xml_tools::Attribute* value = child->first_attribute(attribute);
                const std::string_view text = value != nullptr
                                                  ? std::string_view(value->value(), value->value_size())
                                                  : std::string_view();
                return text.empty() ? 0
                                    : XMLUtils::Detail::Convert<std::int32_t>(
                                          XMLUtils::Evaluate(text, &shared.numericConstants));
            };
            resolution.width = dimension("w");
            resolution.height = dimension("h");
            shared.resolutions.push_back(std::move(resolution));
        }
    }
    if (shared.sizeParameterId == -1)
        return;
    IParameterController* controller = SizeParameterController();
    const std::vector<std::string>& values = controller->GetItems();
    if (!shared.resolutions.empty())
        CSingleton<CorvaneImageManager>::getInstance()->SetSize(shared.resolutions.back().path);
    if (values.size() != shared.resolutions.size())
        throw CException(
            "The resolutions node doesn't match the size parameter: The number of resolutions is not "
            "the same.",
            SL_SOURCE_FILE, __LINE__);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        if (values[i] != shared.resolutions[i].name)
            throw CException("The resolutions node doesn't match the size parameter: Got \"" + values[i] +
                                 "\" in param, \"" + shared.resolutions[i].name + "\" in resolution node.",
                             SL_SOURCE_FILE, __LINE__);
    }
}

void UIBuilder::SetResolution(const std::string& name)
{
    if (settingResolution)
        return;
    settingResolution = true;
    shared.currentResolution = name;
    const auto& resolutions = shared.resolutions;
    const auto found = std::find_if(resolutions.begin(), resolutions.end(),
                                    [&name](const Resolution& entry) { return entry.name == name; });
    if (found == resolutions.end())
    {
        if (!name.empty())
            WriteLog("gui", ELogLevel::Error, SL_SOURCE_FILE, ":", __LINE__, " [SetResolution] Resolution ",
                     name, " not found in UIBuilder");
        if (!resolutions.empty())
            rootComponent->setSize(resolutions.back().width, resolutions.back().height);
    }
    else
    {
        if (shared.sizeParameterId != -1 && !shared.hosted)
        {
            IParameterController* controller = SizeParameterController();
            const int steps = controller->GetDiscreteValueCount();
            const float target =
                steps == 1 ? 0.0f
                           : static_cast<float>(found - resolutions.begin()) / static_cast<float>(steps - 1);
            if (target != controller->GetValue())
                controller->SetValue(true, target);
        }
        UpdateImagesForResolution();
        UpdateRootCompSize();
        for (const auto& listener : resolutionListeners)
            listener();
    }
    settingResolution = false;
}

void UIBuilder::UpdateRootCompSize()
{
    const auto& resolutions = shared.resolutions;
    const auto found =
        std::find_if(resolutions.begin(), resolutions.end(),
                     [this](const Resolution& entry) { return entry.name == shared.currentResolution; });
    const std::optional<int> percentage =
        found != resolutions.end() ? Percentage(found->name) : std::optional<int>();
    const std::optional<int> reference =
        resolutions.empty() ? std::optional<int>() : Percentage(resolutions.back().name);
    if (!percentage || !reference || *reference == 0)
    {
        WriteLog("gui", ELogLevel::Error, SL_SOURCE_FILE, ":", __LINE__, " [UpdateRootCompSize] Resolution ",
                 shared.currentResolution, " Invalid name, should be of type 90% ");
        return;
    }
    shared.uiScale = static_cast<float>(*percentage) / static_cast<float>(*reference);
    if (CorvaneContext* context = rootComponent->GetCorvaneContext())
        context->SetUIScale(shared.uiScale);
    rootComponent->setSize(found->width, found->height);
    if (!shared.hosted)
        CSingleton<CvLookAndFeel>::getInstance()->ScalePopupMenuFont(shared.uiScale);
}

void UIBuilder::UpdateImagesForResolution()
{
    const auto& resolutions = shared.resolutions;
    const auto found =
        std::find_if(resolutions.begin(), resolutions.end(),
                     [this](const Resolution& entry) { return entry.name == shared.currentResolution; });
    if (found == resolutions.end())
        return;
    const std::optional<int> wanted = Percentage(found->name);
    if (!wanted)
        return;
    const juce::Point<int> corner = rootComponent->localPointToGlobal(juce::Point<int>());
    const juce::Displays::Display* display =
        juce::Desktop::getInstance().getDisplays().getDisplayForPoint(corner, false);
    if (display == nullptr || display->scale <= 0)
        return;
    const float inverse = 1.0f / static_cast<float>(display->scale);
    std::string chosen = resolutions.back().path;
    for (const Resolution& resolution : resolutions)
    {
        const std::optional<int> size = Percentage(resolution.path);
        if (size && static_cast<float>(*size) * inverse >= static_cast<float>(*wanted))
        {
            chosen = resolution.path;
            break;
        }
    }
    if (imagesFollowResolution)
        CSingleton<CorvaneImageManager>::getInstance()->SetSize(chosen);
}

void UIBuilder::UpdateResolution()
{
    if (!shared.currentResolution.empty())
        UpdateImagesForResolution();
}

void UIBuilder::ChangeSkin(const std::string& name, bool rebuild)
{
    const bool known = std::any_of(shared.skins.begin(), shared.skins.end(),
                                   [&name](const SkinEntry& skin) { return skin.name == name; });
    if (name == shared.currentSkin || !known)
        return;
    StoreString("__SKIN__", name);
    if (rebuild && ownerView != nullptr)
        ownerView->RequestRebuild();
}

void UIBuilder::ChangeLanguage(const std::string& language, bool rebuild)
{
    if (!languageParameterController)
        return;
    const std::vector<std::string>& languages = languageParameterController->GetItems();
    RuntimeTextTranslation& translation = *CSingleton<RuntimeTextTranslation>::getInstance();
    if (language == translation.dictionary.language ||
        std::find(languages.begin(), languages.end(), language) == languages.end())
        return;
    translation.dictionary.SetLanguage(language);
    StoreString("__LANGUAGE__", language);
    if (rebuild && ownerView != nullptr)
        ownerView->RequestRebuild();
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
