#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace Corvane::SonicLoomLib
{

// The names of a model's state enumeration with their state indexes, searched in order by
// exact length and bytes. The by-name parameter access of the models goes through it.
class StateNameTable
{
public:
    struct Entry
    {
        std::string_view name;
        unsigned index;
    };

    // Names whose index is their position.
    StateNameTable(std::initializer_list<std::string_view> names);
    // Names with their own indexes.
    static StateNameTable WithIndexes(std::initializer_list<Entry> entries);

    // The state index of name, or -1.
    long Find(const char* name, size_t length) const;
    size_t Size() const { return entries.size(); }

private:
    StateNameTable() = default;

    std::vector<Entry> entries;
};

} // namespace Corvane::SonicLoomLib
