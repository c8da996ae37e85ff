#include "jucecorvanelib/src/PresetBrowser/RowReaders.h"

#include <cstring>

namespace Corvane::JuceCorvaneLib
{
namespace
{
template <class Target> Target& TargetOf(void* userData)
{
    return *static_cast<RowTarget<Target>*>(userData)->target;
}

std::string Text(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}
} // namespace

int ColumnToInt(const char* text)
{
    return std::stoi(Text(text));
}

unsigned long ColumnToUnsigned(const char* text)
{
    return std::stoul(Text(text));
}

bool ColumnToFlag(const char* text)
{
    return text != nullptr && std::strcmp(text, "1") == 0;
}

int SingleTextRowReader(void* userData, int columnCount, char** columns, char**)
{
    if (columnCount == 1)
        TargetOf<std::string>(userData) = Text(columns[0]);
    return 0;
}

int TextListRowReader(void* userData, int columnCount, char** columns, char**)
{
    if (columnCount < 1)
        return 0;
    auto& target = *static_cast<TextListTarget*>(userData);
    if (*target.limit < 0)
        *target.limit = columnCount;
    for (int i = 0; i < *target.limit && i < columnCount; ++i)
        if (columns[i] != nullptr)
            target.texts->emplace_back(columns[i]);
    return 0;
}

int UnsignedRowReader(void* userData, int columnCount, char** columns, char**)
{
    if (columnCount == 1)
        TargetOf<unsigned long>(userData) = ColumnToUnsigned(columns[0]);
    return 0;
}

int MenuTagRowReader(void* userData, int columnCount, char** columns, char**)
{
    if (columnCount < 3)
        return 0;
    TargetOf<std::vector<MenuTag>>(userData).push_back(
        {Text(columns[0]), Text(columns[1]), Text(columns[2])});
    return 0;
}

int TextSetRowReader(void* userData, int columnCount, char** columns, char**)
{
    if (columnCount < 1)
        return 0;
    TargetOf<std::set<std::string>>(userData).insert(Text(columns[0]));
    return 0;
}

int PackKeyRowReader(void* userData, int columnCount, char** columns, char**)
{
    if (columnCount < 3)
        return 0;
    TargetOf<PackKeyMap>(userData)[{Text(columns[0]), ColumnToFlag(columns[1])}] = ColumnToInt(columns[2]);
    return 0;
}

int NameKeyRowReader(void* userData, int columnCount, char** columns, char**)
{
    if (columnCount < 2)
        return 0;
    TargetOf<NameKeyMap>(userData)[Text(columns[0])] = ColumnToInt(columns[1]);
    return 0;
}

int SubtypeKeyRowReader(void* userData, int columnCount, char** columns, char**)
{
    if (columnCount < 3)
        return 0;
    TargetOf<SubtypeKeyMap>(userData)[{Text(columns[0]), ColumnToInt(columns[1])}] = ColumnToInt(columns[2]);
    return 0;
}

int CharacteristicKeyRowReader(void* userData, int columnCount, char** columns, char**)
{
    if (columnCount < 3)
        return 0;
    TargetOf<CharacteristicKeyMap>(userData)[{Text(columns[0]), Text(columns[1])}] = ColumnToInt(columns[2]);
    return 0;
}

} // namespace Corvane::JuceCorvaneLib
