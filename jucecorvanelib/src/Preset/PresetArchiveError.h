#pragma once

// A failure of the preset text archive: a stream that ends or breaks, a token that is not what
// the layout has there, a length or count beyond the bytes left, a wrong header. The file
// operations catch it, log it and report the failure.

#include <stdexcept>
#include <string>

namespace Corvane::JuceCorvaneLib
{

class PresetArchiveError : public std::runtime_error
{
public:
    enum class Kind
    {
        InputStreamError,
        OutputStreamError,
        InvalidSignature,
        UnsupportedVersion,
    };

    PresetArchiveError(Kind kind, const std::string& detail);

    Kind GetKind() const { return mKind; }

private:
    Kind mKind;
};

} // namespace Corvane::JuceCorvaneLib
