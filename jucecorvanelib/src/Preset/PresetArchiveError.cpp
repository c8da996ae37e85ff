#include "jucecorvanelib/src/Preset/PresetArchiveError.h"

namespace Corvane::JuceCorvaneLib
{

namespace
{

std::string BuildMessage(PresetArchiveError::Kind kind, const std::string& detail)
{
    std::string text;
    switch (kind)
    {
    case PresetArchiveError::Kind::InputStreamError:
        text = "input stream error";
        break;
    case PresetArchiveError::Kind::OutputStreamError:
        text = "output stream error";
        break;
    case PresetArchiveError::Kind::InvalidSignature:
        text = "invalid signature";
        break;
    case PresetArchiveError::Kind::UnsupportedVersion:
        text = "unsupported version";
        break;
    }
    if (!detail.empty())
        text += ": " + detail;
    return text;
}

} // namespace

PresetArchiveError::PresetArchiveError(Kind kind, const std::string& detail)
    : std::runtime_error(BuildMessage(kind, detail)), mKind(kind)
{
}

} // namespace Corvane::JuceCorvaneLib
