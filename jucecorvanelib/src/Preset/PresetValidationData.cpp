// The fixed data of the pack validation: the display texts of the issue codes, the accepted
// tribute artists and the brand word.

#include "jucecorvanelib/src/Preset/PresetValidation.h"

namespace Corvane::JuceCorvaneLib
{

namespace
{

const char* const kIssueTexts[] = {
    "Comment shoud start with a capital letter ",
    "Comment shoud finish with '.'",
    "[Preset] invalid [( ] instead of [(]",
    "[Preset] invalid [ )] instead of [)]",
    "[Preset] name should not contain _",
    "[Preset] All word should start with a capital letter",
    "Pack name should not contain _",
    "Invalid Instrument Variation",
    "Invalid Factory for file",
    "Invalid Favorite for file",
    "Invalid Styles",
    "Invalid Subtype",
    "Macro - invalid min or max value",
    "Macro - corrupted macro on main slot",
    "Varnexa - All parts should be ON in the studio",
    "Invalid param __STATE__RESERVED__ on the preset",
    "Preset have custom QXN control panel assignments",
    "Guideline",
    "All pack word should start with a capital letter",
    "Comment must have at least 20 characters",
    "No comments",
    "Pack name length should be",
    "Invalid Type",
    "Invalid Sound Designer",
    "Invalid Tribute Artist",
    "Invalid Pack",
    "Invalid PackName for file",
    "Invalid PresetName for file (does not match the filesystem)",
    "The sample used by the preset cannot be found on the filesystem",
    "Preset name should not contain the word zorq",
    "Invalid char in preset name",
    "Filename Check not passed",
    "Preset name is too long",
    "Invalid char in sample name",
    "Invalid file",
    "Invalid Mode for Varnexa preset file",
    "Invalid PresetData Version for file",
    "Invalid PresetDataVersion for file",
    "Invalid Header Boost for file",
    "Invalid Metadata PlaylistPreset for file",
    "Invalid Instrument ID",
    "Invalid value for slot",
    "Error in algorithm",
    "Invalid Preset Data for file",
    "Preset's comment may contain spell errors",
    "Preset's name may contain spell errors",
    "Missing or Invalid instrument version",
    "Preset contains negative parameter values",
};
static_assert(sizeof kIssueTexts / sizeof kIssueTexts[0] == 48, "one text per issue code");

} // namespace

const std::unordered_set<std::string> AcceptedTributeArtists = {
#include "jucecorvanelib/src/Preset/AcceptedTributeArtists.inc"
};

// An invented word that no firm uses, standing for the other maker's brand.
const std::string kPresetBrandWord = "zorq";
const std::unordered_set<std::string> kPresetBrandWordExemptions = {"Zorq Lullaby"};

std::string GetPresetIssueText(int code)
{
    if (code < 0 || code >= 48)
        return std::string();
    return kIssueTexts[code];
}

std::string GetPresetIssueHelp(int code)
{
    switch (code)
    {
    case 10:
        return "Remove characteristics not authorized.";
    case 11:
        return "Force the type according to the subtype.";
    case 12:
        return "Reset Min-Max to 0-1 and change macro value while keeping the parameter value when it's "
               "possible";
    case 13:
        return "Reset invalid (invisible) macro on slot 0, keep existing macros on slot 1.";
    case 14:
        return "Set Parts to Active.";
    default:
        return std::string();
    }
}

} // namespace Corvane::JuceCorvaneLib
