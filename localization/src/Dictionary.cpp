#include "localization/src/Dictionary.h"

#include "basictools/CException.h"
#include "basictools/Resources.h"
#include "basictools/SourceFile.h"
#include "basictools/stlutils/StringUtils.h"
#include "basictools/xml/xml_tools.h"
#include "logging/CLog.h"
#include "logging/Log.h"

#include <exception>
#include <filesystem>
#include <memory>

namespace Corvane
{

namespace
{

std::string FindDictionaryFolderPath()
{
    try
    {
        const std::string resources = CSingleton<Resources>::getInstance()->GetResourcesFolder();
        const std::size_t found = resources.rfind("resources");
        if (found == std::string::npos)
        {
            WriteLog("internal", ELogLevel::Error, "Resources path not found.");
            return {};
        }
        const std::string cut = resources.substr(0, found + std::string("resources").size());
        if (!std::filesystem::exists(std::filesystem::status(cut)))
        {
            WriteLog("internal", ELogLevel::Error, cut + " not found.");
            return {};
        }
        return (std::filesystem::path(cut) / "localization").string();
    }
    catch (const std::exception&)
    {
        WriteLog("internal", ELogLevel::Error,
                 std::string(SL_SOURCE_FILE) + ":" + std::to_string(__LINE__) + " [" +
                     "FindDictionaryFolderPath" + "] " + "Exception caught.");
        return {};
    }
}

std::string TextOf(const xml_tools::Node* node)
{
    return node != nullptr ? std::string(node->value(), node->value_size()) : std::string();
}

} // namespace

Dictionary::Dictionary(const std::string& languageCode, const std::string& folderPath)
    : language("en"), folder(folderPath.empty() ? FindDictionaryFolderPath() : folderPath)
{
    if (!folder.empty() && folder.back() != '/')
    {
        folder += '/';
    }
    SetLanguage(languageCode);
}

bool Dictionary::SetLanguage(const std::string& languageCode)
{
    if (languageCode.empty() || folder.empty())
    {
        return false;
    }
    words.clear();
    if (!FillDictionary(folder + languageCode + "-generated" + ".xliff"))
    {
        return false;
    }
    language = languageCode;
    return true;
}

bool Dictionary::FillDictionary(const std::string& path)
{
    auto document = std::make_unique<xml_tools::Document>();
    std::string buffer;
    bool loaded = false;
    try
    {
        loaded = xml_tools::load_xml_file(path, document, buffer, false);
    }
    catch (const CException& e)
    {
        WriteLog("internal", ELogLevel::Error, e.what());
    }
    const xml_tools::Node* xliff = loaded ? document->first_node("xliff") : nullptr;
    if (xliff == nullptr)
    {
        WriteLog("internal", ELogLevel::Error, " Error on opening XML document " + path);
        return false;
    }
    const xml_tools::Node* file = xliff->first_node("file");
    if (file == nullptr)
    {
        WriteLog("internal", ELogLevel::Error, "Missing node 'file'");
        return false;
    }
    const xml_tools::Node* body = file->first_node("body");
    if (body == nullptr)
    {
        WriteLog("internal", ELogLevel::Error, "Missing node 'body'");
        return false;
    }
    const xml_tools::Node* unit = body->first_node("trans-unit");
    if (unit == nullptr)
    {
        WriteLog("internal", ELogLevel::Warning, "No translation key found.");
        return true;
    }
    for (; unit != nullptr; unit = unit->next_sibling("trans-unit"))
    {
        const xml_tools::Attribute* id = unit->first_attribute("id");
        if (id == nullptr)
        {
            WriteLog("internal", ELogLevel::Warning, "Translation unit without id skipped.");
            continue;
        }
        const std::string key(id->value(), id->value_size());
        std::string value = TextOf(unit->first_node("target"));
        if (value.empty())
        {
            WriteLog("internal", ELogLevel::Warning,
                     "Target translation is empty, using source translation instead.");
            value = TextOf(unit->first_node("source"));
            if (value.empty())
            {
                WriteLog("internal", ELogLevel::Warning,
                         "Source translation is also empty, using key instead.");
                value = key;
            }
        }
        if (!words.emplace(key, std::move(value)).second)
        {
            WriteLog("internal", ELogLevel::Warning, "Inserting " + key + " in dictionary failed.");
        }
    }
    return true;
}

} // namespace Corvane
