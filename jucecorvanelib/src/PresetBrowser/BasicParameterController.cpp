#include "jucecorvanelib/src/PresetBrowser/BasicParameterController.h"

#include "jucecorvanelib/src/PresetBrowser/BasicParameterClient.h"
#include "jucecorvanelib/src/PresetBrowser/BasicParametersDescriptors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Corvane::JuceCorvaneLib
{

namespace
{
BasicParametersDescriptors& Table()
{
    return *BasicParametersDescriptors::getInstance();
}
} // namespace

BasicParameterController::BasicParameterController(std::uint32_t paramId, BasicParameterClient* boundClient)
    : IParameterController(paramId), mParamId(paramId), client(boundClient)
{
    if (BasicParamDescriptor* descriptor = Table().Find(mParamId))
        descriptor->clients.insert(client);
}

BasicParameterController::~BasicParameterController()
{
    if (BasicParamDescriptor* descriptor = Table().Find(mParamId))
        descriptor->clients.erase(client);
}

void BasicParameterController::Rebind(std::uint32_t paramId)
{
    if (BasicParamDescriptor* descriptor = Table().Find(mParamId))
        descriptor->clients.erase(client);
    if (BasicParamDescriptor* descriptor = Table().Find(paramId))
        descriptor->clients.insert(client);
    mParamId = paramId;
}

const BasicParamDescriptor& BasicParameterController::Descriptor() const
{
    return Table().Get(mParamId);
}

float BasicParameterController::GetValue() const
{
    return Descriptor().value;
}

const std::uint8_t* BasicParameterController::GetRawValue() const
{
    const auto& raw = Descriptor().rawValue;
    return raw.empty() ? nullptr : raw.data();
}

std::string BasicParameterController::GetValueAsString() const
{
    const auto& raw = Descriptor().rawValue;
    return std::string(raw.begin(), raw.end());
}

std::uint32_t BasicParameterController::GetValueAsHex() const
{
    const auto& raw = Descriptor().rawValue;
    if (raw.size() != sizeof(std::uint32_t))
        return 0xFFFFFF;
    std::uint32_t number = 0;
    std::memcpy(&number, raw.data(), sizeof(number));
    return number;
}

bool BasicParameterController::IsValid() const
{
    return !Descriptor().name.empty();
}

bool BasicParameterController::IsDiscrete() const
{
    return Descriptor().isList;
}

int BasicParameterController::GetDiscreteValueCount() const
{
    return static_cast<int>(Descriptor().itemNames.size());
}

int BasicParameterController::GetDiscreteIndex() const
{
    const int count = GetDiscreteValueCount();
    if (count < 1)
        return 0;
    const float scaled = std::floor(Descriptor().value * static_cast<float>(count));
    if (!(scaled >= 0.0f))
        return 0;
    return scaled >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(scaled);
}

float BasicParameterController::GetScaledValue() const
{
    const BasicParamDescriptor& descriptor = Descriptor();
    if (descriptor.isList)
        return static_cast<float>(GetDiscreteIndex());
    const MappingTools::PotardMappingHolder& mapping = descriptor.mapping;
    float position = mapping.inverted ? 1.0f - descriptor.value : descriptor.value;
    position = std::clamp(position, 0.0f, 1.0f);
    const float mapped = mapping.current->Map(position);
    if (mapping.hasOwnRange)
        return mapped;
    return mapping.minimum + (mapping.maximum - mapping.minimum) * mapped;
}

bool BasicParameterController::IsResetable() const
{
    return Descriptor().secondFlag;
}

float BasicParameterController::GetDefaultNormValue() const
{
    return Descriptor().defaultValue;
}

const std::string& BasicParameterController::GetName() const
{
    return Descriptor().name;
}

const std::string& BasicParameterController::GetDisplayName() const
{
    return Descriptor().secondName;
}

std::string BasicParameterController::GetDescription() const
{
    return Descriptor().text;
}

std::string BasicParameterController::GetValueText() const
{
    const BasicParamDescriptor& descriptor = Descriptor();
    std::string text;
    const int index = GetDiscreteIndex();
    if (index < GetDiscreteValueCount())
        text = descriptor.itemNames[static_cast<std::size_t>(index)];
    else if (client != nullptr)
        text = client->GetParameterValueText(mParamId);
    else
        return std::string();
    if (!descriptor.unit.empty())
        text += " " + descriptor.unit;
    return text;
}

std::string BasicParameterController::FormatValue(float) const
{
    return std::string();
}

const std::string& BasicParameterController::GetNameForDisplay() const
{
    return Descriptor().name;
}

const std::string& BasicParameterController::GetUnit() const
{
    return Descriptor().unit;
}

const std::vector<std::string>& BasicParameterController::GetItems() const
{
    return Descriptor().itemNames;
}

const MappingTools::PotardMappingHolder& BasicParameterController::GetMapping() const
{
    return Descriptor().mapping;
}

bool BasicParameterController::IsRawValue() const
{
    return Descriptor().hasRawValue;
}

std::int64_t BasicParameterController::GetDataSize() const
{
    return 0;
}

std::int32_t BasicParameterController::GetIntValue() const
{
    return Descriptor().intValue;
}

void BasicParameterController::SetStringValue(const std::string& bytes, bool notify)
{
    BasicParamDescriptor* descriptor = Table().Find(mParamId);
    if (descriptor == nullptr)
        return;
    descriptor->hasRawValue = true;
    descriptor->rawValue.assign(bytes.begin(), bytes.end());
    if (notify)
        NotifyClients(*descriptor);
}

void BasicParameterController::SetValue(bool notify, float value)
{
    BasicParamDescriptor* descriptor = Table().Find(mParamId);
    if (descriptor == nullptr)
        return;
    descriptor->value = value;
    if (notify)
        NotifyClients(*descriptor);
}

void BasicParameterController::NotifyClients(BasicParamDescriptor& descriptor) const
{
    // A copy: a told view may unbind itself.
    const auto clients = descriptor.clients;
    for (BasicParameterClient* bound : clients)
        if (bound != nullptr)
            bound->OnParameterChanged(mParamId);
}

} // namespace Corvane::JuceCorvaneLib
