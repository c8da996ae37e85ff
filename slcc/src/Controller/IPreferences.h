#pragma once
// The preference store as the controllers see it: named texts, global or kept per device, loaded
// from and saved to the preferences file. Three strategies implement it (read and write, load
// only, none); the controller base picks one when it is built.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::SonicLoom
{

struct PreferenceEntry
{
    std::string name;
    std::string value;
    std::optional<std::string> device;
};

class IPreferences
{
public:
    virtual ~IPreferences() = default;
    virtual std::string GetPrefFile() = 0;
    // A copy: the list may change under other threads once the lock is released.
    virtual std::vector<PreferenceEntry> GetPrefs() const = 0;
    virtual void SetPref(const std::string& name, const std::string& value,
                         const std::optional<std::string>& device = std::nullopt) = 0;
    virtual void RemovePref(const std::string& name,
                            const std::optional<std::string>& device = std::nullopt) = 0;
    virtual bool Load() = 0;
    virtual bool Save() = 0;
    // With the accept-any-text flag every text passes; otherwise only 7-bit texts.
    virtual bool IsValidText(const std::string& text) const;
    // The first matching entry's value, empty when none: with a device the first entry of that name
    // and device, without one the first of that name whatever its device.
    virtual std::string Find(const std::string& name, const std::optional<std::string>& device) const = 0;

    bool acceptAnyText = false;
};

} // namespace Corvane::SonicLoom
