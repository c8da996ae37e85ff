#include "httploom/api/rack/SlZentorIO.h"

#include "httploom/api/EndpointWords.h"
#include "httploom/api/SlGeneric.h"
#include "httploom/api/rack/SlZentorApi.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Corvane::LoomApi
{

namespace
{
enum Source : uint16_t
{
    BackLine = 0,
    FrontLine = 1,
    FrontMic = 2,
    VudiFrontLine = 3,
};

constexpr uint16_t kSourceEntity = 1;
constexpr uint8_t kSourceRequest = 0;
constexpr uint8_t kRequest = 1;
constexpr float kMaximumPreampStep = 55.0f;

constexpr uint16_t kPhaseInvertEntity[] = {19, 18, 17, 18};
constexpr uint16_t kGainEntity[] = {20, 71, 70, 21};
// The vudi front line has no link word: it always runs as a pair.
constexpr uint16_t kLinkEntity[] = {24, 22, 23};
constexpr uint16_t kInstEntity = 69;
constexpr uint16_t kPhantomEntity = 6;
constexpr uint8_t kPhantomRequest = 0;
constexpr uint16_t kRearEntity = 72;

Source SourceOf(uint16_t word, uint16_t input)
{
    if (input == 1)
        return Source(word & 3u);
    if (input == 2)
        return Source((word >> 5) & 3u);
    return (word & 0x10u) != 0 ? VudiFrontLine : BackLine;
}

bool ReadSource(DeviceAccess* device, uint16_t input, Source& source)
{
    uint16_t word = 0;
    if (!ReadWord(device, kSourceEntity, 0, kSourceRequest, word))
        return false;
    source = SourceOf(word, input);
    return true;
}

bool IsPreamp(Source source)
{
    return source == FrontLine || source == FrontMic;
}

// The gain word of an input's source: level sources at the input's own param (back line) or its
// pair channel (vudi front line), preamp sources at the pair channel.
uint16_t GainParam(Source source, uint16_t input)
{
    return source == BackLine ? uint16_t(input - 1) : uint16_t((input - 1) % 2);
}

template <class Register> void ForInputs(uint16_t first, uint16_t last, Register reg)
{
    for (uint16_t input = first; input <= last; ++input)
        reg(input);
}

// A switch read from bit input - 1 of a word and written at param input - 1; the write needs the
// input to use the given source (none: any source).
void RegisterSourceSwitch(SlZentorApi& api, const std::string& path, uint16_t last, uint16_t entity,
                          uint8_t request, int requiredSource)
{
    ForInputs(1, last,
              [&](uint16_t input)
              {
                  api.Insert(
                      Expanded(path, input),
                      [=](DeviceAccess* device, Value& result)
                      {
                          uint16_t word = 0;
                          if (!ReadWord(device, entity, 0, request, word))
                              return Status::Error;
                          result = BitOf(word, input - 1u);
                          return Status::Ok;
                      },
                      [=](DeviceAccess* device, const Value& request_, Value& result)
                      {
                          const bool* on = boost::get<bool>(&request_);
                          if (on == nullptr)
                              return Status::InvalidValueType;
                          if (requiredSource >= 0)
                          {
                              Source source = BackLine;
                              if (!ReadSource(device, input, source) || source != requiredSource)
                                  return Status::InvalidRequest;
                          }
                          const bool ok =
                              device->SetParameterWord(entity, uint16_t(input - 1), *on ? 1 : 0, request);
                          result = *on;
                          return ok ? Status::Ok : Status::Error;
                      });
              });
}
} // namespace

void RegisterInputSource(SlZentorApi& api, const std::string& path, const Indexer<std::string>& sources)
{
    ForInputs(1, 16,
              [&](uint16_t input)
              {
                  api.Insert(
                      Expanded(path, input),
                      [input, sources](DeviceAccess* device, Value& result)
                      {
                          if (input == 0 || input > 16)
                              return Status::Error;
                          if (input > 4)
                          {
                              result = sources.At(BackLine);
                              return Status::Ok;
                          }
                          Source source = BackLine;
                          // Without a source word there is no name to give.
                          if (!ReadSource(device, input, source))
                              throw std::out_of_range("input source word unreadable");
                          result = sources.At(source);
                          return Status::Ok;
                      },
                      Setter());
              });
}

void RegisterInput14PhaseInvert(SlZentorApi& api, const std::string& path)
{
    ForInputs(1, 4,
              [&](uint16_t input)
              {
                  api.Insert(
                      Expanded(path, input),
                      [input](DeviceAccess* device, Value& result)
                      {
                          Source source = BackLine;
                          uint16_t word = 0;
                          if (!ReadSource(device, input, source) ||
                              !ReadWord(device, kPhaseInvertEntity[source], 0, kRequest, word))
                              return Status::Error;
                          result = BitOf(word, input - 1u);
                          return Status::Ok;
                      },
                      [input](DeviceAccess* device, const Value& request, Value& result)
                      {
                          const bool* on = boost::get<bool>(&request);
                          if (on == nullptr)
                              return Status::InvalidValueType;
                          Source source = BackLine;
                          if (!ReadSource(device, input, source))
                          {
                              result = *on;
                              return Status::Error;
                          }
                          const bool ok = device->SetParameterWord(
                              kPhaseInvertEntity[source], uint16_t(input - 1), *on ? 1 : 0, kRequest);
                          result = *on;
                          return ok ? Status::Ok : Status::Error;
                      });
              });
}

void RegisterInput14Link(SlZentorApi& api, const std::string& path)
{
    ForInputs(1, 4,
              [&](uint16_t input)
              {
                  api.Insert(
                      Expanded(path, input),
                      [input](DeviceAccess* device, Value& result)
                      {
                          Source source = BackLine;
                          if (!ReadSource(device, input, source))
                              return Status::Error;
                          if (source == VudiFrontLine)
                          {
                              result = true;
                              return Status::Ok;
                          }
                          uint16_t word = 0;
                          if (!ReadWord(device, kLinkEntity[source], 0, kRequest, word))
                              return Status::Error;
                          result = BitOf(word, input - 1u);
                          return Status::Ok;
                      },
                      [input](DeviceAccess* device, const Value& request, Value& result)
                      {
                          const bool* on = boost::get<bool>(&request);
                          if (on == nullptr)
                              return Status::InvalidValueType;
                          uint16_t word = 0;
                          if (!ReadWord(device, kSourceEntity, 0, kSourceRequest, word))
                          {
                              result = *on;
                              return Status::Error;
                          }
                          const Source source = SourceOf(word, input);
                          if (input <= 2 && *on && SourceOf(word, 1) != SourceOf(word, 2))
                              return Status::InvalidRequest;
                          if (input >= 3 && !*on && source == VudiFrontLine)
                              return Status::InvalidRequest;
                          if (source == VudiFrontLine)
                          {
                              result = *on;
                              return Status::Error;
                          }
                          const uint16_t param = source == BackLine ? uint16_t(input - 1) : uint16_t(0);
                          const bool ok =
                              device->SetParameterWord(kLinkEntity[source], param, *on ? 1 : 0, kRequest);
                          result = *on;
                          return ok ? Status::Ok : Status::Error;
                      });
              });
}

void RegisterInput14Gain(SlZentorApi& api, const std::string& path, float minimum, float maximum,
                         bool muteAtMinimum)
{
    ForInputs(
        1, 4,
        [&](uint16_t input)
        {
            const std::string expanded = Expanded(path, input);
            api.Insert(
                expanded,
                [=](DeviceAccess* device, Value& result)
                {
                    Source source = BackLine;
                    uint16_t word = 0;
                    if (!ReadSource(device, input, source) ||
                        !ReadWord(device, kGainEntity[source], GainParam(source, input), kRequest, word))
                        return Status::Error;
                    if (IsPreamp(source))
                        result = int(word);
                    else
                        result = WordToLevel(int16_t(word), minimum, maximum);
                    return Status::Ok;
                },
                [=](DeviceAccess* device, const Value& request, Value& result)
                {
                    float gain = 0;
                    if (!NumberOf(request, gain))
                        return Status::InvalidValueType;
                    Source source = BackLine;
                    const bool read = ReadSource(device, input, source);
                    uint16_t word = 0;
                    if (read && IsPreamp(source))
                    {
                        const float limited =
                            std::isnan(gain) ? 0.0f : std::min(kMaximumPreampStep, std::max(0.0f, gain));
                        word = uint16_t(std::trunc(limited));
                        result = int(word);
                    }
                    else
                    {
                        const float level = LimitLevel(gain, minimum, maximum, muteAtMinimum);
                        result = level;
                        if (!read)
                            return Status::Error;
                        word = uint16_t(LevelToWord(level));
                    }
                    return device->SetParameterWord(kGainEntity[source], GainParam(source, input), word,
                                                    kRequest)
                               ? Status::Ok
                               : Status::Error;
                });
            api.InsertApply(
                expanded, "increment_by",
                [=](DeviceAccess* device, const Value& request, Value& result)
                {
                    float increment = 0;
                    if (!NumberOf(request, increment))
                        return Status::InvalidValueType;
                    Source source = BackLine;
                    uint16_t word = 0;
                    if (!ReadSource(device, input, source) ||
                        !ReadWord(device, kGainEntity[source], GainParam(source, input), kRequest, word))
                        return Status::Error;
                    float next = 0;
                    uint16_t written = 0;
                    if (IsPreamp(source))
                    {
                        const float sum = float(word) + increment;
                        next = std::isnan(sum) ? 0.0f : std::min(kMaximumPreampStep, std::max(0.0f, sum));
                        written = uint16_t(std::trunc(next));
                    }
                    else
                    {
                        const float current = WordToLevel(int16_t(word), minimum, maximum);
                        next = LimitLevel(current + increment, minimum, maximum, muteAtMinimum);
                        written = uint16_t(LevelToWord(next));
                    }
                    result = next;
                    return device->SetParameterWord(kGainEntity[source], GainParam(source, input), written,
                                                    kRequest)
                               ? Status::Ok
                               : Status::Error;
                });
        });
}

void RegisterInput14Rear(SlZentorApi& api, const std::string& path)
{
    RegisterSourceSwitch(api, path, 4, kRearEntity, kRequest, -1);
}

void RegisterInput12Inst(SlZentorApi& api, const std::string& path)
{
    RegisterSourceSwitch(api, path, 2, kInstEntity, kRequest, FrontLine);
}

void RegisterInput1248V(SlZentorApi& api, const std::string& path)
{
    RegisterSourceSwitch(api, path, 2, kPhantomEntity, kPhantomRequest, FrontMic);
}

} // namespace Corvane::LoomApi
