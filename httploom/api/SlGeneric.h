#pragma once

// Registration of the common endpoint kinds of the model APIs: levels (signed 8.8 fixed-point
// words), single bits of a word and option lists, each as one path or expanded over ":index".

#include "httploom/api/IndexRange.h"
#include "httploom/api/Indexer.h"
#include "httploom/api/PrimaryApi.h"

#include <cstdint>
#include <string>

namespace Corvane::LoomApi
{

void RegisterLevel(PrimaryApi& api, const std::string& path, uint16_t entity, uint16_t param, uint8_t request,
                   float minimum, float maximum, bool muteAtMinimum);
void RegisterLevels(PrimaryApi& api, const std::string& path, uint16_t entity, uint8_t request, float minimum,
                    float maximum, bool muteAtMinimum, IndexRange range);
void RegisterBit(PrimaryApi& api, const std::string& path, uint16_t entity, uint16_t bit, uint8_t request);
void RegisterBits(PrimaryApi& api, const std::string& path, uint16_t entity, uint8_t request,
                  IndexRange range);
void RegisterCombo(PrimaryApi& api, const std::string& path, uint16_t entity, uint16_t param, uint8_t request,
                   const Indexer<std::string>& options);
void RegisterCombos(PrimaryApi& api, const std::string& path, uint16_t entity, uint8_t request,
                    const Indexer<std::string>& options, IndexRange range);

// A switch written as 1 or 0 at param: refuses anything but a bool.
Setter SwitchSetter(uint16_t entity, uint16_t param, uint8_t request);

// Brings the channel pair (param, param + 1) to the lower of its two levels; true when written.
bool SetDualChannelsAtSameLowerLevel(DeviceAccess* device, uint16_t entity, uint16_t param, uint8_t request,
                                     float minimum, float maximum, bool muteAtMinimum);

// Level of a word limited to the range; the word written for a requested level (limited, minus
// infinity at the minimum when muteAtMinimum) and the level that word stands for.
float WordToLevel(int16_t word, float minimum, float maximum);
float LimitLevel(float level, float minimum, float maximum, bool muteAtMinimum);
int16_t LevelToWord(float level);

} // namespace Corvane::LoomApi
