#include "slcc/src/Controller/Preferences.h"

#include "basictools/Resources.h"
#include "basictools/xml/xml_tools.h"
#include "logging/CLog.h"
#include "logging/Log.h"

#include <filesystem>
#include <system_error>

namespace Corvane::SonicLoom
{
namespace
{
std::string Where(int line, const char* function)
{
    return std::string("Preferences.cpp:") + std::to_string(line) + " [" + function + "] ";
}

std::string DeviceSuffix(const char* words, const std::optional<std::string>& device)
{
    return device ? std::string(words) + *device : std::string();
}
} // namespace

const char* const Preferences::DefaultFileName = "tmp/sl.pref.xml";

Preferences::Preferences(std::string fileName_) : fileName(std::move(fileName_)) {}

std::string Preferences::GetPrefFile()
{
    // A full path is the file itself (the control center's file in the user's configuration folder).
    if (!fileName.empty() && fileName.front() == '/')
        return fileName;
    Resources& resources = *CSingleton<Resources>::getInstance();
    const std::string resourcesFolder = resources.GetResourcesFolder();
    std::string folder;
    if (!resources.FindFileInPaths(fileName, folder, false, resourcesFolder, resources.GetSearchFolders(),
                                   true))
        folder = resourcesFolder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    const std::string path = folder + fileName;
    WriteLog("gui", ELogLevel::Info, "Get pref file returne ", path);
    return path;
}

std::vector<PreferenceEntry> Preferences::GetPrefs() const
{
    std::lock_guard<std::mutex> lock(entriesLock);
    return entries;
}

std::vector<PreferenceEntry>::iterator Preferences::FindEntry(const std::string& name,
                                                              const std::optional<std::string>& device)
{
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->name == name && (!device || it->device == device))
            return it;
    return entries.end();
}

std::string Preferences::Find(const std::string& name, const std::optional<std::string>& device) const
{
    std::lock_guard<std::mutex> lock(entriesLock);
    for (const auto& entry : entries)
        if (entry.name == name && (!device || entry.device == device))
            return entry.value;
    return {};
}

void Preferences::SetPref(const std::string& name, const std::string& value,
                          const std::optional<std::string>& device)
{
    if (!IsValidText(name) || !IsValidText(value) || (device && !IsValidText(*device)))
    {
        WriteLog("internal", ELogLevel::Error, "Cannot write preference ", name, " with value ", value,
                 DeviceSuffix(" and device ", device));
        return;
    }
    WriteLog("gui", ELogLevel::Info, "Set pref ", name, " to ", value, DeviceSuffix(" and device ", device));
    std::lock_guard<std::mutex> lock(entriesLock);
    auto it = FindEntry(name, device);
    if (it != entries.end())
        it->value = value;
    else
        entries.push_back({name, value, device});
}

void Preferences::RemovePref(const std::string& name, const std::optional<std::string>& device)
{
    if (!IsValidText(name) || (device && !IsValidText(*device)))
    {
        WriteLog("internal", ELogLevel::Error, "Cannot remove preference ", name,
                 DeviceSuffix(" for device ", device));
        return;
    }
    WriteLog("gui", ELogLevel::Info, "Remove pref ", name, DeviceSuffix(" for device ", device));
    std::lock_guard<std::mutex> lock(entriesLock);
    auto it = FindEntry(name, device);
    if (it != entries.end())
        entries.erase(it);
}

bool Preferences::Load()
{
    WriteLog("gui", ELogLevel::Info, "Loading Preferences");
    std::lock_guard<std::mutex> lock(entriesLock);
    entries.clear();
    const std::string path = GetPrefFile();
    try
    {
        auto document = std::make_unique<xml_tools::Document>();
        std::string buffer;
        const xml_tools::Node* root = nullptr;
        if (xml_tools::load_xml_file(path, document, buffer, false))
            root = document->first_node("rootnode");
        if (root == nullptr)
        {
            WriteLog("gui", ELogLevel::Error, Where(__LINE__, "Load"),
                     " Error on opening preferences XML file : ", path);
            return false;
        }
        for (auto* node = root->first_node(paramElement.c_str()); node != nullptr;
             node = node->next_sibling(paramElement.c_str()))
        {
            const auto* name = node->first_attribute(nameAttribute.c_str());
            xml_tools::require_attribute(name, "Preferences", __LINE__, nameAttribute);
            const auto* value = node->first_attribute(valueAttribute.c_str());
            xml_tools::require_attribute(value, "Preferences", __LINE__, valueAttribute);
            PreferenceEntry entry{name->value(), value->value(), std::nullopt};
            if (const auto* device = node->first_attribute(deviceAttribute.c_str()))
                entry.device = device->value();
            entries.push_back(std::move(entry));
        }
    }
    catch (const std::exception& e)
    {
        WriteLog("gui", ELogLevel::Error, "[XML] Error on parse preferences file ", path, " : ", e.what());
        return false;
    }
    catch (...)
    {
        WriteLog("gui", ELogLevel::Error, "[XML] Error on parse preferences file ", path);
        return false;
    }

    // Older files folded the device key into the name: "__<device>__<name>".
    for (auto& entry : entries)
    {
        const std::string& name = entry.name;
        if (entry.device || name.size() < 2 || name.compare(0, 2, "__") != 0 || name == "__SKIN__" ||
            name == "__LANGUAGE__")
            continue;
        const std::size_t k = name.rfind("__");
        std::string device;
        std::string newName;
        if (k < 2)
        {
            device = name.substr(2);
            newName = name.substr(2);
        }
        else
        {
            device = name.substr(2, k - 2);
            newName = name.substr(k + 2);
        }
        entry.name = newName;
        entry.device = device;
        WriteLog("gui", ELogLevel::Info, "Convert pref ", newName, " to new format with device ", device);
    }
    return true;
}

bool Preferences::CreatePathIfNeeded(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return true;
    const std::string folder = path.substr(0, slash);
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    if (status.type() != std::filesystem::file_type::not_found && !error)
        return true;
    if (std::filesystem::create_directories(folder, error) || std::filesystem::is_directory(folder))
        return true;
    WriteLog("gui", ELogLevel::Error, Where(__LINE__, "CreatePathIfNeeded"),
             " Failed to create preference file path: ", path);
    return false;
}

bool Preferences::Save()
{
    WriteLog("gui", ELogLevel::Info, "Saving Preferences");
    const std::string path = GetPrefFile();
    try
    {
        std::unique_ptr<xml_tools::Document> document = std::make_unique<xml_tools::Document>();
        xml_tools::Node* root = xml_tools::create_document(document);
        if (root == nullptr)
        {
            WriteLog("gui", ELogLevel::Error, Where(__LINE__, "Save"), " Error on opening XML document.");
            return false;
        }
        std::lock_guard<std::mutex> lock(entriesLock);
        for (const auto& entry : entries)
        {
            auto* node = xml_tools::append_child(*document, paramElement, root);
            xml_tools::append_attribute(*document, node, nameAttribute, entry.name);
            xml_tools::append_attribute(*document, node, valueAttribute, entry.value);
            if (entry.device)
                xml_tools::append_attribute(*document, node, deviceAttribute, *entry.device);
        }
        if (!CreatePathIfNeeded(path))
            return false;
        if (!xml_tools::save_xml_file(path, document))
        {
            WriteLog("gui", ELogLevel::Error, Where(__LINE__, "Save"), " Failed to save preferences on file ",
                     path);
            return false;
        }
        return true;
    }
    catch (const std::exception& e)
    {
        WriteLog("gui", ELogLevel::Error, Where(__LINE__, "Save"), "[XML] Error on write preferences file ",
                 path, " : ", e.what());
    }
    catch (...)
    {
        WriteLog("gui", ELogLevel::Error, Where(__LINE__, "Save"), "[XML] Error on write preferences file ",
                 path);
    }
    return false;
}

} // namespace Corvane::SonicLoom
