#include "jucecorvanelib/src/Preset/HunspellSpeller.h"

#include "logging/Log.h"

#include <hunspell/hunspell.hxx>

#include <filesystem>

namespace Corvane::JuceCorvaneLib
{

class HunspellSpeller::Impl
{
public:
    Impl(const std::string& affix, const std::string& dictionary)
        : mSpeller(affix.c_str(), dictionary.c_str())
    {
    }
    Hunspell mSpeller;
};

HunspellSpeller::HunspellSpeller(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
HunspellSpeller::~HunspellSpeller() = default;

std::unique_ptr<HunspellSpeller> HunspellSpeller::Load(const std::string& affixPath,
                                                       const std::string& dictionaryPath,
                                                       const std::string& customWordsPath)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(affixPath, error) ||
        !std::filesystem::is_regular_file(dictionaryPath, error))
    {
        WriteLog("common", ELogLevel::Error, "Cannot load the spelling dictionaries ", affixPath, " and ",
                 dictionaryPath);
        return nullptr;
    }
    std::unique_ptr<HunspellSpeller> speller(
        new HunspellSpeller(std::make_unique<Impl>(affixPath, dictionaryPath)));
    if (!customWordsPath.empty() && std::filesystem::is_regular_file(customWordsPath, error))
        speller->mImpl->mSpeller.add_dic(customWordsPath.c_str());
    return speller;
}

std::unique_ptr<HunspellSpeller> HunspellSpeller::LoadFromResources(const std::string& resourcesFolder)
{
    const std::string folder =
        resourcesFolder + (resourcesFolder.empty() || resourcesFolder.back() == '/' ? "" : "/");
    return Load(folder + "dictionary/en_US.aff", folder + "dictionary/en_US.dic",
                folder + "dictionary/custom_words.dic");
}

bool HunspellSpeller::Spell(const std::string& word)
{
    return mImpl->mSpeller.spell(word);
}

std::vector<std::string> HunspellSpeller::Suggest(const std::string& word)
{
    return mImpl->mSpeller.suggest(word);
}

} // namespace Corvane::JuceCorvaneLib
