#include "slcc/src/Controller/MixerPresetStore.h"

#include "basictools/ConfinedPath.h"
#include "basictools/Resources.h"
#include "basictools/StandardFolders.h"
#include "logging/CSingleton.h"
#include "slcc/src/Controller/MixerPresetFileManager.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Corvane::SonicLoom
{

namespace fs = std::filesystem;

namespace
{
constexpr char kExtension[] = ".pbp";
}

MixerPresetStore::MixerPresetStore(std::string factory, std::string user)
    : factoryRoot(std::move(factory)), userRoot(std::move(user))
{
}

MixerPresetStore MixerPresetStore::ForApplication()
{
    return MixerPresetStore(CSingleton<Resources>::getInstance()->GetResourcesFolder() + "preset",
                            GetUserConfigFolder() + "preset");
}

std::vector<MixerPresetStore::Entry> MixerPresetStore::List() const
{
    std::vector<Entry> entries;
    for (const std::string& root : {factoryRoot, userRoot})
    {
        std::error_code error;
        fs::recursive_directory_iterator walk(root, error);
        for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error))
        {
            const fs::path& path = walk->path();
            if (!walk->is_regular_file(error) || path.extension() != kExtension)
                continue;
            entries.push_back(Entry{path.stem().string(), path.parent_path().filename() == "Factory"});
        }
    }
    return entries;
}

std::optional<std::string> MixerPresetStore::FileOf(const std::string& name, bool factory) const
{
    const std::string folder = factory ? factoryRoot + "/Factory" : UserFolder();
    return ConfineName(folder, name + kExtension);
}

void MixerPresetStore::Save(MixerPresetFileManager& files, const std::string& name) const
{
    const std::string file = UserFileOf(name);
    std::error_code error;
    fs::create_directories(UserFolder(), error);
    if (error)
        throw std::runtime_error("Cannot create the preset folder " + UserFolder() + ": " + error.message());
    files.ExportMixerPreset(file);
}

void MixerPresetStore::Rename(const std::string& oldName, const std::string& newName) const
{
    const std::string from = UserFileOf(oldName);
    const std::string to = UserFileOf(newName);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(from, error)))
        return;
    fs::rename(from, to, error);
    if (error)
        throw std::runtime_error("Cannot rename " + from + " to " + to + ": " + error.message());
}

void MixerPresetStore::Remove(const std::string& name) const
{
    const std::string file = UserFileOf(name);
    std::error_code error;
    fs::remove(file, error);
    if (error)
        throw std::runtime_error("Cannot remove " + file + ": " + error.message());
}

std::string MixerPresetStore::CutName(const std::string& name, std::int32_t maxLength)
{
    if (maxLength < 0 || name.size() <= static_cast<std::size_t>(maxLength))
        return name;
    return name.substr(0, static_cast<std::size_t>(maxLength));
}

bool MixerPresetStore::IsValidPresetFileName(std::string_view name)
{
    if (name.empty())
        return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) >= 128 ||
            std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
            return false;
    return true;
}

std::string MixerPresetStore::UserFolder() const
{
    return userRoot + "/User";
}

std::string MixerPresetStore::UserFileOf(const std::string& name) const
{
    const std::optional<std::string> file = FileOf(name, false);
    if (!file)
        throw std::runtime_error("The preset name " + name + " is not a plain file name");
    return *file;
}

} // namespace Corvane::SonicLoom
