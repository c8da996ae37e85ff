#include "jucecorvanelib/src/CvFont.h"

#include "basictools/CException.h"
#include "basictools/Resources.h"
#include "jucecorvanelib/src/DeclarativeUI/LogLocation.h"
#include "logging/Log.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

CvFont::CvFont()
{
    m_typefaceNames = juce::Font::findAllTypefaceNames();
    m_typefaceNames.add("<Sans-Serif>");
    m_typefaceNames.add("<Serif>");
    m_typefaceNames.add("<Monospaced>");
}

CvFont::~CvFont() = default;

juce::Font CvFont::GetFont(const std::string& name)
{
    if (const auto found = m_fonts.find(name); found != m_fonts.end())
        return found->second;

    juce::Font font;
    const juce::String wanted = juce::String::fromUTF8(name.c_str());
    bool installed = false;
    for (const auto& typeface : m_typefaceNames)
    {
        if (typeface == wanted)
        {
            font.setTypefaceName(wanted);
            installed = true;
            break;
        }
    }
    if (!installed)
    {
        WriteLog("gui", ELogLevel::Info, DUI_LOG_LOCATION("GetFont"), "Font ", name,
                 " not available on the system");
        font = juce::Font(LoadFont(name));
    }
    m_requestedNames.try_emplace(font.getTypefaceName().toStdString(), name);
    m_fonts.emplace(name, font);
    return font;
}

juce::Typeface::Ptr CvFont::LoadFont(const std::string& fileName)
{
    std::string path;
    if (!CSingleton<Resources>::getInstance()->GetFilePath("fonts/" + fileName, path))
        throw CException("Font " + fileName + " not existing on folder fonts/", "LoadFont", __LINE__);
    Check(path);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw CException("Failed to open file " + path, "LoadFont", __LINE__);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto typeface = juce::Typeface::createSystemTypefaceFor(bytes.data(), bytes.size());
    if (typeface == nullptr)
        throw CException("Failed to open file " + path, "LoadFont", __LINE__);
    return typeface;
}

std::string CvFont::GetFontName(const std::string& typefaceName) const
{
    const auto found = m_requestedNames.find(typefaceName);
    return found == m_requestedNames.end() ? typefaceName : found->second;
}

} // namespace Corvane::JuceCorvaneLib
