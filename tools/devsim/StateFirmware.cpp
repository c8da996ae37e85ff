#include "tools/devsim/StateFirmware.h"

#include <libusb-1.0/libusb.h>

#include <algorithm>
#include <cstring>

namespace Corvane::DevSim
{
namespace
{
// Word offsets of the fields of the rack's four blocks (the last field runs to the block's end).
const uint16_t kShift0[] = {0,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 22, 23, 24, 35, 46,
                            47, 48, 49, 50, 51, 52, 53, 54, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66};
const uint16_t kShift1[] = {
    0,   1,   2,   3,   4,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,
    21,  37,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  58,  62,  64,  128, 192, 196,
    200, 264, 328, 392, 456, 460, 464, 468, 472, 476, 478, 542, 606, 610, 614, 615, 616, 617, 618, 619,
    620, 621, 622, 623, 624, 686, 688, 689, 690, 691, 692, 694, 696, 698, 699, 700, 701, 702, 704, 705,
    706, 707, 708, 709, 725, 741, 757, 773, 774, 790, 806, 822, 823, 824, 828, 832, 833, 834};
const uint16_t kShift3[] = {0,   1,   2,   3,   4,   5,   13,  17,  24,  25,  26,  32,  38,  44,  50,
                            56,  62,  68,  74,  75,  76,  84,  92,  100, 108, 116, 124, 132, 140, 141,
                            142, 143, 144, 145, 146, 148, 149, 150, 151, 152, 153, 154, 155};
const uint16_t kWords[] = {68, 836, 456, 156};
const std::set<uint16_t> kBits0 = {6, 13, 35, 37};
const std::set<uint16_t> kBits1 = {12, 13, 14, 15, 17, 18, 19, 24, 32, 34, 35, 38, 39, 44, 45, 46, 47, 48,
                                   49, 52, 53, 54, 55, 62, 66, 67, 68, 69, 72, 78, 79, 93, 94, 95, 96, 97};
const std::set<uint16_t> kBits3 = {42};

// Fields the rack's firmware fills in itself.
constexpr uint16_t kFwVersion = 0;      // block 0, three words
constexpr uint16_t kUsbConnected = 2;   // block 0
constexpr uint16_t kGlobalVersion = 1;  // block 3
constexpr uint16_t kStateVersion = 2;   // block 3
constexpr uint16_t kHwVersion = 3;      // block 3
constexpr uint16_t kAudioFwVersion = 4; // block 3
constexpr uint16_t kSerialNumber = 5;   // block 3, text
constexpr uint16_t kDeviceName = 7;     // block 3, text
constexpr uint16_t kCurrentPreset = 8;  // block 3
constexpr uint16_t kPresetChanged = 9;  // block 3
constexpr uint16_t kPresetName1 = 10;   // block 3, texts of slots 1 to 8

constexpr uint8_t kGetState = 0x80;
constexpr uint8_t kGetUpdate = 0x88;
constexpr uint8_t kGetWord = 0x90;
constexpr uint8_t kGetText = 0x98;
constexpr uint8_t kSetWord = 0x10;
constexpr uint8_t kSetText = 0x18;
constexpr uint8_t kPresets = 72;
constexpr uint8_t kMeters = 192;
constexpr uint8_t kScreenshot = 200;

constexpr uint8_t kStatusMore = 1;
constexpr uint8_t kStatusUnknownBlock = 16;
constexpr uint8_t kStatusReread = 17;
constexpr uint8_t kStatusOverflow = 18;
constexpr size_t kMaxEntries = 32;

int Reply(uint8_t* data, uint16_t length, const uint8_t* bytes, size_t size)
{
    const size_t n = std::min<size_t>(length, size);
    if (n > 0)
        std::memcpy(data, bytes, n);
    return static_cast<int>(n);
}

void PutWord(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}

uint16_t Rgb565(unsigned x, unsigned y, unsigned width, unsigned height)
{
    const unsigned r = x * 31 / (width - 1);
    const unsigned g = y * 63 / (height - 1);
    const unsigned b = (x + y) & 0x1F;
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}
} // namespace

StateFirmware StateFirmware::Rack(const DeviceProfile& profile)
{
    StateFirmware fw;
    fw.rack = true;
    fw.screenWidth = profile.screenWidth;
    fw.screenHeight = profile.screenHeight;
    fw.blocks.resize(4);
    fw.blocks[0].shift.assign(std::begin(kShift0), std::end(kShift0));
    fw.blocks[1].shift.assign(std::begin(kShift1), std::end(kShift1));
    for (uint16_t i = 0; i < 76; ++i)
        fw.blocks[2].shift.push_back(static_cast<uint16_t>(6 * i));
    fw.blocks[3].shift.assign(std::begin(kShift3), std::end(kShift3));
    fw.blocks[0].bitFields = kBits0;
    fw.blocks[1].bitFields = kBits1;
    fw.blocks[3].bitFields = kBits3;
    for (size_t b = 0; b < 4; ++b)
        fw.blocks[b].words.assign(kWords[b], 0);

    for (uint16_t i = 0; i < 3; ++i)
        fw.Field(0, kFwVersion)[i] = profile.version[i];
    fw.Field(0, kUsbConnected)[0] = 1;
    fw.Field(3, kGlobalVersion)[0] = 1;
    fw.Field(3, kStateVersion)[0] = 1;
    fw.Field(3, kHwVersion)[0] = 1;
    fw.Field(3, kAudioFwVersion)[0] = profile.version[0];
    auto text = [&fw](uint8_t block, uint16_t index, const std::string& t) { fw.SetText(block, index, t); };
    text(3, kSerialNumber, profile.serial);
    text(3, kDeviceName, profile.productName);
    for (uint16_t n = 1; n <= 8; ++n)
        text(3, static_cast<uint16_t>(kPresetName1 + n - 1), "Preset " + std::to_string(n));
    const std::pair<const char*, int> names[] = {
        {"Analog In ", 16}, {"Analog Out ", 12}, {"ADAT In ", 16}, {"ADAT Out ", 16}, {"Immersive ", 16}};
    uint16_t index = 0;
    for (const auto& [stem, count] : names)
        for (int n = 1; n <= count; ++n)
            text(2, index++, stem + std::to_string(n));
    for (auto& b : fw.blocks)
    {
        b.queue.clear();
        b.reread = 0;
    }
    fw.presets.assign(9, fw.blocks[1].words);
    return fw;
}

StateFirmware StateFirmware::SingleBlock(const DeviceProfile& profile, uint16_t words)
{
    StateFirmware fw;
    fw.blocks.resize(1);
    for (uint16_t i = 0; i < words; ++i)
        fw.blocks[0].shift.push_back(i);
    fw.blocks[0].words.assign(words, 0);
    // State version, application status, firmware and hardware version lead the block.
    if (words >= 4)
    {
        fw.blocks[0].words[0] = 1;
        fw.blocks[0].words[2] =
            static_cast<uint16_t>((profile.version[0] << 8) | (profile.version[1] & 0xFF));
        fw.blocks[0].words[3] = 1;
    }
    return fw;
}

uint16_t* StateFirmware::Field(uint8_t block, uint16_t index)
{
    return blocks[block].words.data() + blocks[block].shift[index];
}

size_t StateFirmware::FieldWords(uint8_t block, uint16_t index) const
{
    const auto& b = blocks[block];
    const size_t end = index + 1u < b.shift.size() ? b.shift[index + 1] : b.words.size();
    return end - b.shift[index];
}

bool StateFirmware::Locate(uint8_t block, uint16_t index, uint16_t subIndex, size_t& word, int& bit) const
{
    if (block >= blocks.size() || index >= blocks[block].shift.size())
        return false;
    const size_t width = FieldWords(block, index);
    const size_t first = blocks[block].shift[index];
    if (blocks[block].bitFields.count(index) != 0)
    {
        if (subIndex >= width * 16)
            return false;
        word = first + subIndex / 16;
        bit = subIndex % 16;
        return true;
    }
    if (subIndex >= width)
        return false;
    word = first + subIndex;
    bit = -1;
    return true;
}

bool StateFirmware::GetWord(uint8_t block, uint16_t index, uint16_t subIndex, uint16_t& value) const
{
    size_t word = 0;
    int bit = -1;
    if (!Locate(block, index, subIndex, word, bit))
        return false;
    const uint16_t w = blocks[block].words[word];
    value = bit < 0 ? w : static_cast<uint16_t>((w >> bit) & 1);
    return true;
}

bool StateFirmware::Write(uint8_t block, uint16_t index, uint16_t subIndex, uint16_t value)
{
    size_t word = 0;
    int bit = -1;
    if (!Locate(block, index, subIndex, word, bit))
        return false;
    uint16_t& w = blocks[block].words[word];
    if (bit < 0)
        w = value;
    else if (value != 0)
        w = static_cast<uint16_t>(w | (1u << bit));
    else
        w = static_cast<uint16_t>(w & ~(1u << bit));
    uint16_t stored = 0;
    GetWord(block, index, subIndex, stored);
    Queue(block, {index, subIndex, stored});
    // Any change to the main state departs from the loaded preset.
    if (rack && block == 1 && Field(3, kPresetChanged)[0] == 0)
    {
        Field(3, kPresetChanged)[0] = 1;
        Queue(3, {kPresetChanged, 0, 1});
    }
    return true;
}

bool StateFirmware::SetWord(uint8_t block, uint16_t index, uint16_t subIndex, uint16_t value)
{
    return Write(block, index, subIndex, value);
}

void StateFirmware::Queue(uint8_t block, const Entry& e)
{
    auto& b = blocks[block];
    if (b.reread != 0)
        return; // the host reads the whole block anyway
    if (b.queue.size() >= kMaxQueued)
    {
        b.queue.clear();
        b.reread = kStatusOverflow;
        return;
    }
    b.queue.push_back(e);
}

bool StateFirmware::SetText(uint8_t block, uint16_t index, const std::string& text)
{
    if (block >= blocks.size() || index >= blocks[block].shift.size())
        return false;
    auto& b = blocks[block];
    const size_t bytes = FieldWords(block, index) * 2;
    std::vector<uint8_t> field(bytes, 0);
    const size_t n = std::min(bytes, text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    std::memcpy(field.data(), text.data(), n);
    uint16_t* w = b.words.data() + b.shift[index];
    for (size_t i = 0; i < bytes / 2; ++i)
        w[i] = static_cast<uint16_t>(field[2 * i] | (field[2 * i + 1] << 8));
    b.queue.clear();
    b.reread = kStatusReread;
    return true;
}

bool StateFirmware::SetLevel(uint16_t meter, uint16_t value)
{
    if (meter >= kMeterCount)
        return false;
    meters[meter] = value;
    return true;
}

int StateFirmware::GetUpdate(uint8_t block, const ControlSetup& setup, uint8_t* data)
{
    uint8_t reply[2 + kMaxEntries * 6] = {};
    if (block >= blocks.size())
    {
        PutWord(reply, kStatusUnknownBlock << 3);
        return Reply(data, setup.length, reply, 2);
    }
    auto& b = blocks[block];
    if (b.reread != 0)
    {
        PutWord(reply, static_cast<uint16_t>(b.reread << 3));
        b.reread = 0;
        b.queue.clear();
        return Reply(data, setup.length, reply, 2);
    }
    const size_t room = setup.length >= 2 ? std::min<size_t>(kMaxEntries, (setup.length - 2) / 6) : 0;
    size_t n = 0;
    for (; n < room && !b.queue.empty(); ++n)
    {
        const Entry e = b.queue.front();
        b.queue.pop_front();
        PutWord(reply + 2 + 6 * n, e.index);
        PutWord(reply + 4 + 6 * n, e.subIndex);
        PutWord(reply + 6 + 6 * n, e.value);
    }
    uint16_t header = 0;
    for (size_t k = 0; k < blocks.size(); ++k)
    {
        const size_t c = (block + k) % blocks.size();
        if (!blocks[c].queue.empty() || blocks[c].reread != 0)
        {
            header = static_cast<uint16_t>((kStatusMore << 3) | c);
            break;
        }
    }
    PutWord(reply, header);
    return Reply(data, setup.length, reply, 2 + 6 * n);
}

int StateFirmware::Presets(const ControlSetup& setup)
{
    if (!rack || setup.length != 1)
        return LIBUSB_ERROR_PIPE;
    const uint16_t slot = setup.index;
    if (setup.value == 0 && slot <= 8)
    {
        blocks[1].words = presets[slot];
        blocks[1].queue.clear();
        blocks[1].reread = kStatusReread;
        Field(3, kCurrentPreset)[0] = slot;
        Field(3, kPresetChanged)[0] = 0;
        blocks[3].queue.clear();
        blocks[3].reread = kStatusReread;
        return 1;
    }
    if (setup.value == 1 && slot >= 1 && slot <= 8) // the factory slot cannot be overwritten
    {
        presets[slot] = blocks[1].words;
        Field(3, kCurrentPreset)[0] = slot;
        Field(3, kPresetChanged)[0] = 0;
        Queue(3, {kCurrentPreset, 0, slot});
        Queue(3, {kPresetChanged, 0, 0});
        return 1;
    }
    return LIBUSB_ERROR_PIPE;
}

int StateFirmware::Handle(const ControlSetup& setup, uint8_t* data)
{
    const uint8_t r = setup.request;
    if (setup.IsIn())
    {
        if (r >= kGetState && r < kGetState + 8)
        {
            const uint8_t block = r - kGetState;
            if (block >= blocks.size())
                return LIBUSB_ERROR_PIPE;
            const auto& w = blocks[block].words;
            std::vector<uint8_t> bytes(w.size() * 2);
            for (size_t i = 0; i < w.size(); ++i)
                PutWord(bytes.data() + 2 * i, w[i]);
            return Reply(data, setup.length, bytes.data(), bytes.size());
        }
        if (r >= kGetUpdate && r < kGetUpdate + 8)
            return GetUpdate(r - kGetUpdate, setup, data);
        if (r >= kGetWord && r < kGetWord + 8)
        {
            // A bit-array field answers with the whole word holding the bit: the host writes
            // bits one by one and reads them together.
            size_t word = 0;
            int bit = -1;
            if (!Locate(r - kGetWord, setup.value, setup.index, word, bit))
                return LIBUSB_ERROR_PIPE;
            const uint16_t v = blocks[r - kGetWord].words[word];
            uint8_t bytes[2];
            PutWord(bytes, v);
            return Reply(data, setup.length, bytes, 2);
        }
        if (r >= kGetText && r < kGetText + 8)
        {
            const uint8_t block = r - kGetText;
            if (block >= blocks.size() || setup.value >= blocks[block].shift.size())
                return LIBUSB_ERROR_PIPE;
            const size_t words = FieldWords(block, setup.value);
            std::vector<uint8_t> bytes(words * 2);
            for (size_t i = 0; i < words; ++i)
                PutWord(bytes.data() + 2 * i, blocks[block].words[blocks[block].shift[setup.value] + i]);
            return Reply(data, setup.length, bytes.data(), bytes.size());
        }
        if (r == kMeters && rack)
        {
            uint8_t bytes[kMeterCount * 2];
            for (size_t i = 0; i < kMeterCount; ++i)
                PutWord(bytes + 2 * i, meters[i]);
            return Reply(data, setup.length, bytes, sizeof bytes);
        }
        if (r == kScreenshot && rack)
        {
            if (setup.value == 1)
            {
                const uint8_t infos[5] = {
                    static_cast<uint8_t>(screenWidth & 0xFF), static_cast<uint8_t>(screenWidth >> 8),
                    static_cast<uint8_t>(screenHeight & 0xFF), static_cast<uint8_t>(screenHeight >> 8), 0};
                return Reply(data, setup.length, infos, sizeof infos);
            }
            if (setup.value != 0)
                return LIBUSB_ERROR_PIPE;
            const size_t size = size_t{screenWidth} * screenHeight * 2;
            const size_t offset = size_t{setup.index} * 1024;
            const size_t n = offset < size ? std::min<size_t>(setup.length, size - offset) : 0;
            for (size_t i = 0; i < n; ++i)
            {
                const size_t pixel = (offset + i) / 2;
                const uint16_t v =
                    Rgb565(pixel % screenWidth, pixel / screenWidth, screenWidth, screenHeight);
                data[i] = static_cast<uint8_t>(((offset + i) % 2 == 0) ? (v & 0xFF) : (v >> 8));
            }
            return static_cast<int>(n);
        }
        return LIBUSB_ERROR_PIPE;
    }
    if (r >= kSetWord && r < kSetWord + 8)
    {
        if (setup.length != 2)
            return LIBUSB_ERROR_PIPE;
        const uint16_t v = static_cast<uint16_t>(data[0] | (data[1] << 8));
        return Write(r - kSetWord, setup.value, setup.index, v) ? 2 : LIBUSB_ERROR_PIPE;
    }
    if (r >= kSetText && r < kSetText + 8)
    {
        const std::string text(reinterpret_cast<const char*>(data), setup.length);
        return SetText(r - kSetText, setup.value, text) ? static_cast<int>(setup.length) : LIBUSB_ERROR_PIPE;
    }
    if (r == kPresets)
        return Presets(setup);
    return LIBUSB_ERROR_PIPE;
}

} // namespace Corvane::DevSim
