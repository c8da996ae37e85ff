#include "devicelib/SLDevice.h"
#include "slcc/src/Controller/IStateControllerOwner.h"
#include "slcc/src/devices/SonicloomZentorStateController.h"

#include <thread>

namespace Corvane::SonicLoom::SlZentor
{

void SonicloomZentorStateController::RunGetBehaviour(eSpecialUpdateBehavior behaviour,
                                                     const BehaviourRecord& record)
{
    behaviours.RunGet(static_cast<int>(behaviour),
                      ZentorBehaviourRecord{record.params, record.accessors, record.stateId, record.shift,
                                            record.indexCount});
}

void SonicloomZentorStateController::RunSetBehaviour(eSpecialUpdateBehavior behaviour,
                                                     const BehaviourRecord& record)
{
    behaviours.RunSet(static_cast<int>(behaviour),
                      ZentorBehaviourRecord{record.params, record.accessors, record.stateId, record.shift,
                                            record.indexCount});
}

void SonicloomZentorStateController::InitBehaviourTables()
{
    behaviourTables.Fill();
}

USBParameterDescriptors& SonicloomZentorStateController::BehaviourHost::Parameters()
{
    return owner.parameters;
}

IStateHandler* SonicloomZentorStateController::BehaviourHost::FindHandler(std::uint8_t stateId)
{
    for (IStateHandler* handler : owner.stateHandlers)
        if (handler->GetStateId() == stateId)
            return handler;
    return nullptr;
}

bool SonicloomZentorStateController::BehaviourHost::IsRecentlySet(std::uint32_t paramId)
{
    return owner.IsRecentlySet(static_cast<int>(paramId));
}

void SonicloomZentorStateController::BehaviourHost::MarkRecentlySet(std::uint32_t paramId)
{
    owner.MarkRecentlySet(static_cast<int>(paramId));
}

void SonicloomZentorStateController::BehaviourHost::Post(std::uint32_t paramId, float value)
{
    owner.Post(paramId, value);
}

void SonicloomZentorStateController::BehaviourHost::PostAndForward(std::uint32_t paramId, float value)
{
    owner.PostAndForward(paramId, value);
}

void SonicloomZentorStateController::BehaviourHost::PostSync(std::uint32_t paramId, float value)
{
    owner.PostSync(paramId, value);
}

void SonicloomZentorStateController::BehaviourHost::PostText(std::uint32_t paramId, const std::string& bytes)
{
    owner.PostText(paramId, bytes);
}

void SonicloomZentorStateController::BehaviourHost::PostTextSync(std::uint32_t paramId,
                                                                 const std::string& bytes)
{
    owner.PostTextSync(paramId, bytes);
}

void SonicloomZentorStateController::BehaviourHost::WriteWord(std::uint16_t index, std::uint16_t subIndex,
                                                              std::uint16_t word, std::uint8_t stateId)
{
    const auto device = owner.device.lock();
    if (!device)
        return;
    // Little-endian on the wire; the device's answer is not looked at.
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(word & 0xFF),
                                   static_cast<std::uint8_t>(word >> 8)};
    device->SetParamByIndex(index, subIndex, bytes, stateId);
}

void SonicloomZentorStateController::BehaviourHost::WriteText(std::uint16_t index, const std::string& text,
                                                              std::uint8_t stateId)
{
    owner.SetDeviceString(index, text, stateId);
}

void SonicloomZentorStateController::BehaviourHost::UpdateCurrentInputTypes()
{
    owner.UpdateCurrentInputTypes();
}

void SonicloomZentorStateController::BehaviourHost::UpdateMidiLearnState(float word)
{
    owner.UpdateMidiLearnState(word);
}

void SonicloomZentorStateController::BehaviourHost::CheckMidiMixControl(std::uint32_t controlId, int code,
                                                                        int channelsPerBank, bool force)
{
    owner.CheckMidiMixControl(controlId, code, channelsPerBank, force);
}

void SonicloomZentorStateController::BehaviourHost::UpdateDeviceCombo()
{
    owner.controller.UpdateDeviceCombo(owner.controller.GetCurrentDevice());
}

void SonicloomZentorStateController::BehaviourHost::Pause(std::chrono::milliseconds period)
{
    if (owner.timing.sleep)
        owner.timing.sleep(period);
    else
        std::this_thread::sleep_for(period);
}

std::vector<std::string> SonicloomZentorStateController::BehaviourHost::MidiLearnStripKinds()
{
    std::vector<std::string> kinds;
    for (const auto& [kind, number] : owner.midiLearnStripTargets)
        kinds.push_back(kind);
    return kinds;
}

} // namespace Corvane::SonicLoom::SlZentor
