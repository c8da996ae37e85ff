// The rack controller's polls: the clock (sample rate, source, source names) and the level meters.
#include "slcc/src/devices/SonicloomZentorStateController.h"

#include "devicelib/GenericUsbDevice.h"
#include "devicelib/SLSSDevice.h"
#include "logging/Log.h"
#include "slcc/src/Controller/IStateControllerOwner.h"
#include "slcc/src/Controller/ParamValueConversions.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"

#include <cmath>
#include <optional>

namespace Corvane::SonicLoom::SlZentor
{
namespace
{
constexpr std::uint16_t kLevelMeterBytes = 236;
constexpr float kLevelScale = 1.0f / 32767.0f;

bool Found(const SUSBParameterInfo& info)
{
    return !info.name.empty() && info.id != SUSBParameterInfo().id;
}
} // namespace

// ---- poll tasks ----

void SonicloomZentorStateController::PollSampleRate()
{
    const auto dev = device.lock();
    if (!dev)
        return;
    const auto rate = static_cast<float>(dev->GetSampleRate());
    const SUSBParameterInfo& info = sampleRateParameter;
    if (lastSampleRate != 0.0f && lastSampleRate == rate)
        return;
    // A model without the parameter still gets its rate group (the post of an unknown id would
    // throw and end the polls).
    if (Found(info))
        Post(info.id, GetNormalizedParamValue(info, rate));
    lastSampleRate = rate;

    int group = -1;
    int firstHidden = 0;
    int firstStereoHidden = 0;
    if (rate == 44100.0f || rate == 48000.0f)
        group = 0;
    else if (rate == 88200.0f || rate == 96000.0f)
        group = 1, firstHidden = 24, firstStereoHidden = 12;
    else if (rate == 176400.0f || rate == 192000.0f)
        group = 2, firstHidden = 8, firstStereoHidden = 4;
    if (group < 0)
        return;
    const SUSBParameterInfo& groupInfo = parameters.GetParamByName("SampleRateGroup");
    Post(groupInfo.id, GetNormalizedParamValue(groupInfo, static_cast<float>(group)));
    if (group == 0)
        return;
    for (int n = firstHidden; n <= 31; ++n)
        Post(IdOf("MainMixChanShow_" + std::to_string(n)), 0.0f);
    for (int n = firstStereoHidden; n <= 15; ++n)
        Post(IdOf("MainMixChanStereoShow_" + std::to_string(n)), 0.0f);
}

const SUSBParameterInfo& SonicloomZentorStateController::ClockParameter() const
{
    if (!Found(clockParameter))
        WriteLog("parameters", ELogLevel::Warning, "Clock parameter not found.");
    return clockParameter;
}

void SonicloomZentorStateController::PollClockSource()
{
    const auto dev = device.lock();
    if (!dev)
        return;
    std::uint8_t index = 0;
    // A device that never answers must not hold the worker: the query gets the usual time-out.
    if (const auto audio = dev->GetAudioInterface().lock();
        !audio || audio->GetSelectedClock(kAudioInterface, kClockEntity, index,
                                          SonicLoomLib::GenericUsbDevice::kVendorTimeoutMs) != USB::Success)
        index = 0;
    const SUSBParameterInfo& clock = ClockParameter();
    if (lastClockSource == -1.0f || lastClockSource != static_cast<float>(index))
    {
        if (Found(clock))
            Post(clock.id, GetNormalizedParamValue(clock, index));
        lastClockSource = index;
        return;
    }
    // Without a clock parameter there is no user's choice to send.
    if (!Found(clock))
        return;
    // The user's choice lives in the shared parameter, which the GUI thread writes: it is read there.
    std::optional<float> stored;
    const std::uint32_t id = clock.id;
    controller.CallInGuiThreadSync([this, id, &stored] { stored = StoredValue(id); });
    if (!stored)
        return;
    const float selected = GetScaledParamValue(clock, *stored);
    if (selected != lastClockSource)
    {
        dev->SetClockSource(static_cast<std::uint8_t>(static_cast<int>(selected)));
        lastClockSource = selected;
    }
}

void SonicloomZentorStateController::PollClockSourceNames()
{
    const auto dev = device.lock();
    if (!dev)
        return;
    std::vector<std::string> sources = dev->GetClockSources();
    if (sources.empty())
        return;
    const SUSBParameterInfo& clock = ClockParameter();
    if (clock.id == 0 || !Found(clock))
        return;
    static const char* const frequencies[] = {"ClockFreqInternal", "ClockFreqADAT", "ClockFreqWCLK"};
    for (std::size_t i = 0; i < 3 && i < sources.size(); ++i)
        AppendClockFrequency(frequencies[i], sources[i]);
    // The shared list is replaced only when the device's list changed: the copy holds the last
    // list handed over (or the description's own at first).
    if (sources == clockParameter.items)
        return;
    // The polls' copy converts with the device's list too, or a choice would be read against
    // another number of sources than the GUI shows. Only the polls' thread touches the copy.
    clockParameter.items = sources;
    // The option texts are read by the widgets on the GUI thread: they are replaced there.
    const std::uint32_t id = clock.id;
    USBParameterDescriptors& set = parameters;
    controller.CallInGuiThread([&set, id, sources = std::move(sources)]
                               { set.GetParamById(id).items = sources; });
}

void SonicloomZentorStateController::PollLevelMeters()
{
    const auto rack = std::dynamic_pointer_cast<SonicLoomLib::SLSSDevice>(device.lock());
    if (!rack)
        return;
    std::vector<std::uint8_t> levels(kLevelMeterBytes, 0);
    if (!rack->ReadLevelMeters(levels.data(), kLevelMeterBytes))
        return;
    for (std::size_t i = 0; i < levelMeterNames.size(); ++i)
    {
        const auto word = static_cast<std::uint16_t>(levels[2 * i] | (levels[2 * i + 1] << 8));
        Post(IdOf(levelMeterNames[i]), static_cast<float>(word) * kLevelScale);
    }
}

} // namespace Corvane::SonicLoom::SlZentor
