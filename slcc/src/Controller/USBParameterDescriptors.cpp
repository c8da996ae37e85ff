#include "slcc/src/Controller/USBParameterDescriptors.h"

#include "basictools/Resources.h"
#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "logging/CLog.h"
#include "logging/Log.h"
#include "slcc/src/Controller/USBParameterLoader.h"

#include <cstring>
#include <stdexcept>

namespace Corvane
{

namespace
{

std::out_of_range NoSuchId(std::uint32_t id)
{
    return std::out_of_range("no parameter with id " + std::to_string(static_cast<std::int32_t>(id)));
}

} // namespace

bool USBParameterDescriptors::LoadBaseParameters()
{
    std::string path;
    CSingleton<Resources>::getInstance()->GetFilePath("param_base.xml", path);
    baseLoaded = false;
    USBParameterLoader loader;
    BlockTable unusedBlocks;
    std::uint32_t counter = 0;
    const bool loaded = loader.LoadXML(path, deviceDescriptor, baseParams, unusedBlocks, counter, false);
    BuildNameIndex(baseParams, baseNames);
    if (loaded)
        baseLoaded = true;
    return loaded;
}

bool USBParameterDescriptors::LoadDeviceParameters(const std::string& path)
{
    descriptionPath = path;
    USBParameterLoader loader;
    std::uint32_t counter = kFirstDeviceParamId;
    const bool loaded = loader.LoadXML(path, deviceDescriptor, deviceParams, blocks, counter, false);
    BuildNameIndex(deviceParams, deviceNames);
    return loaded;
}

std::string USBParameterDescriptors::GetParamFolderName() const
{
    const std::size_t slash = descriptionPath.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    const std::string parent = descriptionPath.substr(0, slash);
    const std::size_t parentSlash = parent.rfind('/');
    return parentSlash == std::string::npos ? parent : parent.substr(parentSlash + 1);
}

bool USBParameterDescriptors::IsBaseName(std::string_view name)
{
    return name.size() >= 5 && name.compare(0, 5, "BASE_") == 0;
}

void USBParameterDescriptors::BuildNameIndex(const ParamTable& table, NameIndex& index)
{
    index.clear();
    index.reserve(table.size());
    for (const auto& [id, info] : table)
        index.try_emplace(info.name, id); // the first in id order stays
}

const SUSBParameterInfo& USBParameterDescriptors::FindByName(std::string_view name) const
{
    const bool base = IsBaseName(name);
    const NameIndex& index = base ? baseNames : deviceNames;
    const ParamTable& table = base ? baseParams : deviceParams;
    const auto found = index.find(absl::string_view(name.data(), name.size()));
    if (found != index.end())
    {
        const auto entry = table.find(found->second);
        if (entry != table.end() && entry->second.name == name)
            return entry->second;
    }
    throw std::out_of_range("no parameter with name " + std::string(name));
}

const SUSBParameterInfo& USBParameterDescriptors::FindById(std::uint32_t id) const
{
    const ParamTable& table = id < kFirstDeviceParamId ? baseParams : deviceParams;
    const auto found = table.find(id);
    if (found == table.end())
        throw NoSuchId(id);
    return found->second;
}

SUSBParameterInfo& USBParameterDescriptors::GetParamByName(std::string_view name)
{
    return const_cast<SUSBParameterInfo&>(FindByName(name));
}

const SUSBParameterInfo& USBParameterDescriptors::GetParamByName(std::string_view name) const
{
    return FindByName(name);
}

SUSBParameterInfo& USBParameterDescriptors::GetParamById(std::uint32_t id)
{
    return const_cast<SUSBParameterInfo&>(FindById(id));
}

const SUSBParameterInfo& USBParameterDescriptors::GetParamById(std::uint32_t id) const
{
    return FindById(id);
}

SUSBParameterInfo& USBParameterDescriptors::GetParamByIdTolerant(std::uint32_t id)
{
    const ParamTable& table = id < kFirstDeviceParamId ? baseParams : deviceParams;
    if (table.empty())
        return emptyParam;
    return GetParamById(id);
}

void USBParameterDescriptors::NotifyViews(const SUSBParameterInfo& info)
{
    // A view may detach itself while being notified.
    const auto views = info.views;
    for (JuceCorvaneLib::DeclarativeUI::IViewControlled* view : views)
        view->UpdateViewFromModel(info.id);
}

void USBParameterDescriptors::RefreshDeviceViews()
{
    for (const auto& entry : deviceParams)
        NotifyViews(entry.second);
}

void USBParameterDescriptors::SetParamValue(std::uint32_t id, bool notify, float value)
{
    if (!baseLoaded)
        return;
    try
    {
        SUSBParameterInfo& info = GetParamById(id);
        info.value.SetData(&value, ParamValue::kType_Float, sizeof value);
        if (notify)
            NotifyViews(info);
    }
    catch (const std::out_of_range& error)
    {
        WriteLog("parameters", ELogLevel::Error, "SetParamValue failed: ", error.what());
    }
}

void USBParameterDescriptors::SetParamValue(std::uint32_t id, const std::string& bytes, bool notify)
{
    if (!baseLoaded)
        return;
    try
    {
        SUSBParameterInfo& info = GetParamById(id);
        ParamValue& value = info.value;
        if (bytes.size() == value.GetByteSize() &&
            (bytes.empty() || std::memcmp(bytes.data(), value.GetBytes(), bytes.size()) == 0))
            return;
        value.SetData(bytes.data(), value.GetType(), bytes.size());
        if (notify)
            NotifyViews(info);
    }
    catch (const std::out_of_range& error)
    {
        WriteLog("parameters", ELogLevel::Error, "SetParamValue failed: ", error.what());
    }
}

void USBParameterDescriptors::SetParamValue(std::uint32_t id, const char* text, bool notify)
{
    SetParamValue(id, std::string(text != nullptr ? text : ""), notify);
}

void USBParameterDescriptors::AttachView(std::uint32_t id,
                                         JuceCorvaneLib::DeclarativeUI::IViewControlled* view)
{
    try
    {
        GetParamById(id).views.insert(view);
    }
    catch (const std::out_of_range& error)
    {
        WriteLog("parameters", ELogLevel::Error, "AttachView failed: ", error.what());
    }
}

void USBParameterDescriptors::DetachView(std::uint32_t id,
                                         JuceCorvaneLib::DeclarativeUI::IViewControlled* view)
{
    try
    {
        GetParamById(id).views.erase(view);
    }
    catch (const std::out_of_range& error)
    {
        WriteLog("parameters", ELogLevel::Error, "DetachView failed: ", error.what());
    }
}

void USBParameterDescriptors::GetSampleRateParameterInfo(std::uint32_t interfaceId, std::uint32_t entityId,
                                                         SUSBParameterInfo& out) const
{
    for (const auto& entry : deviceParams)
    {
        const UsbIds& ids = entry.second.usbIds;
        if (ids.interfaceId == interfaceId && ids.entityId == entityId && ids.type == 2)
        {
            out = entry.second;
            return;
        }
    }
    WriteLog("parameters", ELogLevel::Warning, "Sample rate parameter not found (interface:", interfaceId,
             ", unit:", entityId, ")");
}

} // namespace Corvane
