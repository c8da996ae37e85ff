#pragma once

#include "slcc/src/devices/IStateHandler.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace Corvane::SonicLoom
{

// The host's copy of one rack state block with its registrations: keeps the current and the
// previous image, applies update entries, and runs the registrations' callbacks in both directions.
template <class Record> class StateHandler : public IStateHandler
{
public:
    using PHandler_t = Record*;
    using State_t = typename Record::State_t;
    static constexpr std::uint16_t kSize = sizeof(State_t);

    std::uint8_t GetStateId() const override { return Record::kStateId; }
    std::uint16_t GetStateSize() const override { return kSize; }
    std::uint8_t* GetStateData() override { return current.data(); }
    const std::uint8_t* GetPreviousData() const { return previous.data(); }
    void SavePreviousState() override { previous = current; }

    void ApplyUpdate(const StateUpdateEntry& entry) override
    {
        for (auto& record : records)
        {
            const StateAccessor& accessor = record.accessors.at("default");
            if (accessor.index != entry.index || accessor.subIndex != entry.subIndex)
                continue;
            accessor.SetValFromState(current.data(), accessor.index, accessor.subIndex, entry.value,
                                     Record::kShift);
            if (record.onStateChanged)
                record.onStateChanged(&record);
        }
    }

    bool GetParamValue(int paramId, std::uint16_t& value) override
    {
        try
        {
            for (Record* record : Record::GetHandler(records, static_cast<unsigned>(paramId)))
            {
                const StateAccessor& accessor = record->accessors.at("default");
                value = accessor.GetValFromState(current.data(), accessor.index, accessor.subIndex,
                                                 Record::kShift);
            }
            return true;
        }
        catch (const std::runtime_error&)
        {
            return false;
        }
    }

    void NotifyStateChanges(bool all) override
    {
        for (auto& record : records)
            if (all || Changed(record))
                if (record.onStateChanged)
                    record.onStateChanged(&record);
    }

    bool OnParamChanged(int paramId) override
    {
        try
        {
            for (Record* record : Record::GetHandler(records, static_cast<unsigned>(paramId)))
                if (record->onParamChanged)
                    record->onParamChanged(record);
            return true;
        }
        catch (const std::runtime_error&)
        {
            return false;
        }
    }

    std::vector<Record> records;

private:
    bool Changed(const Record& record) const
    {
        for (const auto& [role, accessor] : record.accessors)
        {
            if (accessor.isString)
            {
                // Compared within the field (and the block), whatever the description's size says.
                const std::size_t start = 2u * Record::kShift[accessor.index];
                std::size_t length =
                    std::min<std::size_t>(static_cast<std::size_t>(std::max(accessor.dataSize, 0)),
                                          2u * FieldWords(accessor.index));
                length = std::min(length, kSize - std::min<std::size_t>(start, kSize));
                if (std::memcmp(current.data() + start, previous.data() + start, length) != 0)
                    return true;
            }
            if (accessor.GetValFromState(current.data(), accessor.index, accessor.subIndex, Record::kShift) !=
                accessor.GetValFromState(previous.data(), accessor.index, accessor.subIndex, Record::kShift))
                return true;
        }
        return false;
    }

    static std::size_t FieldWords(int index)
    {
        constexpr std::size_t count = kCount;
        const std::size_t end =
            static_cast<std::size_t>(index) + 1 < count ? Record::kShift[index + 1] : kSize / 2;
        return end - Record::kShift[index];
    }

    static constexpr std::size_t kCount = Record::kIndexCount;

    std::vector<std::uint8_t> current = std::vector<std::uint8_t>(kSize, 0);
    std::vector<std::uint8_t> previous = std::vector<std::uint8_t>(kSize, 0);
};

} // namespace Corvane::SonicLoom
