#pragma once

// Small text builders of catalogue statements: the joining of transformed texts and the insides of
// VALUES tuples. Outside values are bound as parameters instead; these serve texts the code makes.

#include <cstddef>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// The texts of the range, each passed through transform (text, length) -> std::string, joined with the
// separator. An empty range gives an empty text.
template <class Iterator, class Transform>
std::string JoinTransformed(const std::string& separator, Iterator first, Iterator last, Transform transform)
{
    std::string joined;
    for (Iterator it = first; it != last; ++it)
    {
        if (it != first)
            joined += separator;
        joined += transform(it->data(), it->size());
    }
    return joined;
}

template <class Iterator, class Transform>
std::string JoinTransformed(const char* separator, Iterator first, Iterator last, Transform transform)
{
    return JoinTransformed(std::string(separator), first, last, transform);
}

// "'" + escaped name + "'," + "1" or "0".
std::string PackTupleText(const std::string& name, bool factory);
// The leading text + "," + the key in decimal.
std::string KeyPairTupleText(const std::string& leading, int key);
// The leading text + ",'" + escaped name + "','" + escaped value + "'".
std::string MetadataTupleText(const std::string& leading, const std::string& name, const std::string& value);

// count groups of the form "(" + group + ")" joined with ", ": the VALUES rows of a multi-row insert.
std::string RepeatedTuples(const std::string& group, std::size_t count);

} // namespace Corvane::JuceCorvaneLib
