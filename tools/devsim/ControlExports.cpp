// The control functions of devsim_control.h: connection, request log, faults, front panel.

#include "tools/devsim/Bus.h"
#include "tools/devsim/ControlSocket.h"
#include "tools/devsim/SharedLink.h"
#include "tools/devsim/devsim_control.h"

#include <cstdlib>
#include <sstream>
#include <string>

using Corvane::DevSim::AudioFunction;
using Corvane::DevSim::Bus;
using Corvane::DevSim::SimDevice;
using Corvane::DevSim::StateFirmware;

namespace
{
thread_local std::string lastError;

// In a process that joined another's interfaces, the functions the control socket knows run
// there as commands. Null when this process serves its own.
Corvane::DevSim::SharedLink* Joined()
{
    return Bus::Instance().Link();
}

// The command's answer: the number after "ok" (0 when none; `read` takes it too), or -1 with
// the reason kept for devsim_last_error.
int Forward(const std::string& line, long* read = nullptr)
{
    const std::string answer = Joined()->Command(line);
    if (answer.compare(0, 2, "ok") != 0)
    {
        lastError = answer.size() > 6 ? answer.substr(6) : answer;
        return -1;
    }
    const long value = std::strtol(answer.c_str() + 2, nullptr, 10);
    if (read != nullptr)
        *read = value;
    return static_cast<int>(value);
}

std::string Words(std::initializer_list<long> values)
{
    std::string out;
    for (long v : values)
        out += " " + std::to_string(v);
    return out;
}

int ForwardRead(const std::string& line, uint16_t& value)
{
    long read = 0;
    if (Forward(line, &read) < 0)
        return -1;
    value = static_cast<uint16_t>(read);
    return 0;
}

std::string FaultWords(int device, const devsim_fault& f)
{
    static const char* const kinds[] = {"", "stall", "timeout", "short", "corrupt", "unplug", "dfu-busy"};
    if (f.kind < DEVSIM_FAULT_STALL || f.kind > DEVSIM_FAULT_DFU_STUCK_BUSY)
        return " -";
    return " " + std::to_string(device) + " " + kinds[f.kind] + Words({f.request, f.count, f.length});
}

// The serving process's connected devices as "list" gives them: number, product id, serial.
struct Listed
{
    int number;
    long productId;
    std::string serial;
};

std::vector<Listed> ListServed()
{
    std::vector<Listed> out;
    const std::string answer = Joined()->Command("list");
    if (answer.compare(0, 2, "ok") != 0)
        return out;
    std::istringstream in(answer.substr(2));
    for (std::string entry; in >> entry;)
    {
        const size_t first = entry.find(':');
        const size_t second = entry.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        const size_t third = entry.find(':', second + 1);
        out.push_back(
            {std::atoi(entry.substr(0, first).c_str()),
             std::atol(entry.substr(first + 1, second - first - 1).c_str()),
             entry.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1)});
    }
    return out;
}

int FindListed(uint16_t productId, const char* serial)
{
    for (const auto& d : ListServed())
        if (d.productId == productId && (serial == nullptr || d.serial == serial))
            return d.number;
    return -1;
}

int CountListed()
{
    return static_cast<int>(ListServed().size());
}

int Plug(const char* text, bool unplugFirst, bool wantFirst)
{
    if (text == nullptr)
    {
        lastError = "no configuration text";
        return -1;
    }
    if (Joined() != nullptr)
        return Forward(std::string(unplugFirst ? "configure " : "plug ") + text);
    std::string error;
    int first = -1;
    const int count = Bus::Instance().Configure(text, unplugFirst, error, &first);
    if (count < 0)
    {
        lastError = error;
        return -1;
    }
    if (wantFirst && count == 0)
    {
        lastError = "no device in the text";
        return -1;
    }
    return wantFirst ? first : count;
}

int WithAudio(int device, const std::function<int(AudioFunction&)>& fn)
{
    return Bus::Instance().WithDevice(device, [&](SimDevice& d) { return d.Audio() ? fn(*d.Audio()) : -1; });
}

int Block(int block)
{
    return block >= 0 && block < 8 ? block : -1;
}
bool Fits16(int v)
{
    return v >= 0 && v <= 0xFFFF;
}
} // namespace

#pragma GCC visibility push(default)

extern "C"
{

    int devsim_configure(const char* config)
    {
        return Plug(config, true, false);
    }

    int devsim_plug(const char* entries)
    {
        return Plug(entries, false, true);
    }

    int devsim_unplug(int device)
    {
        if (Joined() != nullptr)
            return Forward("unplug" + Words({device}));
        return Bus::Instance().Unplug(device);
    }

    int devsim_replug(int device)
    {
        if (Joined() != nullptr)
            return Forward("replug" + Words({device}));
        return Bus::Instance().Replug(device);
    }

    int devsim_find(uint16_t product_id, const char* serial)
    {
        if (Joined() != nullptr)
            return FindListed(product_id, serial);
        return Bus::Instance().Find(product_id, serial);
    }

    int devsim_device_count(void)
    {
        if (Joined() != nullptr)
            return CountListed();
        return Bus::Instance().ConnectedCount();
    }

    int devsim_partner(int device)
    {
        return Bus::Instance().Partner(device);
    }

    const char* devsim_last_error(void)
    {
        return lastError.c_str();
    }

    int devsim_listen(const char* path)
    {
        Bus::Instance();
        std::string error;
        if (path == nullptr || !Corvane::DevSim::ControlSocket::Start(path, error))
        {
            lastError = path == nullptr ? "no path" : error;
            return -1;
        }
        return 0;
    }

    size_t devsim_request_count(void)
    {
        return Bus::Instance().RequestCount();
    }

    size_t devsim_read_requests(size_t first, struct devsim_request* out, size_t max)
    {
        return out == nullptr ? 0 : Bus::Instance().ReadRequests(first, out, max);
    }

    void devsim_clear_requests(void)
    {
        Bus::Instance().ClearRequests();
    }

    int devsim_inject_fault(int device, const struct devsim_fault* fault)
    {
        if (Joined() != nullptr)
            return fault == nullptr ? -1 : Forward("fault" + FaultWords(device, *fault));
        return fault == nullptr ? -1 : Bus::Instance().InjectFault(device, *fault);
    }

    void devsim_clear_faults(int device)
    {
        if (Joined() != nullptr)
        {
            Forward("clear-faults" + Words({device}));
            return;
        }
        Bus::Instance().ClearFaults(device);
    }

    int devsim_set_state_word(int device, int block, int index, int sub_index, uint16_t value)
    {
        if (Joined() != nullptr)
            return Forward("word" + Words({device, block, index, sub_index, value}));
        if (Block(block) < 0 || !Fits16(index) || !Fits16(sub_index))
            return -1;
        return Bus::Instance().WithState(device,
                                         [&](StateFirmware& s)
                                         {
                                             return s.SetWord(static_cast<uint8_t>(block),
                                                              static_cast<uint16_t>(index),
                                                              static_cast<uint16_t>(sub_index), value)
                                                        ? 0
                                                        : -1;
                                         });
    }

    int devsim_get_state_word(int device, int block, int index, int sub_index, uint16_t* value)
    {
        if (Joined() != nullptr)
            return value == nullptr ? -1
                                    : ForwardRead("word" + Words({device, block, index, sub_index}), *value);
        if (value == nullptr || Block(block) < 0 || !Fits16(index) || !Fits16(sub_index))
            return -1;
        return Bus::Instance().WithState(device,
                                         [&](StateFirmware& s)
                                         {
                                             return s.GetWord(static_cast<uint8_t>(block),
                                                              static_cast<uint16_t>(index),
                                                              static_cast<uint16_t>(sub_index), *value)
                                                        ? 0
                                                        : -1;
                                         });
    }

    int devsim_set_state_text(int device, int block, int index, const char* text)
    {
        if (text == nullptr || Block(block) < 0 || !Fits16(index))
            return -1;
        return Bus::Instance().WithState(
            device, [&](StateFirmware& s)
            { return s.SetText(static_cast<uint8_t>(block), static_cast<uint16_t>(index), text) ? 0 : -1; });
    }

    int devsim_set_level(int device, int meter, uint16_t value)
    {
        if (Joined() != nullptr)
            return Forward("level" + Words({device, meter, value}));
        if (!Fits16(meter))
            return -1;
        return Bus::Instance().WithState(
            device,
            [&](StateFirmware& s) { return s.SetLevel(static_cast<uint16_t>(meter), value) ? 0 : -1; });
    }

    int devsim_set_sample_rate(int device, uint32_t rate)
    {
        if (Joined() != nullptr)
            return Forward("rate" + Words({device, static_cast<long>(rate)}));
        return WithAudio(device, [&](AudioFunction& a) { return a.SetSampleRate(rate) ? 0 : -1; });
    }

    uint32_t devsim_get_sample_rate(int device)
    {
        uint32_t rate = 0;
        WithAudio(device,
                  [&](AudioFunction& a)
                  {
                      rate = a.SampleRate();
                      return 0;
                  });
        return rate;
    }

    int devsim_select_clock(int device, int index)
    {
        if (Joined() != nullptr)
            return Forward("clock" + Words({device, index}));
        return WithAudio(device, [&](AudioFunction& a) { return a.SelectClock(index) ? 0 : -1; });
    }

    int devsim_get_selected_clock(int device)
    {
        return WithAudio(device, [](AudioFunction& a) { return a.SelectedClock(); });
    }

    int devsim_set_clock_valid(int device, int index, int valid)
    {
        if (Joined() != nullptr)
            return Forward("valid" + Words({device, index, valid}));
        return WithAudio(device,
                         [&](AudioFunction& a) { return a.SetClockValid(index, valid != 0) ? 0 : -1; });
    }

    int devsim_set_parameter_word(int device, int field, int element, uint16_t value)
    {
        if (Joined() != nullptr)
            return Forward("param" + Words({device, field, element, value}));
        if (!Fits16(field) || !Fits16(element))
            return -1;
        return WithAudio(device,
                         [&](AudioFunction& a)
                         {
                             return a.Image() && a.Image()->Set(static_cast<uint16_t>(field),
                                                                static_cast<uint16_t>(element), value)
                                        ? 0
                                        : -1;
                         });
    }

    int devsim_get_parameter_word(int device, int field, int element, uint16_t* value)
    {
        if (Joined() != nullptr)
            return value == nullptr ? -1 : ForwardRead("param" + Words({device, field, element}), *value);
        if (value == nullptr || !Fits16(field) || !Fits16(element))
            return -1;
        return WithAudio(device,
                         [&](AudioFunction& a)
                         {
                             return a.Image() && a.Image()->Get(static_cast<uint16_t>(field),
                                                                static_cast<uint16_t>(element), *value)
                                        ? 0
                                        : -1;
                         });
    }

    int devsim_write_memory(int device, uint8_t request, uint8_t entity, uint16_t address,
                            const uint8_t* data, size_t length)
    {
        if ((data == nullptr && length > 0) || length > 0xFFFF)
            return -1;
        return WithAudio(device,
                         [&](AudioFunction& a)
                         {
                             a.WriteMemory(request, entity, address,
                                           std::vector<uint8_t>(data, data + length));
                             return 0;
                         });
    }

    int devsim_read_memory(int device, uint8_t request, uint8_t entity, uint16_t address, uint8_t* out,
                           size_t length)
    {
        if ((out == nullptr && length > 0) || length > 0xFFFF)
            return -1;
        return WithAudio(device,
                         [&](AudioFunction& a)
                         {
                             const auto bytes = a.ReadMemory(request, entity, address, length);
                             std::copy(bytes.begin(), bytes.end(), out);
                             return 0;
                         });
    }

    int devsim_in_dfu_mode(int device)
    {
        return Bus::Instance().WithDevice(device, [](SimDevice& d) { return d.InDfuMode() ? 1 : 0; });
    }

    size_t devsim_dfu_image(int device, uint8_t* out, size_t max)
    {
        size_t size = 0;
        Bus::Instance().WithDevice(device,
                                   [&](SimDevice& d)
                                   {
                                       if (d.Dfu() == nullptr)
                                           return -1;
                                       const auto& image = d.Dfu()->Image();
                                       size = image.size();
                                       if (out != nullptr)
                                           std::copy_n(image.begin(), std::min(max, size), out);
                                       return 0;
                                   });
        return size;
    }

} // extern "C"

#pragma GCC visibility pop
