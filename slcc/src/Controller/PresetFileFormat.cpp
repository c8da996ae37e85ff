#include "slcc/src/Controller/PresetFileFormat.h"

#include "slcc/src/Controller/SUSBParameterInfo.h"

#include <istream>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace Corvane::SonicLoom
{

namespace
{
constexpr char kSeparator[] = "==================================";

std::string OrUnknown(const std::string& text)
{
    return text.empty() ? std::string("???") : text;
}

void NextWord(std::istream& in, std::string& word)
{
    if (!(in >> word))
        throw std::runtime_error("the preset header ends early");
}
} // namespace

std::string PresetFileFormat::DeviceHeaderText(const std::string& deviceType, const std::string& serial,
                                               const std::string& firmware)
{
    std::string out;
    out += "Device_type:      " + deviceType + "\n";
    out += "Serial_number:    " + OrUnknown(serial) + "\n";
    out += "Preset_version:   " + std::to_string(kPresetVersion) + "\n";
    out += "Firmware_version: " + OrUnknown(firmware) + "\n";
    out += kSeparator;
    out += "\n";
    return out;
}

PresetFileFormat::DeviceHeader PresetFileFormat::ReadDeviceHeader(std::istream& in)
{
    DeviceHeader header;
    bool type = false;
    bool version = false;
    bool firmware = false;
    std::string label;
    std::string value;
    for (int pair = 0; pair < 4; ++pair)
    {
        NextWord(in, label);
        NextWord(in, value);
        if (label == "Device_type:")
        {
            header.deviceType = value;
            type = true;
        }
        else if (label == "Preset_version:")
        {
            std::istringstream number(value);
            number.imbue(std::locale::classic());
            if (!(number >> header.presetVersion))
                throw std::runtime_error("the preset version is not a number");
            version = true;
        }
        else if (label == "Firmware_version:")
        {
            header.firmware = value;
            firmware = true;
        }
    }
    NextWord(in, value);
    header.complete = type && version && firmware;
    return header;
}

std::string PresetFileFormat::MixerHeaderText()
{
    return "PresetVersion: " + std::to_string(kPresetVersion) + "\n";
}

std::optional<unsigned long> PresetFileFormat::ReadMixerVersion(std::istream& in, bool& failed)
{
    std::string label;
    std::string word;
    failed = false;
    if (!(in >> label >> word))
    {
        failed = !in.eof();
        return std::nullopt;
    }
    // An unsigned number as a stream reads it: digits first, no sign.
    if (word.empty() || word[0] < '0' || word[0] > '9')
    {
        failed = true;
        return std::nullopt;
    }
    std::istringstream number(word);
    number.imbue(std::locale::classic());
    unsigned long version = 0;
    if (!(number >> version))
    {
        failed = true;
        return std::nullopt;
    }
    return version;
}

void PresetFileFormat::ReadPairs(std::istream& in,
                                 const std::function<void(const std::string&, const std::string&)>& each)
{
    std::string rest;
    if (!std::getline(in, rest))
        return;
    const bool carriageReturns = !rest.empty() && rest[0] == '\r';
    auto next = [&](std::string& line)
    {
        if (!std::getline(in, line))
            return false;
        if (carriageReturns && !line.empty())
            line.pop_back();
        return true;
    };
    std::string name;
    std::string value;
    while (next(name) && next(value))
        each(name, value);
}

std::string PresetFileFormat::CutToSize(const SUSBParameterInfo& parameter, std::string text)
{
    if (parameter.dataSize > 0 && text.size() > static_cast<std::size_t>(parameter.dataSize))
        text.resize(static_cast<std::size_t>(parameter.dataSize));
    return text;
}

void PresetFileFormat::AppendPair(std::string& out, const SUSBParameterInfo& parameter)
{
    out += parameter.name;
    out += '\n';
    out += ValueText(parameter);
    out += '\n';
}

std::string PresetFileFormat::ValueText(const SUSBParameterInfo& parameter)
{
    if (parameter.value.GetType() == ParamValue::kType_Float)
        return NumberText(parameter.value.GetFloat());
    return UpToFirstZero(parameter.value.CopyBytes());
}

std::string PresetFileFormat::NumberText(float value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(7);
    text << value;
    return text.str();
}

std::optional<float> PresetFileFormat::ParseNumber(const std::string& line)
{
    std::istringstream text(line);
    text.imbue(std::locale::classic());
    float value = 0.0f;
    if (!(text >> value))
        return std::nullopt;
    return value;
}

std::string PresetFileFormat::UpToFirstZero(const std::string& bytes)
{
    return bytes.substr(0, bytes.find('\0'));
}

bool PresetFileFormat::InDevicePresets(const SUSBParameterInfo& parameter)
{
    return (parameter.flags & SUSBParameterInfo::kFlagExportable) != 0;
}

bool PresetFileFormat::FirstInDevicePresets(const SUSBParameterInfo& parameter)
{
    return (parameter.flags & SUSBParameterInfo::kFlagCascadingUpdate) != 0;
}

bool PresetFileFormat::AlwaysApplied(const SUSBParameterInfo& parameter)
{
    return (parameter.flags & SUSBParameterInfo::kFlagForcedOnImport) != 0;
}

bool PresetFileFormat::InMixerPresets(const SUSBParameterInfo& parameter)
{
    return (parameter.flags & SUSBParameterInfo::kFlagInPresets) != 0;
}

} // namespace Corvane::SonicLoom
