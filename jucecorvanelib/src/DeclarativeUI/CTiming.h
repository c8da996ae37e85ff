#pragma once

// Scoped timer of the whole system: measures from construction to destruction and writes
// "name : elapsed unit" to the log at its level in its category ("timing").

#include <cstdint>
#include <string>

namespace Corvane::JuceCorvaneLib
{

class CTiming
{
public:
    CTiming(std::string name, int level);
    virtual ~CTiming();
    CTiming(const CTiming&) = delete;
    CTiming& operator=(const CTiming&) = delete;

    virtual const char* UnitName() const;
    // Ends the measurement before the scope does; the log still comes at destruction.
    void Stop();
    // Whole milliseconds (or microseconds), truncated; ends the measurement when still running.
    std::int64_t Elapsed();

protected:
    std::string name;
    std::string category = "timing";
    int level = 0;
    bool milliseconds = true;
    std::int64_t start = 0;
    std::int64_t stop = 0;
};

} // namespace Corvane::JuceCorvaneLib
