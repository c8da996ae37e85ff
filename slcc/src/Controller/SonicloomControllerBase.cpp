#include "slcc/src/Controller/SonicloomControllerBase.h"

#include "basictools/CException.h"
#include "basictools/Resources.h"
#include "basictools/SourceFile.h"
#include "devicelib/ProductIds.h"
#include "logging/CLog.h"
#include "logging/Log.h"
#include "slcc/src/Controller/LoadOnlyPreferences.h"
#include "slcc/src/Controller/NoPreferences.h"
#include "slcc/src/Controller/Preferences.h"
#include "slcc/src/Controller/USBParameterLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace Corvane::SonicLoom
{
namespace
{
namespace fs = std::filesystem;

std::unique_ptr<IPreferences> MakePreferences(const PreferencesType& type, const std::string& file)
{
    switch (type)
    {
    case PreferencesType::ReadWrite:
        return std::make_unique<Preferences>(file);
    case PreferencesType::NoPreferences:
        return std::make_unique<NoPreferences>();
    case PreferencesType::LoadOnly:
        return std::make_unique<LoadOnlyPreferences>();
    }
    throw CException("Unknown PreferencesType received in factory.", "slcc/src/Controller/Preferences", 175);
}

// Strict UTF-8 to wide text; a malformed sequence fails as the standard converter does.
std::wstring WideFromUtf8(const std::string& text)
{
    const auto fail = [] { throw std::range_error("wstring_convert: from_bytes error"); };
    std::wstring out;
    for (std::size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = 0;
        if (lead < 0x80)
            code = lead;
        else if (lead >= 0xC2 && lead <= 0xDF)
            extra = 1, code = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF)
            extra = 2, code = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4)
            extra = 3, code = lead & 0x07;
        else
            fail();
        if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0)
            fail();
        for (int k = 1; k <= extra; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                fail();
            code = (code << 6) | (next & 0x3F);
        }
        // Over-long forms, surrogates and values past the last code point.
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            fail();
        out.push_back(static_cast<wchar_t>(code));
        i += extra + 1;
    }
    return out;
}

std::wstring ReadGuid(const std::string& resourcesFolder)
{
    const std::string path = resourcesFolder + "guid.conf";
    std::error_code error;
    if (!fs::exists(path, error))
        return {};
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line))
        return {};
    return WideFromUtf8(line);
}

std::string Hex(std::int32_t value)
{
    std::ostringstream text;
    text << std::hex << static_cast<std::uint32_t>(value);
    return text.str();
}
} // namespace

const std::set<std::uint16_t> SonicloomControllerBase::SupportedProductIds = {
    0,
    SonicLoomLib::ProductIds::kTwoChannel,
    SonicLoomLib::ProductIds::kFourChannel,
    SonicLoomLib::ProductIds::kExtended,
    SonicLoomLib::ProductIds::kRack,
    SonicLoomLib::ProductIds::kRackControl};

SonicloomControllerBase::SonicloomControllerBase(const std::set<std::uint16_t>& productIds_,
                                                 const PreferencesType& preferencesType,
                                                 const std::string& preferencesFile)
    : preferences(MakePreferences(preferencesType, preferencesFile)), productIds(productIds_)
{
}

SonicloomControllerBase::~SonicloomControllerBase()
{
    ReleaseDeviceManager();
}

void SonicloomControllerBase::ReleaseDeviceManager()
{
    if (!deviceManager)
        return;
    deviceManager->RemoveListener(this);
    deviceManager.reset();
}

const std::set<std::uint16_t>& SonicloomControllerBase::GetSupportedProductIds() const
{
    return SupportedProductIds;
}

std::string SonicloomControllerBase::GetAudioDriverName() const
{
    return "SonicLoom Audio Driver";
}

std::string SonicloomControllerBase::GetDriverSetupFileName() const
{
    return "SonicLoom_DriverSetup.exe";
}

void SonicloomControllerBase::Init(const std::string&, bool, bool)
{
    ReadDeviceIdentifiers();
    guid = ReadGuid(CSingleton<Resources>::getInstance()->GetResourcesFolder());

    // The old manager goes only once the new one exists.
    auto manager = std::make_unique<SonicLoomLib::SLManager>(productIds);
    manager->AddListener(this);
    std::swap(deviceManager, manager);
    if (manager)
    {
        manager->RemoveListener(this);
        manager.reset();
    }

    if (!parameters.LoadBaseParameters())
    {
        WriteLog("init", ELogLevel::Error, "Parameters in param_base.xml were not loaded: Parse error.");
        throw CException("Parameters in param_base.xml were not loaded: Parse error.", SL_SOURCE_FILE,
                         __LINE__);
    }
    initialised = true;
}

void SonicloomControllerBase::ReadDeviceIdentifiers()
{
    deviceFolders.clear();
    const fs::path devices = fs::path(CSingleton<Resources>::getInstance()->GetResourcesFolder()) / "devices";
    for (const auto& entry : fs::directory_iterator(devices))
    {
        const std::string file = entry.path().string() + "/" + "param.xml";
        std::error_code error;
        if (!fs::exists(file, error))
            continue;
        std::int32_t vendorId = -1;
        std::int32_t productId = -1;
        if (!USBParameterLoader::LoadOnlyUsbIds(file, vendorId, productId))
            continue;
        const auto& supported = GetSupportedProductIds();
        if (productId < 0 || productId > 0xFFFF ||
            supported.count(static_cast<std::uint16_t>(productId)) == 0)
            continue;
        deviceFolders[USB::DeviceIdentifier(vendorId, productId)] = entry.path().string();
        std::ostringstream stem;
        stem << std::quoted(entry.path().stem().string(), '"', '&');
        WriteLog("parameters", ELogLevel::Info, "Device added: ", stem.str(), " (vid: 0x", Hex(vendorId),
                 ", pid: 0x", Hex(productId), ").");
    }
}

USB::UniqueDeviceIdentifier
SonicloomControllerBase::RefreshDeviceList(const USB::UniqueDeviceIdentifier& wanted)
{
    USB::UniqueDeviceIdentifier candidate;
    if (wanted.vid >= 0)
        candidate = wanted;
    else
    {
        // Throws std::out_of_range before any list changes when the parameter is missing.
        const SUSBParameterInfo& selection = parameters.GetParamByName("BASE_Device Selection");
        const std::size_t choices = selection.items.size();
        std::size_t index = 0;
        if (choices != 0)
        {
            const double scaled = std::trunc(static_cast<double>(choices) * selection.value.GetFloat());
            index = static_cast<std::size_t>(std::clamp(scaled, 0.0, static_cast<double>(choices - 1)));
        }
        if (index < connectedDevices.size())
            candidate = connectedDevices[index];
        else if (index < connectedDevices.size() + absentDeviceTypes.size())
        {
            const USB::DeviceIdentifier& type = absentDeviceTypes[index - connectedDevices.size()];
            candidate.vid = type.vid;
            candidate.pid = type.pid;
        }
    }

    connectedDevices.clear();
    absentDeviceTypes.clear();
    for (const auto& [type, folder] : deviceFolders)
        absentDeviceTypes.push_back(type);
    if (!deviceManager)
        return {};
    for (const auto& id : deviceManager->GetConnectedDevices())
    {
        if (deviceFolders.count(USB::DeviceIdentifier(id.vid, id.pid)) == 0)
            continue;
        connectedDevices.push_back(id);
        const auto absent = std::find_if(absentDeviceTypes.begin(), absentDeviceTypes.end(),
                                         [&](const USB::DeviceIdentifier& type)
                                         { return type.vid == id.vid && type.pid == id.pid; });
        if (absent != absentDeviceTypes.end())
            absentDeviceTypes.erase(absent);
    }
    return candidate;
}

void SonicloomControllerBase::LoadPreferences()
{
    try
    {
        const std::string path = preferences->GetPrefFile();
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (error || status.type() == fs::file_type::not_found)
        {
            const fs::path folder = fs::path(path).parent_path();
            if (!fs::is_directory(folder, error) && fs::is_directory(folder.parent_path(), error))
                fs::create_directory(folder);
            preferences->Save();
        }
        else
            preferences->Load();
    }
    catch (const std::exception& e)
    {
        WriteLog("init", ELogLevel::Error, "An error occured when processing preferences file : ", e.what());
    }
}

} // namespace Corvane::SonicLoom
