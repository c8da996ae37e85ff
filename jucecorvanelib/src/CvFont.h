#pragma once

// Process-wide font manager of the UI library: turns a font name (an installed family or a
// file of the "fonts/" resource folder) into a juce::Font, remembers every answer, and maps a
// typeface's family back to the name a layout asked for.

#include "jucecorvanelib/src/CaseChecker.h"
#include "logging/CSingleton.h"

#include <absl/container/flat_hash_map.h>
#include <juce_graphics/juce_graphics.h>

#include <map>
#include <string>

namespace Corvane::JuceCorvaneLib
{

class CvFont : public CSingleton<CvFont>, public CaseChecker
{
public:
    CvFont();
    ~CvFont() override;

    // Throws CException when the name is no installed family and no loadable font file.
    juce::Font GetFont(const std::string& name);
    juce::Typeface::Ptr LoadFont(const std::string& fileName);
    std::string GetFontName(const std::string& typefaceName) const;

private:
    std::map<std::string, juce::Font> m_fonts;
    juce::StringArray m_typefaceNames;
    absl::flat_hash_map<std::string, std::string> m_requestedNames;
};

} // namespace Corvane::JuceCorvaneLib
