#include "slcc/src/devices/FieldStateController.h"

#include "devicelib/SLDevice.h"
#include "logging/Log.h"
#include "slcc/src/Controller/IStateControllerOwner.h"
#include "slcc/src/Controller/ParamValueConversions.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"

#include <cmath>
#include <utility>

namespace Corvane::SonicLoom
{

FieldStateController::FieldStateController(IStateControllerOwner& controller_,
                                           const std::shared_ptr<SonicLoomLib::SLDevice>& device_,
                                           USBParameterDescriptors& parameters_,
                                           const std::vector<FieldBinding>& bindings,
                                           std::chrono::milliseconds pollPeriod_)
    : IDeviceStateController(controller_, device_, parameters_), pollPeriod(pollPeriod_)
{
    bound.reserve(bindings.size());
    for (const FieldBinding& binding : bindings)
        bound.push_back(Bound{binding, parameters.GetParamByName(binding.name), std::nullopt});
}

FieldStateController::~FieldStateController()
{
    StopTasks();
}

bool FieldStateController::ReadState(SonicLoomLib::SLDevice& device, std::uint8_t* data, std::uint16_t length)
{
    unsigned transferred = 0;
    return device.GetCommandSend(device.GetEntityId(), device.MakeCommandAddress(0, 0), length, data,
                                 transferred, 1000) &&
           transferred == length;
}

void FieldStateController::Refresh(bool all)
{
    const auto dev = device.lock();
    if (!dev)
        return;
    std::vector<std::pair<std::uint32_t, float>> posts;
    {
        std::lock_guard<std::mutex> lock(ImageMutex());
        if (!ReadImage(*dev))
        {
            WriteLog("state", ELogLevel::Warning, "Cannot read the device state");
            return;
        }
        for (Bound& b : bound)
        {
            std::int32_t value = 0;
            if (!ReadField(b.binding.field, b.binding.channel, value))
                continue;
            if (!all && b.posted == value)
                continue;
            b.posted = value;
            posts.emplace_back(b.info.id, GetNormalizedParamValue(b.info, static_cast<float>(value)));
        }
    }
    for (const auto& [id, normalized] : posts)
        controller.UpdateParamInGuiThread(id, normalized, {}, true);
}

void FieldStateController::ReadFullDeviceState()
{
    Refresh(true);
}

void FieldStateController::InitDeviceCustomPolling(const std::shared_ptr<SonicLoomLib::SLDevice>&)
{
    taskWorker.Post({[this] { Refresh(false); }, pollPeriod.count(), 0});
}

bool FieldStateController::WriteField(SonicLoomLib::SLDevice& dev, std::uint16_t field, std::uint16_t channel,
                                      std::uint16_t value)
{
    return dev.SetParamByIndex(field, channel, &value, 0);
}

bool FieldStateController::SpecificInternalParamChanged(int id, float value, const Bytes&)
{
    for (const Bound& b : bound)
    {
        if (static_cast<int>(b.info.id) != id)
            continue;
        const auto dev = device.lock();
        if (!dev)
            return false;
        const auto word = static_cast<std::uint16_t>(std::lround(GetScaledParamValue(b.info, value)));
        return WriteField(*dev, b.binding.field, b.binding.channel, word);
    }
    return false;
}

} // namespace Corvane::SonicLoom
