// The rack controller's MIDI mix control and MIDI learn.
#include "slcc/src/devices/SonicloomZentorStateController.h"

#include "devicelib/GenericUsbDevice.h"
#include "devicelib/SLSSDevice.h"
#include "logging/Log.h"
#include "slcc/src/Controller/IStateControllerOwner.h"
#include "slcc/src/Controller/ParamValueConversions.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"

#include <cmath>
#include <regex>

namespace Corvane::SonicLoom::SlZentor
{
// ---- MIDI mix control and MIDI learn ----

void SonicloomZentorStateController::ChangeMidiMixControl(const std::string& name)
{
    static const std::regex pattern("MidiMixCtl([a-zA-Z]+)_(.+)");
    std::smatch match;
    // A name of the family without a control suffix ("MidiMixCtlEnabled") names no control.
    if (!std::regex_search(name, match, pattern))
        return;
    const std::string suffix = match[2];
    const int channel = static_cast<int>(ScaledStoredValue("MidiMixCtlChannel_" + suffix));
    const int type = static_cast<int>(ScaledStoredValue("MidiMixCtlType_" + suffix));
    const int number = static_cast<int>(ScaledStoredValue("MidiMixCtlValue_" + suffix));
    const std::uint32_t control = IdOf("MIDIMIXCTL" + suffix);
    if (channel < 0 || channel > 15 || number < 0 || number > 127)
        return;
    const int code = type * 16384 + channel * 256 + number;
    if (code == static_cast<int>(StoredValue(control)))
        return;
    PostSync(control, static_cast<float>(code));
    CheckMidiMixControl(control, code, static_cast<int>(StoredValue("MidiMixCtlChannelsPerBank")), false);
    SpecificInternalParamChanged(static_cast<int>(control), static_cast<float>(code), {});
    MarkRecentlySet(static_cast<int>(control));
}

void SonicloomZentorStateController::CheckMidiMixControl(std::uint32_t control, int code, int channelsPerBank,
                                                         bool force)
{
    static const std::regex suffixPattern("MIDIMIXCTL(.*)");
    static const std::regex stripPattern("MIDIMIXCTLSTRIP.+_([0-9]+)");
    const auto warning = [this](std::uint32_t x)
    {
        const std::string name = parameters.GetParamByIdTolerant(x).name;
        std::smatch match;
        std::regex_search(name, match, suffixPattern);
        return IdOf("MidiMixCtlWarning_" + std::string(match.size() > 1 ? match[1].str() : ""));
    };
    const auto strip = [this](std::uint32_t x)
    {
        const std::string name = parameters.GetParamByIdTolerant(x).name;
        std::smatch match;
        return std::regex_search(name, match, stripPattern) ? std::stoi(match[1].str()) : 0;
    };
    const float perBank = StoredValue("MidiMixCtlChannelsPerBank");

    std::vector<std::pair<std::uint32_t, float>> posts;
    bool show = false;
    {
        std::lock_guard lock(midiMixMutex);
        const int old = midiMixCodes[control];
        if (code == old && !force)
            return;
        const int stripC = strip(control);
        std::vector<std::uint32_t> a;
        std::vector<std::uint32_t> b;
        for (const auto& [x, codeX] : midiMixCodes)
        {
            if (x == control)
                continue;
            const int stripX = strip(x);
            if (codeX == old && (old & 0x8000) == 0 &&
                (perBank == static_cast<float>(channelsPerBank) ||
                 (perBank > static_cast<float>(stripX) && perBank > static_cast<float>(stripC))))
                a.push_back(x);
            if (codeX == code && (code & 0x8000) == 0 && stripX < channelsPerBank && stripC < channelsPerBank)
                b.push_back(x);
        }
        midiMixCodes[control] = code;
        if (a.size() > b.size())
        {
            midiMixConflicts = std::max(0, midiMixConflicts - 1);
            if (b.empty())
            {
                if (a.size() == 1)
                    posts.emplace_back(warning(a[0]), 0.0f);
                posts.emplace_back(warning(control), 0.0f);
            }
            else if (b.size() == 1)
                posts.emplace_back(warning(b[0]), 1.0f);
        }
        else if (a.size() < b.size())
        {
            ++midiMixConflicts;
            if (a.empty())
            {
                for (std::uint32_t x : b)
                    posts.emplace_back(warning(x), 1.0f);
                posts.emplace_back(warning(control), 1.0f);
            }
            else if (a.size() == 1)
                posts.emplace_back(warning(a[0]), 0.0f);
        }
        else if (!a.empty())
        {
            if (a.size() == 1)
                posts.emplace_back(warning(a[0]), 0.0f);
            for (std::uint32_t x : b)
                posts.emplace_back(warning(x), 1.0f);
            posts.emplace_back(warning(control), 1.0f);
        }
        show = midiMixConflicts > 0;
    }
    for (const auto& [id, value] : posts)
        Post(id, value);
    Post(IdOf("ShowMidiMixCtlWarning"), show ? 1.0f : 0.0f);
}

const std::unordered_map<std::string, int>& SonicloomZentorStateController::MidiLearnTargets(int kind) const
{
    return kind == 8 ? midiLearnMasterTargets : kind == 9 ? midiLearnConfigTargets : midiLearnStripTargets;
}

void SonicloomZentorStateController::SelectMidiLearn(int paramId, const std::string& name, float value,
                                                     const Bytes& raw)
{
    static const std::regex pattern("MidiLearn_(.+)");
    std::smatch match;
    if (!std::regex_search(name, match, pattern))
        return;
    const std::string suffix = match[1];
    int kind = 15;
    for (const auto& [key, number] : midiLearnKinds)
        if (suffix.find(key) != std::string::npos)
        {
            kind = number;
            break;
        }
    int target = 15;
    for (const auto& [key, number] : MidiLearnTargets(kind))
        if (suffix.find(key) != std::string::npos)
        {
            target = number;
            break;
        }
    const int word = kind * 16 + target + static_cast<int>(value) * 256;
    const std::uint32_t learn = IdOf("MidiLearn");
    if (word == static_cast<int>(StoredValue(learn)))
        return;
    PostSync(learn, static_cast<float>(word));
    MarkRecentlySet(paramId);
    SpecificInternalParamChanged(static_cast<int>(learn), static_cast<float>(word), raw);
}

void SonicloomZentorStateController::UpdateMidiLearnState(float word)
{
    const int w = static_cast<int>(word);
    const int target = w & 15;
    const int kind = (w >> 4) & 15;
    const float learn = static_cast<float>((w >> 8) & 1);
    std::uint32_t match = 0;
    bool matched = false;
    for (const auto& [kindName, kindNumber] : midiLearnKinds)
        for (const auto& [targetName, targetNumber] : MidiLearnTargets(kindNumber))
        {
            const std::uint32_t id = IdOf("MidiLearn_" + kindName + "_" + targetName);
            if (kindNumber == kind && targetNumber == target)
            {
                match = id;
                matched = true;
            }
            else if (StoredValue(id) == 1.0f)
                Post(id, 0.0f);
        }
    const int learnId = static_cast<int>(IdOf("MidiLearn"));
    if (matched && StoredValue(match) != learn && !IsRecentlySet(static_cast<int>(match)))
    {
        PostSync(match, learn);
        MarkRecentlySet(learnId);
        SpecificInternalParamChanged(static_cast<int>(match), learn, {});
    }
    const std::uint32_t enable = IdOf("MidiLearnEnable");
    if (learn == 1.0f && StoredValue(enable) != 1.0f && !IsRecentlySet(static_cast<int>(enable)))
    {
        PostSync(enable, 1.0f);
        MarkRecentlySet(learnId);
        SpecificInternalParamChanged(static_cast<int>(enable), 1.0f, {});
    }
}

} // namespace Corvane::SonicLoom::SlZentor
