#pragma once

// One variable of a "for" element: a range of numbers or letters, or a list of values. Each
// pass writes the current value as a string constant (and, when asked, a double constant) for
// the loop body to read.

#include "basictools/xml/xml_tools.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class BasicShared;

class ForLoopSource
{
public:
    // Moves to the next value and writes it; false once exhausted (its constants are erased).
    bool Next(BasicShared& shared, bool registerAsDouble);
    // Erases the value of a variable that a loop leaves before the variable is exhausted (the
    // loop stopped because another variable ran out first).
    void Discard(BasicShared& shared, bool registerAsDouble);

    std::string name;
    std::string from;
    std::string to;
    std::string current;
    bool descending = false;
    bool inclusive = true;
    std::int32_t step = 1;
    bool numeric = true;
    std::vector<std::string> items;
    std::size_t index = 0;

private:
    bool Finish(BasicShared& shared, bool registerAsDouble);
};

// The variables of a "for" element in group order, its "index" variable last.
std::vector<ForLoopSource> ParseForSources(const xml_tools::Node* forElement, BasicShared& shared);

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
