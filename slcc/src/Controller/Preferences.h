#pragma once
// The preferences file "tmp/sl.pref.xml" below the resource folders: an XML list of named values,
// global or per device, read into memory, changed there and written back whole. Files of the older
// format (device key folded into the name) are converted on load.
#include "slcc/src/Controller/IPreferences.h"

namespace Corvane::SonicLoom
{

class Preferences : public IPreferences
{
public:
    explicit Preferences(std::string fileName);
    std::string GetPrefFile() override;
    std::vector<PreferenceEntry> GetPrefs() const override;
    void SetPref(const std::string& name, const std::string& value,
                 const std::optional<std::string>& device = std::nullopt) override;
    void RemovePref(const std::string& name,
                    const std::optional<std::string>& device = std::nullopt) override;
    bool Load() override;
    bool Save() override;
    std::string Find(const std::string& name, const std::optional<std::string>& device) const override;

    static const char* const DefaultFileName;

private:
    std::vector<PreferenceEntry>::iterator FindEntry(const std::string& name,
                                                     const std::optional<std::string>& device);
    bool CreatePathIfNeeded(const std::string& path);

    const std::string paramElement = "param";
    const std::string nameAttribute = "name";
    const std::string valueAttribute = "value";
    const std::string deviceAttribute = "device";
    std::vector<PreferenceEntry> entries;
    mutable std::mutex entriesLock;
    std::string fileName;
};

} // namespace Corvane::SonicLoom
