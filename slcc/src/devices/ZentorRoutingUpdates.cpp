// The special update behaviours of the rack's routing: matrix, output sources and the immersive destinations.
#include "slcc/src/devices/ZentorSpecialUpdatesShared.h"

#include "logging/Log.h"
#include "slcc/src/Controller/ParamValueConversions.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"
#include "slcc/src/Controller/VersionTriplet.h"
#include "slcc/src/devices/IStateHandler.h"
#include "slcc/src/devices/IZentorBehaviourHost.h"
#include "slcc/src/devices/ZentorBehaviourTables.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace Corvane::SonicLoom::SlZentor
{
namespace
{
constexpr double kMetresPerMillisecond = 0.343;
constexpr double kMillisecondsPerMetre = 2.915452;
} // namespace

// ---- get behaviours ----

void ZentorSpecialUpdates::GetMatrixButton(Call& call)
{
    const bool recent = host.IsRecentlySet(call.param->id);
    const float value = Word(call);
    if (!recent)
        PostIfChanged(call.param->id, value);
    PostIfChanged(Related(*call.record, "MatrixButtonParam").id, value);
}

void ZentorSpecialUpdates::GetOutputSource(Call& call)
{
    const bool recent = host.IsRecentlySet(call.param->id);
    const std::uint16_t word = Word(call);
    if (!recent)
        PostIfChanged(call.param->id, word);
    // The matrix buttons of this output follow whatever the hold-off.
    for (const auto& [name, code] : tables.sourceCodes)
        PostIfChanged(Related(*call.record, name).id, word == code ? 1.0f : 0.0f);
}

void ZentorSpecialUpdates::GetImmersiveDestination(Call& call)
{
    const bool recent = host.IsRecentlySet(call.param->id);
    const std::uint16_t destination = Word(call);
    const int position = std::max(0, ZentorBehaviourTables::PositionOf(tables.destinationList, destination));
    int source = ZentorBehaviourTables::kNone;
    if (destination <= 27)
        source = Truncate(Value(ByName("OutputSourceSelection_" + std::to_string(destination))));

    const SUSBParameterInfo& destinationParam = Related(*call.record, "DiscreteDestParam");
    PostIfChanged(destinationParam.id,
                  GetNormalizedParamValue(destinationParam, static_cast<float>(position)));
    const SUSBParameterInfo& sourceParam = Related(*call.record, "DiscreteSourceParam");
    const int sourcePosition = ZentorBehaviourTables::PositionOf(tables.sourceList, source);
    host.Post(sourceParam.id, sourcePosition >= 0
                                  ? GetNormalizedParamValue(sourceParam, static_cast<float>(sourcePosition))
                                  : 0.0f);
    if (!recent)
        PostIfChanged(call.param->id, destination);
}

void ZentorSpecialUpdates::GetImmersiveDelay(Call& call)
{
    const bool recent = host.IsRecentlySet(call.param->id);
    const float position = GainPosition(Word(call), call.param->mapping);
    if (!recent)
        PostIfChanged(call.param->id, position);
    const SUSBParameterInfo& meters = Related(*call.record, "MetersParam");
    if (host.IsRecentlySet(meters.id))
        return;
    const double distance = GetScaledParamValue(*call.param, position) * kMetresPerMillisecond;
    host.Post(meters.id, GetNormalizedParamValue(meters, static_cast<float>(distance)));
    host.MarkRecentlySet(meters.id);
}

// ---- set behaviours ----

void ZentorSpecialUpdates::SetMatrixButton(Call& call)
{
    // Either parameter may have changed; the button is what the user sees, so it wins.
    const std::uint16_t word = Low16(Value(Related(*call.record, "MatrixButtonParam")));
    PostIfChanged(call.param->id, word);
    WriteWord(call, word);
    host.MarkRecentlySet(call.param->id);
}

void ZentorSpecialUpdates::SetFrontOutputLink(Call& call)
{
    const SUSBParameterInfo& link = ByName("OutputLink_0");
    const float mode = Value(ByName("FrontOutputMode"));
    if (static_cast<double>(mode) > 0.9)
        host.Post(link.id, 1.0f);
    else
        host.Post(link.id, Word(call, call.record->accessors->at("AnalogOut3_4")));
    SetNormalized(call);
}

void ZentorSpecialUpdates::PostImmersiveSources(const Call& call, int sourceCode)
{
    const int sourcePosition = ZentorBehaviourTables::PositionOf(tables.sourceList, sourceCode);
    for (int i = 0; i < 16; ++i)
    {
        const std::string number = std::to_string(i);
        if (Truncate(Value(ByName("ImmersiveChannelDestination_" + number))) != call.accessor->subIndex)
            continue;
        const SUSBParameterInfo& source = ByName("ImSrc" + number);
        host.Post(source.id, sourcePosition >= 0
                                 ? GetNormalizedParamValue(source, static_cast<float>(sourcePosition))
                                 : 0.0f);
    }
}

void ZentorSpecialUpdates::SetOutputSource(Call& call)
{
    const std::uint32_t id = call.param->id;
    const std::uint16_t onDevice = Word(call);
    const auto& params = *call.record->params;
    const auto isSource = [this](const std::string& role) { return tables.sourceCodes.count(role) != 0; };

    // Which changed, a matrix button or the output's own parameter? Compare with the field.
    int source = ZentorBehaviourTables::kNone;
    for (const auto& [role, info] : params)
    {
        const auto code = tables.sourceCodes.find(role);
        if (code != tables.sourceCodes.end())
        {
            if (code->second == onDevice)
                continue;
            if (Value(*info) > 0.5f)
            {
                host.Post(id, code->second);
                source = code->second;
                break;
            }
            continue;
        }
        const std::uint16_t chosen = Low16(Value(*info) + 0.5);
        if (chosen == onDevice)
        {
            // The button of the current source went off.
            host.Post(id, ZentorBehaviourTables::kNone);
            continue;
        }
        for (const auto& [buttonRole, button] : params)
            if (isSource(buttonRole))
                host.Post(button->id, 0.0f);
        const auto name = tables.sourceNames.find(chosen);
        if (chosen != ZentorBehaviourTables::kNone && name != tables.sourceNames.end())
        {
            host.Post(params.at(std::string(name->second))->id, 1.0f);
            source = chosen;
        }
        else if (chosen != ZentorBehaviourTables::kNone)
        {
            // Not a source of the firmware: the output is left without one rather than sent an
            // unknown code.
            host.Post(id, ZentorBehaviourTables::kNone);
        }
        break;
    }
    PostImmersiveSources(call, source);
    WriteWord(call, static_cast<std::uint16_t>(source));
    host.MarkRecentlySet(id);
}

void ZentorSpecialUpdates::SetImmersiveDestination(Call& call)
{
    const SUSBParameterInfo& destinationParam = Related(*call.record, "DiscreteDestParam");
    const SUSBParameterInfo& sourceParam = Related(*call.record, "DiscreteSourceParam");
    const int position = Truncate(GetScaledParamValue(destinationParam, Value(destinationParam)));
    const int destination =
        position >= 0 && static_cast<std::size_t>(position) < tables.destinationList.size()
            ? tables.destinationList[static_cast<std::size_t>(position)]
            : 0;
    const int current = Truncate(Value(*call.param));
    const float sourcePosition = GetScaledParamValue(sourceParam, Value(sourceParam));
    int routed = ZentorBehaviourTables::kNone;
    if (destination <= 27)
        routed = Truncate(Value(ByName("OutputSourceSelection_" + std::to_string(destination))));

    if (destination == current)
    {
        // The source was chosen: it becomes the output's source through the application's own
        // path. A channel without a destination has no output to route.
        if (tables.destinationNames.count(static_cast<std::uint16_t>(current)) == 0)
            return;
        const int index = Truncate(sourcePosition);
        const int code = index >= 0 && static_cast<std::size_t>(index) < tables.sourceList.size()
                             ? tables.sourceList[static_cast<std::size_t>(index)]
                             : ZentorBehaviourTables::kNone;
        host.PostAndForward(ByName("OutputSourceSelection_" + std::to_string(current)).id,
                            static_cast<float>(code));
        return;
    }

    const int routedPosition = ZentorBehaviourTables::PositionOf(tables.sourceList, routed);
    host.Post(sourceParam.id, routedPosition >= 0
                                  ? GetNormalizedParamValue(sourceParam, static_cast<float>(routedPosition))
                                  : 0.0f);
    host.Post(call.param->id, static_cast<float>(destination));
    WriteWord(call, static_cast<std::uint16_t>(destination));
    host.MarkRecentlySet(call.param->id);
}

void ZentorSpecialUpdates::SetImmersiveDelay(Call& call)
{
    const SUSBParameterInfo& meters = Related(*call.record, "MetersParam");
    const double scaled = GetScaledParamValue(*call.param, Value(*call.param));
    const std::uint16_t word = GainWord(scaled, call.param->mapping.minimum, false);
    if (Word(call) == word)
    {
        // The distance changed: the delay follows it in the GUI only.
        const double delay = GetScaledParamValue(meters, Value(meters)) * kMillisecondsPerMetre;
        host.Post(call.param->id, GetNormalizedParamValue(*call.param, static_cast<float>(delay)));
        return;
    }
    WriteWord(call, word);
    host.MarkRecentlySet(call.param->id);
    const double distance = GetScaledParamValue(*call.param, Value(*call.param)) * kMetresPerMillisecond;
    host.Post(meters.id, GetNormalizedParamValue(meters, static_cast<float>(distance)));
    host.MarkRecentlySet(meters.id);
}

} // namespace Corvane::SonicLoom::SlZentor
