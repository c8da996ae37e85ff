#pragma once

#include "tools/devsim/ControlSetup.h"
#include "tools/devsim/DeviceProfile.h"

#include <array>
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace Corvane::DevSim
{

// The control processor of the multistate models: state blocks of 16-bit words read whole
// (GET_STATE) or as queues of changes (GET_UPDATE), single words and texts, level meters,
// screenshots and preset slots, all through vendor requests to the device.
//
// GET_UPDATE reply: one header word, then up to 32 entries of three words (index,
// sub-index, value). The header's low byte carries a status in bits 3-7 and a block id in
// bits 0-2; the high byte is 0. Status 0: nothing further is pending. Status 1: more is
// pending, read block (bits 0-2) next. Status 16: the block does not exist. Status 17: the
// block changed as a whole (preset load, text write), read it again with GET_STATE.
// Status 18: more changes piled up than the queue holds, read the block again.
class StateFirmware
{
public:
    struct Entry
    {
        uint16_t index;
        uint16_t subIndex;
        uint16_t value;
    };

    static StateFirmware Rack(const DeviceProfile& profile);
    static StateFirmware SingleBlock(const DeviceProfile& profile, uint16_t words);

    int Handle(const ControlSetup& setup, uint8_t* data);

    // Front-panel side; a change is queued for the host like one the host made.
    bool SetWord(uint8_t block, uint16_t index, uint16_t subIndex, uint16_t value);
    bool GetWord(uint8_t block, uint16_t index, uint16_t subIndex, uint16_t& value) const;
    bool SetText(uint8_t block, uint16_t index, const std::string& text);
    bool SetLevel(uint16_t meter, uint16_t value);

    static constexpr size_t kMaxQueued = 4096;
    static constexpr uint16_t kMeterCount = 118;

private:
    struct Block
    {
        std::vector<uint16_t> shift;
        std::set<uint16_t> bitFields; // fields holding bit arrays: the sub-index is a bit number
        std::vector<uint16_t> words;
        std::deque<Entry> queue;
        uint8_t reread = 0; // 0, or the status asking for a full read (17, 18)
    };

    bool Locate(uint8_t block, uint16_t index, uint16_t subIndex, size_t& word, int& bit) const;
    bool Write(uint8_t block, uint16_t index, uint16_t subIndex, uint16_t value);
    void Queue(uint8_t block, const Entry& e);
    size_t FieldWords(uint8_t block, uint16_t index) const;
    uint16_t* Field(uint8_t block, uint16_t index); // first word of a field
    int GetUpdate(uint8_t block, const ControlSetup& setup, uint8_t* data);
    int Presets(const ControlSetup& setup);

    std::vector<Block> blocks;
    bool rack = false;
    uint16_t screenWidth = 128;
    uint16_t screenHeight = 64;
    std::array<uint16_t, kMeterCount> meters{};
    std::vector<std::vector<uint16_t>> presets; // slot 0 is the factory state of block 1
};

} // namespace Corvane::DevSim
