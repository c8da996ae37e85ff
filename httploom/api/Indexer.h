#pragma once

// An option list whose positions are the numbers the device stores for the options.

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Corvane::LoomApi
{

template <class T> class Indexer
{
public:
    Indexer(std::initializer_list<T> values) : mValues(values) {}
    explicit Indexer(std::vector<T> values) : mValues(std::move(values)) {}

    // Position of the first equal element; throws std::invalid_argument "Invalid value.".
    uint16_t ToIndex(const T& value) const
    {
        for (std::size_t i = 0; i < mValues.size(); ++i)
            if (mValues[i] == value)
                return static_cast<uint16_t>(i);
        throw std::invalid_argument("Invalid value.");
    }
    bool Contains(const T& value) const
    {
        for (const auto& element : mValues)
            if (element == value)
                return true;
        return false;
    }
    // Throws std::out_of_range for a position outside the list.
    const T& At(std::size_t position) const { return mValues.at(position); }
    std::size_t Size() const { return mValues.size(); }
    const std::vector<T>& Values() const { return mValues; }

private:
    std::vector<T> mValues;
};

} // namespace Corvane::LoomApi
