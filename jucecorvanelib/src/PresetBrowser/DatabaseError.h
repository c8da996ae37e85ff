#pragma once

// Failure of a catalogue statement carried as an exception, with the engine's result code. Callers
// of Database::execute catch it around their statements; the wrapper itself never throws it.

#include <stdexcept>
#include <string>

namespace Corvane::JuceCorvaneLib
{

class DatabaseError : public std::runtime_error
{
public:
    DatabaseError(const std::string& message, int code) : std::runtime_error(message), mCode(code) {}

    int GetCode() const { return mCode; }

private:
    int mCode;
};

} // namespace Corvane::JuceCorvaneLib
