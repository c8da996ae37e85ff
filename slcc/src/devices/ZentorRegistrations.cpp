// Where every named parameter of the rack lives in its four state blocks, and which pair of
// behaviours converts it. Order matters: it is the order in which a full read notifies.
#include "slcc/src/devices/SonicloomZentorStateController.h"

#include "slcc/src/Controller/IStateControllerOwner.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"

#include <array>
#include <chrono>
#include <initializer_list>
#include <string>

namespace Corvane::SonicLoom::SlZentor
{

using Controller = SonicloomZentorStateController;

namespace
{
std::string Numbered(const char* stem, int n)
{
    return stem + std::to_string(n);
}

// The members of the names block's index enumeration, in order; their position is their value.
const std::array<std::string, 77>& NameIndexKeys()
{
    static const std::array<std::string, 77> keys = []
    {
        std::array<std::string, 77> all;
        std::size_t next = 0;
        const auto family = [&](const char* stem, int count)
        {
            for (int n = 1; n <= count; ++n)
                all[next++] = Numbered(stem, n);
        };
        family("iANALOGINNAME", 16);
        family("iANALOGOUTNAME", 12);
        family("iADATINNAME", 16);
        family("iADATOUTNAME", 16);
        family("iIMMERSIVECHANNELNAME", 16);
        all[next] = "iSLSS_NAMES_MAX_PARAM_VALUE";
        return all;
    }();
    return keys;
}
} // namespace

template <class Handler>
void Controller::AddRow(Handler& handler, std::string name, int index, int subIndex,
                        eSpecialUpdateBehavior get, eSpecialUpdateBehavior set, bool getEnabled,
                        bool setEnabled)
{
    using PHandler = typename Handler::PHandler_t;
    auto onGet = [this, get](PHandler record) { RunGetBehaviour(get, MakeBehaviourRecord(*record)); };
    auto onSet = [this, set](PHandler record) { RunSetBehaviour(set, MakeBehaviourRecord(*record)); };
    if (!getEnabled)
        ::Corvane::SonicLoom::DoAddParameter<Handler, false, true>(handler, parameters, std::move(name),
                                                                   index, subIndex, onGet, onSet);
    else if (!setEnabled)
        ::Corvane::SonicLoom::DoAddParameter<Handler, true, false>(handler, parameters, std::move(name),
                                                                   index, subIndex, onGet, onSet);
    else
        ::Corvane::SonicLoom::DoAddParameter<Handler, true, true>(handler, parameters, std::move(name), index,
                                                                  subIndex, onGet, onSet);
}

template <class Handler>
void Controller::AddFamily(Handler& handler, int first, int last, std::initializer_list<Row> rows)
{
    for (int i = first; i <= last; ++i)
        for (const Row& row : rows)
            AddRow(handler, Numbered(row.stem, i), row.index, i, row.get, row.set);
}

template <class Handler>
void Controller::AddRelated(Handler& handler, const char* role, const std::string& name)
{
    handler.records.back().AddRelatedParam(parameters.GetParamByName(name), role);
}

void Controller::RegisterMainState()
{
    auto& h = mainState;
    AddFamily(h, 0, 3, {{"ForceRearInput_", 72, InputFlag, InputFlag}});
    AddFamily(h, 0, 1,
              {{"ConsumerModeFrontMic_", 66, InvertedFlag, InvertedFlag},
               {"ConsumerModeFrontLine_", 67, InvertedFlag, InvertedFlag},
               {"InstLineMode_", 69, Direct, Direct},
               {"PhaseFrontMic_", 17, Direct, Direct},
               {"PhaseFrontLine_", 18, Direct, Direct},
               {"HpfFrontMic_", 95, Direct, Direct},
               {"HpfFrontLine_", 96, Direct, Direct},
               {"InputGainFrontMic_", 70, Ranged, Ranged},
               {"InputGainComboFrontLine_", 71, Ranged, Ranged},
               {"InputGainVudiFrontLine_", 21, GainDb, GainDbBelowMinimumOff}});
    AddFamily(h, 0, 15,
              {{"ConsumerModeBackLine_", 68, InvertedFlag, InvertedFlag},
               {"InputGainBackLine_", 20, GainDb, GainDbBelowMinimumOff},
               {"PhaseBackLine_", 19, Direct, Direct},
               {"HpfBackLine_", 97, Direct, Direct}});
    AddFamily(h, 2, 3,
              {{"ConsumerModeFrontLine_", 67, InvertedFlag, InvertedFlag},
               {"PhaseFrontLine_", 18, Direct, Direct}});
    AddRow(h, "InputLinkFrontLine", 22, 0, InputLinkFlag, InputLinkFlag);
    AddRow(h, "InputLinkFrontMic", 23, 0, InputLinkFlag, InputLinkFlag);
    // Each back-line link switches a pair of channels: two fields, one parameter.
    for (int i = 0; i < 8; ++i)
        for (int sub : {2 * i, 2 * i + 1})
            AddRow(h, Numbered("InputLinkBack_", i), 24, sub, InputLinkFlag, InputLinkFlag);
    AddFamily(h, 0, 63,
              {{"MainMixMuteChannel_", 38, Direct, Direct},
               {"MainMixSoloChannel_", 39, Direct, Direct},
               {"MainMixLevelChannel_", 36, GainDb, GainDbBelowMinimumOff},
               {"MainMixPanChannel_", 37, Ranged, Ranged},
               {"MainMixChanShow_", 34, Direct, Direct},
               {"CueMixMuteChannel_", 52, Direct, Direct},
               {"CueMixSoloChannel_", 53, Direct, Direct},
               {"CueMixLevelChannel_", 50, GainDb, GainDbBelowMinimumOff},
               {"CueMixPanChannel_", 51, Ranged, Ranged},
               {"CueMixChanShow_", 48, Direct, Direct},
               {"SendChannelAux1_", 40, GainDb, GainDbBelowMinimumOff},
               {"SendChannelAux2_", 41, GainDb, GainDbBelowMinimumOff},
               {"SendChannelAux3_", 42, GainDb, GainDbBelowMinimumOff},
               {"SendChannelAux4_", 43, GainDb, GainDbBelowMinimumOff},
               {"MuteChannelAux1_", 44, Direct, Direct},
               {"MuteChannelAux2_", 45, Direct, Direct},
               {"MuteChannelAux3_", 46, Direct, Direct},
               {"MuteChannelAux4_", 47, Direct, Direct}});
    AddFamily(
        h, 0, 31,
        {{"MainMixChanStereoShow_", 35, Direct, Direct}, {"CueMixChanStereoShow_", 49, Direct, Direct}});
    AddRow(h, "MasterLevelMainMix", 56, 0, GainDb, GainDbBelowMinimumOff);
    AddRow(h, "MasterLevelCueMix", 57, 0, GainDb, GainDbBelowMinimumOff);
    AddFamily(h, 0, 3, {{"LinkStereoAux_", 54, Direct, Direct}, {"PrePostChannelAux_", 55, Direct, Direct}});
    for (int n = 1; n <= 4; ++n)
        AddRow(h, Numbered("MasterLevelAux", n), 57 + n, 0, GainDb, GainDbBelowMinimumOff);
    AddFamily(h, 0, 3, {{"AuxBusMute_", 62, Direct, Direct}});
    AddRow(h, "MonoSpeakers", 26, 0, Direct, Direct);
    AddRow(h, "DimSpeakers", 27, 0, Direct, Direct);
    AddRow(h, "DimValSpeakers", 28, 0, Normalized, Normalized);
    AddRow(h, "DimValPhones", 30, 0, Normalized, Normalized);
    AddRow(h, "AltSpkEnable", 31, 0, Normalized, Normalized);
    AddRow(h, "AltSpkFeatureEnable", 76, 0, Normalized, Normalized);
    AddRow(h, "AltSpkTrim", 75, 0, GainDb, GainDbBelowMinimumOff);
    AddRow(h, "AltSpkDest", 77, 0, Normalized, Normalized);
    AddRow(h, "GroundLiftOutputs", 74, 0, Direct, Direct);
    DoAddParameter<MainStateHandler, Normalized, FrontOutputLink>(h, "FrontOutputMode", 73, 0);
    // The front output mode also watches the link of analog outputs 3/4.
    h.records.back().AddAccessor("AnalogOut3_4", parameters.GetParamByName("OutputLink_0"), 32, 0);
    AddFamily(h, 0, 7, {{"OutputGain_", 33, GainDb, GainDbBelowMinimumOff}});
    for (int k = 0; k < 4; ++k)
        for (int sub : {2 * k, 2 * k + 1})
            AddRow(h, Numbered("OutputLink_", k), 32, sub, Direct, Direct);

    // Outputs and the routing matrix: one source selection and two cue selections per destination,
    // each tied to its matrix buttons.
    for (const auto& [destination, code] : destinationCodes)
    {
        const std::string matrix = "Matrix_" + destination + "_";
        AddRow(h, "OutputSourceSelection_" + std::to_string(code), 64, code, OutputSource, OutputSource);
        for (const auto& source : sourceCodes)
            AddRelated(h, source.first.c_str(), matrix + source.first);
        AddRow(h, "CueSelectionL_" + std::to_string(code), 93, code, MatrixButton, MatrixButton);
        AddRelated(h, "MatrixButtonParam", matrix + "CueL");
        AddRow(h, "CueSelectionR_" + std::to_string(code), 94, code, MatrixButton, MatrixButton);
        AddRelated(h, "MatrixButtonParam", matrix + "CueR");
    }

    AddRow(h, "CueModeEnabled", 63, 0, Direct, Direct);
    // The first four MIDI sources are written as bit pairs; the jack fields below report them.
    const std::array<std::array<int, 2>, 4> midiSources{{{13, 5}, {14, 6}, {15, 7}, {12, 4}}};
    for (int n = 0; n < 4; ++n)
        AddRow(h, Numbered("MidiSource_", n), midiSources[n][0], midiSources[n][1], Direct, MidiSourceBits,
               false);
    AddRow(h, "MidiSource_4", 16, 0, MidiSourceVersioned, MidiSourceVersioned);
    AddFamily(h, 0, 15,
              {{"MidiSourceDinJack1_", 13, MidiSourceBits, Direct},
               {"MidiSourceUsbHostJack1_", 12, MidiSourceBits, Direct}});
    AddRow(h, "MidiPreferredMode", 5, 0, Direct, Direct);
    const std::pair<const char*, int> settings[] = {{"MidiUsbHostCableNumberDiscrete", 6},
                                                    {"MidiDinClockMode", 7},
                                                    {"MonitoringButtonMode", 25},
                                                    {"ImpedanceWordClock", 0},
                                                    {"ForceDoubleSmux", 4},
                                                    {"PassThruWordClock", 1},
                                                    {"ClockSrcSelected", 2}};
    for (const auto& [name, index] : settings)
        AddRow(h, name, index, 0, Normalized, Normalized);

    // Changing the immersive mode reconfigures the device's DSP: the loading screen covers it.
    PrePostUpdate<MainStateHandler::PHandler_t> hooks;
    hooks.postSet = [this](MainStateHandler::PHandler_t)
    {
        const std::uint32_t screen = IdOf("BASE_Show_Loading_Screen");
        Post(screen, 1.0f);
        timing.sleep(std::chrono::milliseconds(500));
        Post(screen, 0.0f);
    };
    DoAddParameter<MainStateHandler, Direct, Direct>(h, "ImmersiveControls_0", 78, 0, hooks);
    AddFamily(h, 1, 5, {{"ImmersiveControls_", 78, Direct, Direct}});
    AddFamily(h, 0, 11, {{"ImmersiveGroupsControls_", 79, Direct, Direct}});
    AddRow(h, "BassManagementMixLevel", 80, 0, GainDb, GainDbBelowMinimumOff);
    AddRow(h, "ImmersiveLfeCutoffFrequency", 81, 0, Normalized, Normalized);
    AddRow(h, "ImmersiveAvDelay", 82, 0, GainDb, GainDbBelowMinimumOff);
    for (int i = 0; i < 16; ++i)
    {
        AddRow(h, Numbered("ImmersiveChannelType_", i), 83, i, Normalized, Normalized);
        AddRow(h, Numbered("ImmersiveChannelDestination_", i), 84, i, ImmersiveDestination,
               ImmersiveDestination);
        AddRelated(h, "DiscreteDestParam", Numbered("ImDst", i));
        AddRelated(h, "DiscreteSourceParam", Numbered("ImSrc", i));
        AddRow(h, Numbered("ImmersiveChannelTrim_", i), 85, i, GainDb, GainDbBelowMinimumOff);
        AddRow(h, Numbered("ImmersiveChannelDelay_", i), 86, i, ImmersiveDelay, ImmersiveDelay);
        AddRelated(h, "MetersParam", Numbered("ImmersiveChannelDelayMeters_", i));
        AddRow(h, Numbered("ImmersiveBassManagementMode_", i), 88, i, Normalized, Normalized);
        AddRow(h, Numbered("ImmersiveBassManagementFrequency_", i), 89, i, Ranged, Ranged);
    }
    AddFamily(h, 0, 15, {{"AdatOutputGain_", 90, GainDb, GainDbBelowMinimumOff}});
    AddRow(h, "MonitorLevelLock", 91, 0, Direct, Direct);
    AddRow(h, "MonitorReferenceLevel", 92, 0, GainDb, GainDbMinimumOff);
    AddFamily(h, 0, 59, {{"CueSelectionL_", 93, Direct, Direct}, {"CueSelectionR_", 94, Direct, Direct}});
}

void Controller::RegisterVolatiles()
{
    auto& h = volatiles;
    AddRow(h, "ClockFreqInternal", 10, 0, Normalized, Normalized);
    AddRow(h, "ClockFreqADAT", 11, 0, Normalized, Normalized);
    AddRow(h, "ClockFreqWCLK", 12, 0, Normalized, Normalized);
    AddFamily(h, 0, 3, {{"Act48VFrontMic_", 6, InputLinkFlag, InputLinkFlag}});
    AddRow(h, "MuteSpeakers", 7, 0, Direct, Direct);
    AddRow(h, "DetectsStatus", 1, 0, InputDetections, Direct, true, false);
    AddRow(h, "TrimPhones", 8, 0, GainDb, GainDbBelowMinimumOff);
    AddRow(h, "MidiActivity", 5, 0, MidiActivityBits, Direct, true, false);
    AddFamily(h, 0, 101, {{"ClippingStates_", 13, DirectSync, Direct}});
    AddRow(h, "MidiLearn", 14, 0, MidiLearnState, MidiLearnState);
    AddRow(h, "ImmersiveSpeakersLevelLimit", 33, 0, GainDb, GainDbBelowMinimumOff);
    AddRow(h, "ImmersiveEnableReference", 34, 0, Direct, Direct);
    AddFamily(h, 0, 15,
              {{"ImmersiveClippingStates_", 35, DirectSync, Direct},
               {"ImmersiveChannelTest_", 37, Direct, Direct}});
}

void Controller::RegisterGlobals()
{
    auto& h = globals;
    AddRow(h, "LevelSpeakers", 0, 0, GainDb, GainDbBelowMinimumOff);
    AddRow(h, "DeviceName", 7, 0, DeviceNameText, DeviceNameText);
    AddRow(h, "SerialNumber", 5, 0, Text, Text);
    AddRow(h, "CurrentPreset", 8, 0, CurrentPresetNumber, Direct, true, false);
    AddRow(h, "PresetHasChanged", 9, 0, Direct, Direct);
    // Every preset slot name has a field of its own.
    for (int n = 1; n <= 8; ++n)
        AddRow(h, Numbered("PresetName", n), 9 + n, 0, PresetSlotName, PresetSlotName);
    AddRow(h, "ClippingReset", 35, 0, Normalized, Normalized);
    AddRelated(h, "SpecificMappingInMixer", "Clipping Reset");
    AddRow(h, "PeakmeterOrangeThreshold", 36, 0, Normalized, Normalized);
    AddFamily(h, 0, 7,
              {{"MIDIMIXCTLSTRIPFADER_", 20, MidiMixControlWord, Direct},
               {"MIDIMIXCTLSTRIPPAN_", 21, MidiMixControlWord, Direct},
               {"MIDIMIXCTLSTRIPMUTE_", 22, MidiMixControlWord, Direct},
               {"MIDIMIXCTLSTRIPSOLO_", 23, MidiMixControlWord, Direct},
               {"MIDIMIXCTLSTRIPAUX1_", 24, MidiMixControlWord, Direct},
               {"MIDIMIXCTLSTRIPAUX2_", 25, MidiMixControlWord, Direct},
               {"MIDIMIXCTLSTRIPAUX3_", 26, MidiMixControlWord, Direct},
               {"MIDIMIXCTLSTRIPAUX4_", 27, MidiMixControlWord, Direct}});
    const std::pair<const char*, int> master[] = {
        {"MIDIMIXCTLMASTERFADER", 28},   {"MIDIMIXCTLMASTERAUX1", 29}, {"MIDIMIXCTLMASTERAUX2", 30},
        {"MIDIMIXCTLMASTERAUX3", 31},    {"MIDIMIXCTLMASTERAUX4", 32}, {"MIDIMIXCTLCONFIGINCRBANK", 33},
        {"MIDIMIXCTLCONFIGDECRBANK", 34}};
    for (const auto& [name, index] : master)
        AddRow(h, name, index, 0, MidiMixControlWord, Direct);
    AddRow(h, "MidiMixCtlBankIndex", 19, 0, Direct, Direct);
    AddRow(h, "MidiMixCtlChannelsPerBank", 18, 0, ChannelsPerBank, ChannelsPerBank);
    AddRelated(h, "DiscreteParam", "MidiMixCtlChannelsPerBankDiscrete");
    AddRow(h, "MuteButtonMode", 41, 0, Direct, Direct);
    AddRow(h, "AfterPowerCut", 38, 0, Direct, Direct);
    AddRow(h, "ImmersiveSpeakersLevel", 39, 0, GainDb, GainDbMinimumOff);
    AddRow(h, "ImmersiveMuteSpeakers", 40, 0, Direct, Direct);
    AddFamily(h, 0, 15, {{"DeviceOptions_", 42, Direct, Direct}});
}

void Controller::RegisterNames()
{
    const auto add = [this](const char* stem, const char* key, int n)
    {
        const std::string wanted = Numbered(key, n);
        const auto& keys = NameIndexKeys();
        for (std::size_t index = 0; index < keys.size(); ++index)
            if (keys[index] == wanted)
            {
                AddRow(names, Numbered(stem, n), static_cast<int>(index), 0, Text, Text);
                return;
            }
    };
    for (int n = 1; n <= 16; ++n)
    {
        add("AnalogInName", "iANALOGINNAME", n);
        add("ADATInName", "iADATINNAME", n);
        add("ADATOutName", "iADATOUTNAME", n);
        add("ImmersiveChannelName", "iIMMERSIVECHANNELNAME", n);
    }
    for (int n = 1; n <= 12; ++n)
        add("AnalogOutName", "iANALOGOUTNAME", n);
}

} // namespace Corvane::SonicLoom::SlZentor
