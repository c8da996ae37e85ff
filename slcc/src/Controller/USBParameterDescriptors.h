#pragma once

#include "slcc/src/Controller/ParamBlock.h"
#include "slcc/src/Controller/SUSBParameterInfo.h"
#include "slcc/src/Controller/USBDeviceDescriptor.h"
#include "slcc/src/Controller/UsbIds.h"

#include <absl/container/flat_hash_map.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Corvane
{

// The parameter set of the control center: the application's own parameters (ids below 100, names
// beginning with "BASE_") and those of the connected interface model (ids from 100) with their
// current values, the model's polled blocks and identity. Everything finds parameters here by name
// or id. No lock of its own: tables are filled on load; values are set on the GUI thread and each
// guards itself against the other threads that read it.
class USBParameterDescriptors
{
public:
    using ParamTable = std::map<std::uint32_t, SUSBParameterInfo>;
    using BlockTable = std::map<UsbIds, ParamBlock>;

    static constexpr std::uint32_t kFirstDeviceParamId = 100;

    // Loads "param_base.xml" from the resources into the application table (ids from 0).
    bool LoadBaseParameters();
    // Loads an interface model's description file into the device table, the block table and the
    // descriptor (ids from 100); remembers its path.
    bool LoadDeviceParameters(const std::string& path);

    // The folder that directly holds the loaded model's description file ("M" for ".../M/param.xml").
    std::string GetParamFolderName() const;

    // Throws std::out_of_range "no parameter with name <name>".
    SUSBParameterInfo& GetParamByName(std::string_view name);
    const SUSBParameterInfo& GetParamByName(std::string_view name) const;
    // Throws std::out_of_range "no parameter with id <id as signed 32-bit>".
    SUSBParameterInfo& GetParamById(std::uint32_t id);
    const SUSBParameterInfo& GetParamById(std::uint32_t id) const;
    // As GetParamById, but an empty table gives an empty description instead of throwing.
    SUSBParameterInfo& GetParamByIdTolerant(std::uint32_t id);

    // Nothing happens before the base parameters are loaded; a missing id is logged.
    void SetParamValue(std::uint32_t id, bool notify, float value);
    void SetParamValue(std::uint32_t id, const std::string& bytes, bool notify);
    void SetParamValue(std::uint32_t id, const char* text, bool notify);

    void AttachView(std::uint32_t id, JuceCorvaneLib::DeclarativeUI::IViewControlled* view);
    // Tells every view of every device parameter to refresh from its parameter.
    void RefreshDeviceViews();
    void DetachView(std::uint32_t id, JuceCorvaneLib::DeclarativeUI::IViewControlled* view);

    // The first device parameter of kind sample-rate on this interface and entity; `out` stays
    // unchanged (and a warning is logged) when there is none.
    void GetSampleRateParameterInfo(std::uint32_t interfaceId, std::uint32_t entityId,
                                    SUSBParameterInfo& out) const;

    const ParamTable& GetBaseParams() const { return baseParams; }
    const ParamTable& GetDeviceParams() const { return deviceParams; }
    const BlockTable& GetBlocks() const { return blocks; }
    const USBDeviceDescriptor& GetDeviceDescriptor() const { return deviceDescriptor; }
    const std::string& GetDescriptionPath() const { return descriptionPath; }
    bool IsBaseLoaded() const { return baseLoaded; }

private:
    using NameIndex = absl::flat_hash_map<std::string, std::uint32_t>;

    static bool IsBaseName(std::string_view name);
    static void BuildNameIndex(const ParamTable& table, NameIndex& index);
    const SUSBParameterInfo& FindByName(std::string_view name) const;
    const SUSBParameterInfo& FindById(std::uint32_t id) const;
    void NotifyViews(const SUSBParameterInfo& info);

    ParamTable baseParams;
    ParamTable deviceParams;
    BlockTable blocks;
    USBDeviceDescriptor deviceDescriptor;
    std::string descriptionPath;
    bool baseLoaded = false;
    SUSBParameterInfo emptyParam;
    // Name to the id of the first description of that name in id order, so that lookups by name
    // stay cheap on a model file of thousands of parameters.
    NameIndex baseNames;
    NameIndex deviceNames;
};

} // namespace Corvane
