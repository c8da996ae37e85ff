#include "httploom/api/rack/SlZentorPreset.h"

#include "httploom/api/EndpointWords.h"
#include "httploom/api/rack/SlZentorApi.h"

#include <cstring>

namespace Corvane::LoomApi
{

namespace
{
constexpr uint16_t kSlotEntity = 8;
constexpr uint16_t kModifiedEntity = 9;
constexpr uint8_t kPresetRequest = 3;
constexpr uint16_t kNameStringBase = 9;
constexpr uint16_t kNameBytes = 12;
constexpr int kLastSlot = 8;

bool ReadSlot(DeviceAccess* device, uint16_t& slot)
{
    return ReadWord(device, kSlotEntity, 0, kPresetRequest, slot);
}

// The value of a slot request: an int from 0 to 8.
Status SlotOf(const Value& request, int& slot)
{
    const int* number = boost::get<int>(&request);
    if (number == nullptr)
        return Status::InvalidValueType;
    if (*number < 0 || *number > kLastSlot)
        return Status::InvalidValue;
    slot = *number;
    return Status::Ok;
}
} // namespace

bool ReadPresetName(DeviceAccess* device, uint16_t slot, std::string& name, bool emptyIsFailure)
{
    char buffer[kNameBytes] = {};
    uint32_t received = 0;
    if (!device->GetString(uint16_t(slot + kNameStringBase), kNameBytes, buffer, received, kPresetRequest))
        return false;
    if (received > kNameBytes || (emptyIsFailure && received == 0))
        return false;
    name.assign(buffer, ::strnlen(buffer, received));
    return true;
}

bool IsValidPresetName(const std::string& name)
{
    if (name.size() > kNameBytes)
        return false;
    for (std::size_t i = 0; i < name.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(name[i]);
        uint32_t code = 0;
        std::size_t length = 0;
        uint32_t minimum = 0;
        if (lead < 0x80)
            code = lead, length = 1;
        else if ((lead & 0xE0) == 0xC0)
            code = lead & 0x1Fu, length = 2, minimum = 0x80;
        else if ((lead & 0xF0) == 0xE0)
            code = lead & 0x0Fu, length = 3, minimum = 0x800;
        else if ((lead & 0xF8) == 0xF0)
            code = lead & 0x07u, length = 4, minimum = 0x10000;
        else
            return false;
        if (i + length > name.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
        {
            const unsigned char next = static_cast<unsigned char>(name[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        // C0 and C1 control characters and DEL cannot be shown.
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
            return false;
        i += length;
    }
    return true;
}

void RegisterPresetNames(SlZentorApi& api, const std::string& path)
{
    api.Insert(
        path,
        [](DeviceAccess* device, Value& result)
        {
            std::string names;
            for (uint16_t slot = 1; slot <= kLastSlot; ++slot)
            {
                std::string name;
                if (!ReadPresetName(device, slot, name, true))
                    return Status::Error;
                if (slot > 1)
                    names += ',';
                names += name;
            }
            result = names;
            return Status::Ok;
        },
        Setter());
}

void RegisterPresetName(SlZentorApi& api, const std::string& path)
{
    api.Insert(
        path,
        [](DeviceAccess* device, Value& result)
        {
            uint16_t slot = 0;
            if (!ReadSlot(device, slot))
                return Status::Error;
            if (slot == 0)
            {
                result = std::string(kFactoryPresetName);
                return Status::Ok;
            }
            if (slot > kLastSlot)
                return Status::Ok;
            std::string name;
            if (!ReadPresetName(device, slot, name, false))
                return Status::Error;
            result = name;
            return Status::Ok;
        },
        [](DeviceAccess* device, const Value& request, Value& result)
        {
            const std::string* name = boost::get<std::string>(&request);
            if (name == nullptr)
                return Status::InvalidValueType;
            // The device stores 12 bytes and shows them as text: anything else would be cut
            // inside a character or show as garbage.
            if (!IsValidPresetName(*name))
                return Status::InvalidValue;
            uint16_t slot = 0;
            const bool read = ReadSlot(device, slot);
            bool written = true;
            if (read && slot >= 1 && slot <= kLastSlot)
            {
                std::string field = *name;
                field.resize(kNameBytes, '\0');
                written = device->SetString(uint16_t(slot + kNameStringBase), field, kPresetRequest);
            }
            result = *name;
            return read && written ? Status::Ok : Status::Error;
        });
}

void RegisterPresetSaved(SlZentorApi& api, const std::string& path)
{
    api.Insert(
        path,
        [](DeviceAccess* device, Value& result)
        {
            uint16_t modified = 0;
            if (!ReadWord(device, kModifiedEntity, 0, kPresetRequest, modified))
                return Status::Error;
            result = modified == 0;
            return Status::Ok;
        },
        [](DeviceAccess* device, const Value& request, Value& result)
        {
            const bool* save = boost::get<bool>(&request);
            if (save == nullptr)
                return Status::InvalidValueType;
            if (!*save)
                return Status::InvalidValue;
            uint16_t modified = 0;
            if (ReadWord(device, kModifiedEntity, 0, kPresetRequest, modified) && modified == 0)
                return Status::Ignored;
            uint16_t slot = 0;
            if (!ReadSlot(device, slot))
            {
                result = *save;
                return Status::Error;
            }
            // The factory preset cannot be saved in place.
            if (slot == 0)
                return Status::InvalidValue;
            result = *save;
            return device->PresetSave(slot) ? Status::Ok : Status::Error;
        });
}

void RegisterPresetSlot(SlZentorApi& api, const std::string& path)
{
    api.Insert(
        path,
        [](DeviceAccess* device, Value& result)
        {
            uint16_t slot = 0;
            if (!ReadSlot(device, slot))
                return Status::Error;
            result = int(slot);
            return Status::Ok;
        },
        [](DeviceAccess* device, const Value& request, Value& result)
        {
            int slot = 0;
            const Status valid = SlotOf(request, slot);
            if (valid != Status::Ok)
                return valid;
            result = slot;
            uint16_t current = 0;
            if (ReadSlot(device, current) && current == slot)
                return Status::Ignored;
            return device->PresetLoad(uint16_t(slot)) ? Status::Ok : Status::Error;
        });
}

void RegisterPresetSaveTo(SlZentorApi& api, const std::string& path)
{
    api.Insert(path, Getter(),
               [](DeviceAccess* device, const Value& request, Value& result)
               {
                   int slot = 0;
                   const Status valid = SlotOf(request, slot);
                   if (valid != Status::Ok)
                       return valid;
                   uint16_t current = 0;
                   if (ReadSlot(device, current) && current == slot)
                       return Status::Ignored;
                   result = slot;
                   return device->PresetSave(uint16_t(slot)) ? Status::Ok : Status::Error;
               });
}

} // namespace Corvane::LoomApi
