#pragma once
// The preference strategy that keeps nothing: for programs that must not read or write the user's
// preferences file.
#include "slcc/src/Controller/IPreferences.h"

namespace Corvane::SonicLoom
{

class NoPreferences : public IPreferences
{
public:
    std::string GetPrefFile() override { return {}; }
    std::vector<PreferenceEntry> GetPrefs() const override { return {}; }
    void SetPref(const std::string&, const std::string&,
                 const std::optional<std::string>& = std::nullopt) override
    {
    }
    void RemovePref(const std::string&, const std::optional<std::string>& = std::nullopt) override {}
    bool Load() override { return false; }
    bool Save() override { return false; }
    bool IsValidText(const std::string&) const override { return false; }
    std::string Find(const std::string&, const std::optional<std::string>&) const override { return {}; }
};

} // namespace Corvane::SonicLoom
