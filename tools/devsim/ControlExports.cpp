// The control functions of devsim_control.h: connection, request log, faults, front panel.

#include "tools/devsim/Bus.h"
#include "tools/devsim/ControlSocket.h"
#include "tools/devsim/devsim_control.h"

#include <string>

using Corvane::DevSim::AudioFunction;
using Corvane::DevSim::Bus;
using Corvane::DevSim::SimDevice;
using Corvane::DevSim::StateFirmware;

namespace
{
thread_local std::string lastError;

int Plug(const char* text, bool unplugFirst, bool wantFirst)
{
    if (text == nullptr)
    {
        lastError = "no configuration text";
        return -1;
    }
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
        return Bus::Instance().Unplug(device);
    }

    int devsim_replug(int device)
    {
        return Bus::Instance().Replug(device);
    }

    int devsim_find(uint16_t product_id, const char* serial)
    {
        return Bus::Instance().Find(product_id, serial);
    }

    int devsim_device_count(void)
    {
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
        return fault == nullptr ? -1 : Bus::Instance().InjectFault(device, *fault);
    }

    void devsim_clear_faults(int device)
    {
        Bus::Instance().ClearFaults(device);
    }

    int devsim_set_state_word(int device, int block, int index, int sub_index, uint16_t value)
    {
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
        if (!Fits16(meter))
            return -1;
        return Bus::Instance().WithState(
            device,
            [&](StateFirmware& s) { return s.SetLevel(static_cast<uint16_t>(meter), value) ? 0 : -1; });
    }

    int devsim_set_sample_rate(int device, uint32_t rate)
    {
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
        return WithAudio(device, [&](AudioFunction& a) { return a.SelectClock(index) ? 0 : -1; });
    }

    int devsim_get_selected_clock(int device)
    {
        return WithAudio(device, [](AudioFunction& a) { return a.SelectedClock(); });
    }

    int devsim_set_clock_valid(int device, int index, int valid)
    {
        return WithAudio(device,
                         [&](AudioFunction& a) { return a.SetClockValid(index, valid != 0) ? 0 : -1; });
    }

    int devsim_set_parameter_word(int device, int field, int element, uint16_t value)
    {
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
