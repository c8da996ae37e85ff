#include "slcc/src/Controller/USBParameterController.h"

#include "basictools/stlutils/StringUtils.h"
#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "slcc/src/Controller/IParameterSetOwner.h"
#include "slcc/src/Controller/ParamValueConversions.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace Corvane
{

namespace
{

std::string DefaultDecimal(float value)
{
    return std::to_string(value);
}

bool IsTwelveInputVolume(const std::string& name)
{
    for (int n = 1; n <= 12; ++n)
        if (name == "In " + std::to_string(n) + " Volume")
            return true;
    return false;
}

} // namespace

USBParameterController::USBParameterController(std::uint32_t paramId, IParameterSetOwner* owner_,
                                               JuceCorvaneLib::DeclarativeUI::IViewControlled* view_)
    : IParameterController(paramId), owner(owner_), view(view_)
{
    if (view != nullptr && owner != nullptr)
    {
        USBParameterDescriptors& set = owner->GetParameterDescriptors();
        set.AttachView(set.GetParamByIdTolerant(id).id, view);
    }
}

USBParameterController::~USBParameterController()
{
    if (view == nullptr || owner == nullptr)
        return;
    try
    {
        USBParameterDescriptors& set = owner->GetParameterDescriptors();
        set.DetachView(set.GetParamByIdTolerant(id).id, view);
    }
    catch (const std::exception&)
    {
        // DetachView logs a missing id itself; the lookup's own error leaves nothing attached.
    }
}

const SUSBParameterInfo& USBParameterController::Info() const
{
    return owner->GetParameterDescriptors().GetParamById(id);
}

float USBParameterController::GetValue() const
{
    const ParamValue& value = Info().value;
    if (value.GetType() == ParamValue::kType_Float)
        return value.GetFloat();
    float result = 0.0f;
    std::memcpy(&result, value.GetBytes(), std::min<std::size_t>(sizeof result, value.GetByteSize()));
    return result;
}

const std::uint8_t* USBParameterController::GetRawValue() const
{
    return Info().value.GetBytes();
}

std::string USBParameterController::GetValueAsString() const
{
    const ParamValue& value = Info().value;
    const char* bytes = reinterpret_cast<const char*>(value.GetBytes());
    const std::size_t size = value.GetByteSize();
    return std::string(bytes, strnlen(bytes, size));
}

std::uint32_t USBParameterController::GetValueAsHex() const
{
    std::uint32_t result = 0;
    for (const char c : GetValueAsString())
    {
        if (c >= '0' && c <= '9')
            result = (result << 4) | static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            result = (result << 4) | static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            result = (result << 4) | static_cast<std::uint32_t>(c - 'A' + 10);
    }
    return result;
}

bool USBParameterController::IsValid() const
{
    return !Info().name.empty();
}

bool USBParameterController::IsDiscrete() const
{
    return Info().itemListUsed;
}

int USBParameterController::GetDiscreteValueCount() const
{
    return static_cast<int>(Info().items.size());
}

int USBParameterController::GetDiscreteIndex() const
{
    const int count = GetDiscreteValueCount();
    if (count < 1)
        return 0;
    const int index = static_cast<int>(GetValue() * static_cast<float>(count));
    return std::max(0, std::min(index, count - 1));
}

float USBParameterController::MappedValue(const SUSBParameterInfo& info) const
{
    return ScaleThroughMapping(info.mapping, GetValue());
}

float USBParameterController::GetScaledValue() const
{
    if (IsDiscrete())
        return static_cast<float>(GetDiscreteIndex());
    return MappedValue(Info());
}

bool USBParameterController::IsResetable() const
{
    return Info().resetable;
}

float USBParameterController::GetDefaultNormValue() const
{
    return Info().defaultNormValue;
}

const std::string& USBParameterController::GetName() const
{
    return Info().name;
}

const std::string& USBParameterController::GetDisplayName() const
{
    return Info().displayName;
}

std::string USBParameterController::DecibelText(float normalized, float lowDb, float highDb)
{
    const float db = lowDb + (highDb - lowDb) * normalized;
    const float fixed = std::max(-32768.0f, std::min(32767.0f, db * 256.0f));
    const auto q = static_cast<std::int16_t>(fixed);
    if (lowDb != 0.0f && static_cast<int>(lowDb) * 256 + 8 >= q)
        return "-inf";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(q) / 256.0);
    return std::string(text) + " dB";
}

std::string USBParameterController::GetValueText() const
{
    const SUSBParameterInfo& info = Info();
    const int count = static_cast<int>(info.items.size());
    if (count >= 1)
        return info.items[static_cast<std::size_t>(GetDiscreteIndex())];
    if (info.mapping.minimum == 0.0f && info.mapping.maximum == 1.0f)
    {
        const std::string& name = info.name;
        if (IsTwelveInputVolume(name))
            return DecibelText(GetValue(), -64.0f, 12.0f);
        if (name == "Level Mix Output" || name == "Talkback Gain")
            return DecibelText(GetValue(), -64.0f, 0.0f);
        if (name == "Phono/Line PREGAIN1" || name == "Phono/Line PREGAIN2")
            return DecibelText(GetValue(), 0.0f, 20.0f);
        if (name == "Master LEVEL A" || name == "Master LEVEL B")
            return DecibelText(GetValue(), -128.0f, 0.0f);
        if (view == nullptr)
            return std::string();
        return view->GetParamValueString(JuceCorvaneLib::DeclarativeUI::IViewControlled::kDefaultParam) +
               " " + info.unit;
    }
    return stlutils::float_to_string(MappedValue(info), info.mapping.precision);
}

std::string USBParameterController::FormatValue(float value) const
{
    return DefaultDecimal(value);
}

const std::string& USBParameterController::GetUnit() const
{
    return Info().unit;
}

const std::vector<std::string>& USBParameterController::GetItems() const
{
    return Info().items;
}

const MappingTools::PotardMappingHolder& USBParameterController::GetMapping() const
{
    return Info().mapping;
}

bool USBParameterController::IsRawValue() const
{
    return Info().value.GetType() == ParamValue::kType_Data;
}

std::int64_t USBParameterController::GetDataSize() const
{
    return owner->GetParameterDescriptors().GetParamByIdTolerant(id).dataSize;
}

void USBParameterController::SetStringValue(const std::string& bytes, bool notify)
{
    owner->GetParameterDescriptors().SetParamValue(id, std::string(bytes), notify);
    owner->OnParamValueChanged(id, bytes, false, 0.0f);
}

void USBParameterController::SetValue(bool notify, float value)
{
    owner->GetParameterDescriptors().SetParamValue(id, notify, value);
    owner->OnParamValueChanged(id, std::string(), false, value);
}

} // namespace Corvane
