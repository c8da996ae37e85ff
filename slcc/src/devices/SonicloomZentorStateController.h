#pragma once

#include "slcc/src/devices/GenericMultistateController.h"
#include "slcc/src/devices/IZentorBehaviourHost.h"
#include "slcc/src/devices/StateRegistration.h"
#include "slcc/src/devices/ZentorBehaviourTables.h"
#include "slcc/src/devices/ZentorSpecialUpdates.h"
#include "slcc/src/devices/ZentorStateHandlers.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvane
{
class USBParameterDescriptors;
struct SUSBParameterInfo;
namespace SonicLoomLib
{
class SLDevice;
} // namespace SonicLoomLib
namespace SonicLoom
{
class IStateControllerOwner;
}
} // namespace Corvane

namespace Corvane::SonicLoom::SlZentor
{

// The rack controller's periods and waits; the defaults are the device's, tests shorten them.
struct ZentorTiming
{
    std::chrono::milliseconds updates{25};
    std::chrono::milliseconds sampleRate{1000};
    std::chrono::milliseconds clockSource{1000};
    std::chrono::milliseconds clockNames{1000};
    std::chrono::milliseconds levelMeters{50};
    // How long a device value of a parameter the application just set is held back.
    std::chrono::milliseconds holdOff{50};
    std::function<std::chrono::steady_clock::time_point()> now = &std::chrono::steady_clock::now;
    // The waits of the loading screen pulses (preset operations, immersive controls).
    std::function<void(std::chrono::milliseconds)> sleep;
};

// The state controller of the 16-channel rack model (product 44832): binds every named parameter
// of the model to a field of one of its four firmware state blocks, keeps them in step with the
// device by polling, and carries the application's changes (presets, screenshots, MIDI) to it.
// Its polls, screenshots and MIDI control live in SonicloomZentorClockPolls.cpp,
// SonicloomZentorScreenshots.cpp and SonicloomZentorMidiControl.cpp.
class SonicloomZentorStateController : public GenericMultistateController
{
public:
    // The conversion a registration runs in each direction; the numbers are stored in tables and
    // must not change (17 and 23 are unused).
    enum eSpecialUpdateBehavior
    {
        Direct = 0,
        InputFlag = 1,
        InvertedFlag = 2,
        Ranged = 3,
        GainDb = 4,
        GainDbMinimumOff = 5,
        GainDbBelowMinimumOff = 6,
        Normalized = 7,
        OutputSource = 8,
        MatrixButton = 9,
        MidiActivityBits = 10,
        MidiSourceBits = 11,
        InputDetections = 12,
        InputLinkFlag = 13,
        Text = 14,
        PresetSlotName = 15,
        CurrentPresetNumber = 16,
        MidiMixControlWord = 18,
        DeviceNameText = 19,
        MidiLearnState = 20,
        ChannelsPerBank = 21,
        ImmersiveDestination = 22,
        ImmersiveDelay = 24,
        MidiSourceVersioned = 25,
        DirectSync = 26,
        FrontOutputLink = 27
    };

    // A registration of any block, seen without its block type.
    struct BehaviourRecord
    {
        std::map<std::string, const SUSBParameterInfo*>* params;
        std::map<std::string, StateAccessor>* accessors;
        std::uint8_t stateId;
        const std::uint16_t* shift;
        std::size_t indexCount;
    };

    using Timing = ZentorTiming;

    // Throws std::out_of_range "no parameter with name <name>" when the model's description
    // lacks a parameter the rack needs.
    SonicloomZentorStateController(IStateControllerOwner& controller,
                                   std::shared_ptr<SonicLoomLib::SLDevice> device,
                                   USBParameterDescriptors& parameters, Timing timing = Timing());
    ~SonicloomZentorStateController() override;

    void ReadFullDeviceState() override;
    void InitDeviceCustomPolling(const std::shared_ptr<SonicLoomLib::SLDevice>& device) override;
    bool SpecificInternalParamChanged(int paramId, float value, const Bytes& raw) override;

    // ---- operations the special update behaviours call ----
    // Starts (or restarts) the hold-off of a parameter the application has just set.
    void MarkRecentlySet(int paramId);
    bool IsRecentlySet(int paramId) const;
    void UpdateCurrentInputTypes();
    int GetFrontInputState(const std::string& forceName, const std::string& detectName);
    void ShowLoadingScreenFor(double seconds);
    // Replaces a "(...)" tail of text by the current option text of the frequency parameter.
    void AppendClockFrequency(const std::string& frequencyName, std::string& text);
    void UpdateMidiLearnState(float word);
    void CheckMidiMixControl(std::uint32_t controlId, int code, int channelsPerBank, bool force);

    // The periodic tasks besides the update cycle, as InitDeviceCustomPolling registers them.
    void PollSampleRate();
    void PollClockSource();
    void PollClockSourceNames();
    void PollLevelMeters();

    // The registrations of a block (read-only use: counts, lookups).
    const VolatilesStateHandler& Volatiles() const { return volatiles; }
    const MainStateHandler& MainState() const { return mainState; }
    const NamesStateHandler& Names() const { return names; }
    const GlobalsStateHandler& Globals() const { return globals; }

protected:
    // Registers a named parameter on a field of the handler's block with a behaviour for each
    // direction; an unknown name throws and registers nothing.
    template <class Handler, eSpecialUpdateBehavior Get, eSpecialUpdateBehavior Set, bool getEnabled = true,
              bool setEnabled = true>
    void DoAddParameter(Handler& handler, std::string name, int index, int subIndex,
                        PrePostUpdate<typename Handler::PHandler_t> hooks = {})
    {
        using PHandler = typename Handler::PHandler_t;
        ::Corvane::SonicLoom::DoAddParameter<Handler, getEnabled, setEnabled>(
            handler, parameters, std::move(name), index, subIndex,
            [this](PHandler record) { RunGetBehaviour(Get, MakeBehaviourRecord(*record)); },
            [this](PHandler record) { RunSetBehaviour(Set, MakeBehaviourRecord(*record)); },
            std::move(hooks));
    }

    template <class Record> static BehaviourRecord MakeBehaviourRecord(Record& record)
    {
        return BehaviourRecord{&record.params, &record.accessors, Record::kStateId, Record::kShift,
                               Record::kIndexCount};
    }

    void RunGetBehaviour(eSpecialUpdateBehavior behaviour, const BehaviourRecord& record);
    void RunSetBehaviour(eSpecialUpdateBehavior behaviour, const BehaviourRecord& record);
    void InitBehaviourTables();

    // Hand-offs to the GUI thread. Post: stored and shown, not sent back. PostAndForward: also
    // handed to the application's change handling (reaches the device). The Sync forms return
    // once the GUI thread has stored the value; they never run the change handling.
    void Post(std::uint32_t paramId, float value);
    void PostAndForward(std::uint32_t paramId, float value);
    void PostSync(std::uint32_t paramId, float value);
    void PostText(std::uint32_t paramId, const std::string& text);
    void PostTextSync(std::uint32_t paramId, const std::string& text);
    // The stored value of a parameter as a float (0 for a parameter holding bytes).
    float StoredValue(std::uint32_t paramId) const;
    float StoredValue(const std::string& name) const;
    // The parameter's text: its bytes up to the first zero byte.
    std::string StoredText(std::uint32_t paramId) const;

private:
    // The device's audio-control interface and its clock selector.
    static constexpr std::uint8_t kAudioInterface = 0;
    static constexpr std::uint8_t kClockEntity = 40;

    // The clock-source parameter as the polls use it; logs when the model has none.
    const SUSBParameterInfo& ClockParameter() const;

    void TakeScreenshot();
    void CopyCurrentPresetName(int changedId);
    void ChangeMidiMixControl(const std::string& name);
    void SelectMidiLearn(int paramId, const std::string& name, float value, const Bytes& raw);
    const std::unordered_map<std::string, int>& MidiLearnTargets(int kind) const;
    void WriteSerialNumber(const Bytes& raw);

    std::uint32_t IdOf(const std::string& name) const;
    float ScaledStoredValue(const std::string& name) const;

    // One member of a parameter family per pass: stem + number on a field, sub-index = number.
    struct Row
    {
        const char* stem;
        int index;
        eSpecialUpdateBehavior get;
        eSpecialUpdateBehavior set;
    };
    // The registration forms of the tables: behaviours chosen at run time.
    template <class Handler>
    void AddRow(Handler& handler, std::string name, int index, int subIndex, eSpecialUpdateBehavior get,
                eSpecialUpdateBehavior set, bool getEnabled = true, bool setEnabled = true);
    template <class Handler>
    void AddFamily(Handler& handler, int first, int last, std::initializer_list<Row> rows);
    // Adds a related parameter to the record just registered.
    template <class Handler> void AddRelated(Handler& handler, const char* role, const std::string& name);

    void RegisterMainState();
    void RegisterVolatiles();
    void RegisterGlobals();
    void RegisterNames();

    MainStateHandler mainState;
    VolatilesStateHandler volatiles;
    GlobalsStateHandler globals;
    NamesStateHandler names;

    Timing timing;
    // Parameter id -> end of its hold-off. Written by the sender thread, read by the poll thread.
    mutable std::mutex recentlySetMutex;
    std::unordered_map<int, std::chrono::steady_clock::time_point> recentlySet;

    float lastSampleRate = 0.0f;
    float lastClockSource = -1.0f;

    std::unordered_map<std::string, int> midiLearnKinds;
    std::unordered_map<std::string, int> midiLearnStripTargets;
    std::unordered_map<std::string, int> midiLearnMasterTargets;
    std::unordered_map<std::string, int> midiLearnConfigTargets;

    // Last MIDI code seen per MIDI mix control; the sender and the poll thread both check them.
    std::mutex midiMixMutex;
    std::unordered_map<std::uint32_t, int> midiMixCodes;
    int midiMixConflicts = 0;

    const std::vector<std::string> levelMeterNames;
    // Copy of the first clock-source parameter, taken at construction (empty when there is none).
    SUSBParameterInfo clockParameter;
    // Copy of the sample-rate parameter, taken at construction: the GUI thread writes the shared
    // one's value while the polls run.
    SUSBParameterInfo sampleRateParameter;

    // ---- special update behaviours (tables, helpers) ----
    // Answers the behaviours through this controller: its parameter set, block mirrors, hold-off,
    // posts, device writes and follow-up operations.
    class BehaviourHost final : public IZentorBehaviourHost
    {
    public:
        explicit BehaviourHost(SonicloomZentorStateController& owner_) : owner(owner_) {}
        USBParameterDescriptors& Parameters() override;
        IStateHandler* FindHandler(std::uint8_t stateId) override;
        bool IsRecentlySet(std::uint32_t paramId) override;
        void MarkRecentlySet(std::uint32_t paramId) override;
        void Post(std::uint32_t paramId, float value) override;
        void PostAndForward(std::uint32_t paramId, float value) override;
        void PostSync(std::uint32_t paramId, float value) override;
        void PostText(std::uint32_t paramId, const std::string& bytes) override;
        void PostTextSync(std::uint32_t paramId, const std::string& bytes) override;
        void WriteWord(std::uint16_t index, std::uint16_t subIndex, std::uint16_t word,
                       std::uint8_t stateId) override;
        void WriteText(std::uint16_t index, const std::string& text, std::uint8_t stateId) override;
        void UpdateCurrentInputTypes() override;
        void UpdateMidiLearnState(float word) override;
        void CheckMidiMixControl(std::uint32_t controlId, int code, int channelsPerBank, bool force) override;
        void UpdateDeviceCombo() override;
        void Pause(std::chrono::milliseconds period) override;
        std::vector<std::string> MidiLearnStripKinds() override;

    private:
        SonicloomZentorStateController& owner;
    };

    ZentorBehaviourTables behaviourTables;
    // Source name -> firmware source code ("Analog1" -> 64); walked by the routing registrations.
    const std::unordered_map<std::string, std::uint16_t>& sourceCodes = behaviourTables.sourceCodes;
    // Destination name -> firmware destination code ("SpeakersL" -> 0); walked the same way.
    const std::unordered_map<std::string, std::uint16_t>& destinationCodes = behaviourTables.destinationCodes;
    BehaviourHost behaviourHost{*this};
    ZentorSpecialUpdates behaviours{behaviourHost, behaviourTables};
    // ---- end of special update behaviours ----
};

} // namespace Corvane::SonicLoom::SlZentor
