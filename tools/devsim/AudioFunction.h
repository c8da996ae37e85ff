#pragma once

#include "tools/devsim/ControlSetup.h"
#include "tools/devsim/DeviceProfile.h"
#include "tools/devsim/ParameterImage.h"
#include "tools/devsim/StringTable.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Corvane::DevSim
{

// The audio-control side of a simulated interface: the UAC2 clock entities (a selector over
// three sources, a multiplier, and the model's own rate entity) with their CUR and RANGE
// requests, and the entity memory that the models' MEM and vendor memory requests address.
class AudioFunction
{
public:
    static constexpr uint8_t kSelector = 40;
    static constexpr uint8_t kFirstSource = 41;
    static constexpr uint8_t kSourceCount = 3;
    static constexpr uint8_t kMultiplier = 44;

    // rateEntity: a further clock source the model reads its rate from (0: none).
    // clocks false gives a bare audio-control interface without entities.
    AudioFunction(const DeviceProfile& profile, uint8_t rateEntity, bool clocks);

    std::vector<uint8_t> ControlDescriptors(StringTable& strings) const;
    int Handle(const ControlSetup& setup, uint8_t* data);

    // Front-panel side.
    bool SetSampleRate(uint32_t rate);
    uint32_t SampleRate() const { return rate; }
    bool SelectClock(int index); // 0-based input of the selector
    int SelectedClock() const { return selected - 1; }
    bool SetClockValid(int index, bool valid);
    void WriteMemory(uint8_t request, uint8_t entity, uint16_t address, const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> ReadMemory(uint8_t request, uint8_t entity, uint16_t address, size_t length) const;
    // The model's state image behind MEM requests to its command entity.
    void AttachImage(uint8_t entity, ParameterImage image);
    ParameterImage* Image() { return image ? &*image : nullptr; }

private:
    bool IsSource(uint8_t entity) const;
    bool RateSupported(uint32_t r) const;
    int HandleCur(const ControlSetup& setup, uint8_t entity, uint8_t control, uint8_t* data);
    int HandleRange(const ControlSetup& setup, uint8_t entity, uint8_t control, uint8_t* data);

    uint8_t rateEntity;
    bool clocks;
    uint32_t rate;
    std::vector<RateRange> rates;
    uint8_t selected = 1;
    bool valid[kSourceCount] = {true, false, false};
    // Entity memory by (memory request, entity, address): the bytes last written there.
    std::map<uint32_t, std::vector<uint8_t>> memory;
    uint8_t imageEntity = 0;
    std::optional<ParameterImage> image;
};

} // namespace Corvane::DevSim
