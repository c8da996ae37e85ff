#pragma once

// A piece of SQL text together with the values bound to its placeholders, in the order they appear:
// outside names travel beside the text, never inside it.

#include "jucecorvanelib/src/PresetBrowser/Database.h"

#include <string>
#include <utility>

namespace Corvane::JuceCorvaneLib
{

struct BoundText
{
    std::string text;
    SqlValues values;

    bool empty() const { return text.empty(); }
    // Appends the other piece: its text after this text, its values after these values.
    BoundText& operator+=(const BoundText& other)
    {
        text += other.text;
        values.insert(values.end(), other.values.begin(), other.values.end());
        return *this;
    }
};

} // namespace Corvane::JuceCorvaneLib
