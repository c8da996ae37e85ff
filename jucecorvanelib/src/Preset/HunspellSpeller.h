#pragma once

// The spelling checker of the preset validation: Hunspell with the resources' "dictionary/en_US"
// files and our own word list.

#include "jucecorvanelib/src/Preset/IPresetSpeller.h"

#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{

class HunspellSpeller : public IPresetSpeller
{
public:
    // Nothing when the dictionary files cannot be read (logged).
    static std::unique_ptr<HunspellSpeller>
    Load(const std::string& affixPath, const std::string& dictionaryPath, const std::string& customWordsPath);
    // The dictionaries of a resources folder ("dictionary/en_US.aff", ".dic", "custom_words.dic").
    static std::unique_ptr<HunspellSpeller> LoadFromResources(const std::string& resourcesFolder);
    ~HunspellSpeller() override;

    bool Spell(const std::string& word) override;
    std::vector<std::string> Suggest(const std::string& word) override;

private:
    class Impl;
    explicit HunspellSpeller(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

} // namespace Corvane::JuceCorvaneLib
