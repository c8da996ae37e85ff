#include "slcc/src/Controller/ParamValueConversions.h"

#include "logging/Log.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace Corvane
{

namespace
{
constexpr std::int32_t kAudioControl = 0;
constexpr std::int32_t kClock = 1;
constexpr std::int32_t kSampleRate = 2;
constexpr std::int32_t kAsio = 6;

// Truncation toward zero that stays defined for values beyond the integer range (saturating) and for
// not-a-number (0).
std::int64_t Truncate(float v)
{
    if (!(v == v))
        return 0;
    if (v >= 9.2e18f)
        return std::numeric_limits<std::int64_t>::max();
    if (v <= -9.2e18f)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

float Clamp01(float v)
{
    if (!(v > 0.0f))
        return 0.0f; // not-a-number included: nothing to convert
    return v > 1.0f ? 1.0f : v;
}

// std::stof's rules (leading blanks skipped, trailing text ignored, no number or out of range throws the
// same exceptions) read the same way whatever the locale's decimal separator.
float ItemToFloat(const std::string& text)
{
    std::size_t pos = text.find_first_not_of(" \t\n\v\f\r");
    if (pos != std::string::npos && text[pos] == '+' && pos + 1 < text.size() && text[pos + 1] != '-')
        ++pos;
    float value = 0.0f;
    const char* begin = pos == std::string::npos ? text.data() + text.size() : text.data() + pos;
    const auto result = std::from_chars(begin, text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        throw std::out_of_range("stof");
    if (result.ec != std::errc())
        throw std::invalid_argument("stof");
    return value;
}

float ItemToUnsigned(const std::string& text)
{
    return static_cast<float>(std::stoul(text, nullptr, 10));
}

// Item i is shown at position i / (n - 1); out-of-list values are limited to the list.
float IndexToNormalized(std::int64_t index, std::size_t count)
{
    if (count < 2)
        return 0.0f;
    const auto last = static_cast<std::int64_t>(count - 1);
    if (index < 0)
        index = 0;
    if (index > last)
        index = last;
    return static_cast<float>(index) / static_cast<float>(last);
}

// Position x selects item floor(n x), limited to the list.
std::size_t NormalizedToIndex(float normalized, std::size_t count)
{
    std::int64_t index = Truncate(static_cast<float>(count) * normalized);
    if (index > static_cast<std::int64_t>(count) - 1)
        index = static_cast<std::int64_t>(count) - 1;
    if (index < 0)
        index = 0;
    return static_cast<std::size_t>(index);
}

float IndexRouteNormalize(const SUSBParameterInfo& info, float scaled)
{
    return IndexToNormalized(Truncate(scaled), info.items.size());
}

float IndexRouteScale(const SUSBParameterInfo& info, float normalized)
{
    if (info.items.empty())
        return 0.0f;
    return static_cast<float>(NormalizedToIndex(normalized, info.items.size()));
}

// A device reports a narrow register value: read its low bits as a signed number.
float SizeRoute(const SUSBParameterInfo& info, float scaled)
{
    const auto wide = static_cast<std::uint32_t>(Truncate(scaled));
    if (info.valueWidth == 2)
        return static_cast<float>(static_cast<std::int16_t>(wide & 0xFFFFu));
    if (info.valueWidth == 1)
        return static_cast<float>(static_cast<std::int8_t>(wide & 0xFFu));
    return static_cast<float>(static_cast<std::int32_t>(wide));
}

float SampleRateNormalize(const SUSBParameterInfo& info, float scaled)
{
    for (std::size_t i = 0; i < info.items.size(); ++i)
        if (ItemToFloat(info.items[i]) == scaled)
            return IndexToNormalized(static_cast<std::int64_t>(i), info.items.size());
    WriteLog("parameters", ELogLevel::Error, "Invalid sample rate received from device: ", scaled);
    return 0.0f;
}

float SampleRateScale(const SUSBParameterInfo& info, float normalized)
{
    if (info.items.empty())
    {
        WriteLog("parameters", ELogLevel::Error, "Sample rate array is empty");
        return 0.0f;
    }
    return ItemToUnsigned(info.items[NormalizedToIndex(normalized, info.items.size())]);
}

float BufferSizeNormalize(const SUSBParameterInfo& info, float scaled)
{
    const std::int64_t frames = Truncate(scaled);
    if (frames == 0)
        return 0.0f;
    const std::string text = std::to_string(frames);
    for (std::size_t i = 0; i < info.items.size(); ++i)
        if (info.items[i] == text)
            return IndexToNormalized(static_cast<std::int64_t>(i), info.items.size());
    WriteLog("parameters", ELogLevel::Error, "Invalid buffer size received from device:  ", text,
             " in parameter ", info.id);
    return 0.0f;
}

float BufferSizeScale(const SUSBParameterInfo& info, float normalized)
{
    if (info.items.empty())
    {
        WriteLog("parameters", ELogLevel::Error, "Buffer size array is empty");
        return 0.0f;
    }
    const std::string& item = info.items[NormalizedToIndex(normalized, info.items.size())];
    if (item == "Auto")
        return 0.0f;
    return ItemToUnsigned(item);
}
} // namespace

float NormalizeThroughMapping(const MappingTools::PotardMappingHolder& mapping, float v)
{
    if (!mapping.hasOwnRange)
    {
        const float lo = mapping.minimum;
        const float hi = mapping.maximum;
        const float low = std::fmin(lo, hi);
        const float high = std::fmax(lo, hi);
        if (v < low)
            v = low;
        if (v > high)
            v = high;
        v = (hi - lo) != 0.0f ? (v - lo) / (hi - lo) : 0.0f;
    }
    float r = mapping.current->Unmap(v);
    if (mapping.inverted)
        r = 1.0f - r;
    return Clamp01(r);
}

float ScaleThroughMapping(const MappingTools::PotardMappingHolder& mapping, float x)
{
    if (mapping.inverted)
        x = 1.0f - x;
    x = Clamp01(x);
    float r = mapping.current->Map(x);
    if (!mapping.hasOwnRange)
        r = mapping.minimum + (mapping.maximum - mapping.minimum) * r;
    return r;
}

float GetNormalizedParamValue(const SUSBParameterInfo& info, float scaled)
{
    if (info.internal)
        return info.itemListUsed ? IndexRouteNormalize(info, scaled)
                                 : NormalizeThroughMapping(info.mapping, scaled);
    switch (info.usbIds.type)
    {
    case kAudioControl:
        return NormalizeThroughMapping(info.mapping, SizeRoute(info, scaled));
    case kClock:
        return IndexRouteNormalize(info, scaled);
    case kSampleRate:
        return SampleRateNormalize(info, scaled);
    case kAsio:
        return info.name == "Buffer Size" ? BufferSizeNormalize(info, scaled)
                                          : IndexRouteNormalize(info, scaled);
    default:
        WriteLog("parameters", ELogLevel::Error, "Wrong parameter type, can't get normalized value.");
        return 0.0f;
    }
}

float GetScaledParamValue(const SUSBParameterInfo& info, float normalized)
{
    if (info.internal)
        return info.itemListUsed ? IndexRouteScale(info, normalized)
                                 : ScaleThroughMapping(info.mapping, normalized);
    switch (info.usbIds.type)
    {
    case kAudioControl:
        if (info.itemListUsed)
            return IndexRouteScale(info, normalized);
        return std::round(ScaleThroughMapping(info.mapping, normalized));
    case kClock:
        return IndexRouteScale(info, normalized);
    case kSampleRate:
        return SampleRateScale(info, normalized);
    case kAsio:
        return info.name == "Buffer Size" ? BufferSizeScale(info, normalized)
                                          : IndexRouteScale(info, normalized);
    default:
        WriteLog("parameters", ELogLevel::Error, "Wrong parameter type, can't get scaled value.");
        return 0.0f;
    }
}

} // namespace Corvane
