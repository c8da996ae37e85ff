#include "basictools/math/mapping/PotardMappingUtils.h"

#include "basictools/CException.h"
#include "basictools/math/mapping/BipolarExpPotardMapping.h"
#include "basictools/math/mapping/BipolarPolynomialPotardMapping.h"
#include "basictools/math/mapping/BipolarVariableRizoviInvPowPotardMapping.h"
#include "basictools/math/mapping/EnveloppeTimeMapping.h"
#include "basictools/math/mapping/ExponentialPotardMapping.h"
#include "basictools/math/mapping/HarmonicMapping.h"
#include "basictools/math/mapping/InvPolynomialPotardMapping.h"
#include "basictools/math/mapping/InversePotardMapping.h"
#include "basictools/math/mapping/LinearPotardMapping.h"
#include "basictools/math/mapping/MixerTimeMapping.h"
#include "basictools/math/mapping/PiecewiseLinearPotardMapping.h"
#include "basictools/math/mapping/PolynomialPotardMapping.h"
#include "basictools/math/mapping/ReversePotardMapping.h"
#include "basictools/math/mapping/SemiToneToFreqMapping.h"
#include "basictools/math/mapping/VuMeterMapping.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace Corvane::MappingTools::PotardMappingUtils
{

namespace
{
constexpr const char* kLocation = "basictools/math/mapping/PotardMappingUtils";

// The rules of std::stof (leading blanks skipped, trailing text ignored, a missing number or one out of
// the float range refused), without the locale's decimal separator.
std::optional<float> ReadLeadingFloat(const std::string& text)
{
    std::size_t pos = text.find_first_not_of(" \t\n\v\f\r");
    if (pos == std::string::npos)
        return std::nullopt;
    if (text[pos] == '+')
    {
        ++pos;
        if (pos < text.size() && text[pos] == '-')
            return std::nullopt;
    }
    float value = 0.0f;
    const auto result = std::from_chars(text.data() + pos, text.data() + text.size(), value);
    if (result.ec != std::errc())
        return std::nullopt;
    return value;
}

std::string NameOf(const std::string& tag)
{
    const std::size_t open = tag.rfind('(');
    return open == std::string::npos ? tag : tag.substr(0, open);
}

// Exact reciprocals: at least as close as a refined hardware estimate, and the same on every processor.
float Reciprocal(float v)
{
    return 1.0f / v;
}
} // namespace

void ParseMappingParameters(const std::string& tag, float& order, float& rizovi)
{
    const std::size_t open = tag.rfind('(');
    if (open == std::string::npos)
    {
        order = 1.0f;
        rizovi = 0.5f;
        return;
    }
    // The tag's last character closes the list; it is dropped unread.
    const std::size_t first = open + 1;
    const std::string parameters =
        first < tag.size() ? tag.substr(first, tag.size() - 1 - first) : std::string();
    std::optional<float> parsedOrder;
    std::optional<float> parsedRizovi = 0.5f;
    const std::size_t comma = parameters.rfind(',');
    if (comma == std::string::npos)
        parsedOrder = ReadLeadingFloat(parameters);
    else
    {
        parsedOrder = ReadLeadingFloat(parameters.substr(0, comma));
        parsedRizovi = ReadLeadingFloat(parameters.substr(comma + 1));
    }
    if (!parsedOrder || !parsedRizovi)
        throw CException("Not well formed mapping tag " + tag +
                             " - Expected: Type(Order,Rizovi), where order is a float and type can be "
                             "X,InvX,Exp,BipolarExp,BipolarX",
                         kLocation, __LINE__);
    order = *parsedOrder;
    rizovi = *parsedRizovi;
}

unsigned ResolveMappingTag(const std::string& tag, float& order, float& rizovi)
{
    static const std::pair<const char*, unsigned> kWithoutParameters[] = {
        {"PotA", 8}, {"EnveloppeTime", 9}, {"MixerTime", 10}, {"VuMeter", 11}};
    static const std::pair<const char*, unsigned> kWithParameters[] = {
        {"linear", 1},    {"reverse", 13},         {"X", 2},        {"InvX", 3},
        {"Exp", 4},       {"BipolarExp", 5},       {"BipolarX", 6}, {"BipolarVariableRizoviInvPow", 7},
        {"Harmonic", 12}, {"PiecewiseLinear", 14}, {"Inverse", 15}, {"StToFreq", 16}};

    const std::string name = NameOf(tag);
    for (const auto& [known, number] : kWithoutParameters)
        if (name == known)
        {
            order = 1.0f;
            rizovi = 0.5f;
            return number;
        }
    ParseMappingParameters(tag, order, rizovi);
    for (const auto& [known, number] : kWithParameters)
        if (name == known)
            return number;
    throw CException("Potard Mapping not found " + tag, kLocation, __LINE__);
}

void CreateMappingFromKind(PotardMappingHolder& holder, unsigned mappingType, float order, float rizovi)
{
    switch (mappingType)
    {
    case 0:
    case 1:
        holder.Emplace<LinearPotardMapping>();
        break;
    case 2:
        holder.Emplace<PolynomialPotardMapping>(order);
        break;
    case 3:
        holder.Emplace<InvPolynomialPotardMapping>(order);
        break;
    case 4:
        holder.Emplace<ExponentialPotardMapping>(order, 1.0f / (expf(order) - 1.0f));
        break;
    case 5:
        holder.Emplace<BipolarExpPotardMapping>(order, 1.0f / (expf(order) - 1.0f));
        break;
    case 6:
        holder.Emplace<BipolarPolynomialPotardMapping>(order);
        break;
    case 7:
        holder.Emplace<BipolarVariableRizoviInvPowPotardMapping>(order, rizovi);
        break;
    case 8:
        holder.Emplace<ExponentialPotardMapping>(4.429489f, 0.012064393f);
        break;
    case 9:
        holder.Emplace<EnveloppeTimeMapping>();
        break;
    case 10:
        holder.Emplace<MixerTimeMapping>();
        break;
    case 11:
        holder.Emplace<VuMeterMapping>();
        break;
    case 12:
        holder.Emplace<HarmonicMapping>(order);
        break;
    case 13:
        holder.Emplace<ReversePotardMapping>();
        break;
    case 14:
        holder.Emplace<PiecewiseLinearPotardMapping>(order);
        break;
    case 15:
        holder.Emplace<InversePotardMapping>(order, rizovi);
        break;
    case 16:
    {
        const float span = rizovi - 1.0f;
        holder.Emplace<SemiToneToFreqMapping>(order, span, Reciprocal(12.0f), Reciprocal(order),
                                              Reciprocal(span));
        break;
    }
    default:
        throw CException("Potard Mapping not found.", kLocation, __LINE__);
    }
}

PotardMappingHolder CreateMappingFromName(const std::string& tag, int precision, float minimum, float maximum)
{
    float order = 1.0f;
    float rizovi = 0.5f;
    const unsigned mappingType = ResolveMappingTag(tag, order, rizovi);
    PotardMappingHolder holder;
    CreateMappingFromKind(holder, mappingType, order, rizovi);
    holder.minimum = minimum;
    holder.maximum = maximum;
    holder.precision = precision;
    holder.finePrecision = precision;
    holder.inverted = false;
    return holder;
}

} // namespace Corvane::MappingTools::PotardMappingUtils
