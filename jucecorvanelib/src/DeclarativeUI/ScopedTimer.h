#pragma once

// The UI builder's scoped timer: a CTiming that also hands its result to an optional sink, so
// that a tool can collect the durations of a build's steps.

#include "jucecorvanelib/src/DeclarativeUI/CTiming.h"

#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI::Performance
{

class TimingSink
{
public:
    virtual ~TimingSink() = default;
    virtual void Receive(const std::string& name, const std::string& unit, float value) = 0;
};

class ScopedTimer : public CTiming
{
public:
    ScopedTimer(std::string name, TimingSink* sink, int level);
    ~ScopedTimer() override;

private:
    TimingSink* sink;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI::Performance
