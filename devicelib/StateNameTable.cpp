#include "devicelib/StateNameTable.h"

namespace Corvane::SonicLoomLib
{

StateNameTable::StateNameTable(std::initializer_list<std::string_view> names)
{
    unsigned index = 0;
    for (std::string_view name : names)
        entries.push_back({name, index++});
}

StateNameTable StateNameTable::WithIndexes(std::initializer_list<Entry> list)
{
    StateNameTable table;
    table.entries = list;
    return table;
}

long StateNameTable::Find(const char* name, size_t length) const
{
    if (name == nullptr)
        return -1;
    const std::string_view wanted(name, length);
    for (const Entry& e : entries)
        if (e.name == wanted)
            return static_cast<long>(e.index);
    return -1;
}

} // namespace Corvane::SonicLoomLib
