// The controller's tag and playlist tables: the user's tags with the presets' tag links, and the
// playlists of an instrument with their songs.

#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"

#include <chrono>

namespace Corvane::JuceCorvaneLib
{
namespace
{
std::vector<std::string> TextList(Database& database, const std::string& sql, const SqlValues& values)
{
    std::vector<std::string> texts;
    int limit = -1;
    TextListTarget target{&texts, &limit};
    database.execute(sql, values, &TextListRowReader, &target);
    return texts;
}

std::string Placeholders(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += i == 0 ? "?" : ", ?";
    return text;
}
} // namespace

std::vector<MenuTag> PresetBrowserController::GetMenuTags(bool onlyShownInMenu)
{
    std::vector<MenuTag> tags;
    tags.reserve(7);
    RowTarget<std::vector<MenuTag>> target{&tags};
    mDatabase.execute(std::string("SELECT name, display_name, color FROM Tags_V2 ") +
                          (onlyShownInMenu ? "WHERE show_in_menu = 1 " : "") + "ORDER BY idx",
                      &MenuTagRowReader, &target);
    return tags;
}

std::vector<std::string> PresetBrowserController::GetPresetTags(const std::string& filePath)
{
    return TextList(
        mDatabase,
        "SELECT t.name FROM Tags_V2 t INNER JOIN Preset_Tags_V2 pt ON pt.tag_key = t.key_id INNER JOIN "
        "Preset_Id pi ON pi.key_id = pt.preset_key WHERE pi.file_path = ?",
        {filePath});
}

std::set<std::string> PresetBrowserController::GetTagsOfPresets(const std::vector<std::string>& filePaths)
{
    std::set<std::string> names;
    if (filePaths.empty())
        return names; // the list ('') of the unbound form matches no preset either
    RowTarget<std::set<std::string>> target{&names};
    // One statement per chunk of paths, under the engine's limit of bound values.
    for (std::size_t first = 0; first < filePaths.size(); first += Database::kMaxBoundValues)
    {
        const std::size_t count = std::min(Database::kMaxBoundValues, filePaths.size() - first);
        const auto begin = filePaths.begin() + static_cast<std::ptrdiff_t>(first);
        mDatabase.execute(
            "SELECT DISTINCT t.name FROM Tags_V2 t INNER JOIN Preset_Tags_V2 pt ON pt.tag_key = "
            "t.key_id INNER JOIN Preset_Id pi ON pi.key_id = pt.preset_key WHERE pi.file_path IN (" +
                Placeholders(count) + ")",
            SqlValues(begin, begin + static_cast<std::ptrdiff_t>(count)), &TextSetRowReader, &target);
    }
    return names;
}

std::string PresetBrowserController::GetTagKey(const std::string& name)
{
    if (name.empty())
        return std::string();
    return LookupText("SELECT key_id FROM Tags_V2 WHERE name = ?", {name});
}

std::string PresetBrowserController::GetTagNameByDisplayName(const std::string& displayName)
{
    if (displayName.empty())
        return std::string();
    return LookupText("SELECT name FROM Tags_V2 WHERE display_name = ?", {displayName});
}

void PresetBrowserController::SetTagDisplayName(const std::string& tagKey, const std::string& displayName)
{
    mDatabase.execute("UPDATE Tags_V2 SET display_name = ? WHERE key_id = " + tagKey, SqlValues{displayName});
}

void PresetBrowserController::AddTag(const std::string& name, const std::string& displayName, int idx,
                                     bool showInMenu, const std::string& colour)
{
    // A plain INSERT: a name or display name that exists already is refused by the table.
    mDatabase.execute("INSERT INTO Tags_V2 (name, display_name, idx, show_in_menu, color) VALUES (?, ?, " +
                          std::to_string(idx) + ", " + (showInMenu ? "1, " : "0, ") + "?)",
                      SqlValues{name, displayName, colour});
}

void PresetBrowserController::UpdateTag(const std::string& tagKey, const std::string& name,
                                        const std::string& displayName, int idx, bool showInMenu,
                                        const std::string& colour)
{
    mDatabase.execute("UPDATE Tags_V2 SET name = ?, display_name = ?, idx = " + std::to_string(idx) +
                          ", show_in_menu = " + (showInMenu ? "1, " : "0, ") +
                          "color = ? WHERE key_id = " + tagKey,
                      SqlValues{name, displayName, colour});
}

void PresetBrowserController::SetTagShownInMenu(const std::string& tagKey, bool show)
{
    mDatabase.execute(std::string("UPDATE Tags_V2 SET show_in_menu = ") + (show ? "1" : "0") +
                      " WHERE key_id = " + tagKey);
}

std::vector<std::string> PresetBrowserController::GetPlaylistNames(const std::string& instrumentKey)
{
    return TextList(mDatabase,
                    "SELECT name FROM Playlists_V2 WHERE instrument_key = " + instrumentKey + " ORDER BY idx",
                    {});
}

void PresetBrowserController::AddPlaylist(const std::string& name, const std::string& instrumentKey, int idx)
{
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    mDatabase.execute(
        "INSERT OR IGNORE INTO Playlists_V2 (name, instrument_key, idx, last_change) VALUES (?, " +
            instrumentKey + ", " + std::to_string(idx) + ", " + std::to_string(seconds) + ")",
        SqlValues{name});
}

std::string PresetBrowserController::GetPlaylistKey(const std::string& name, const std::string& instrumentKey)
{
    return LookupText("SELECT key_id FROM Playlists_V2 WHERE name = ? AND instrument_key = " + instrumentKey,
                      {name});
}

void PresetBrowserController::AddPlaylistSong(const std::string& playlistKey, const std::string& name,
                                              int idx)
{
    mDatabase.execute("INSERT OR IGNORE INTO Playlist_Songs (playlist_key, name, idx) VALUES (" +
                          playlistKey + ", ?, " + std::to_string(idx) + ")",
                      SqlValues{name});
}

std::string PresetBrowserController::GetPlaylistSongKey(const std::string& playlistKey,
                                                        const std::string& name)
{
    if (name.empty())
        return std::string();
    return LookupText(
        "SELECT key_id FROM Playlist_Songs WHERE playlist_key = " + playlistKey + " AND name = ?", {name});
}

bool PresetBrowserController::PlaylistHasSong(const std::string& playlistName,
                                              const std::string& instrumentKey, const std::string& songName)
{
    return !LookupText("SELECT ps.key_id FROM Playlist_Songs ps INNER JOIN Playlists_V2 p ON p.key_id = "
                       "ps.playlist_key WHERE p.name = ?  AND p.instrument_key = " +
                           instrumentKey + "  AND ps.name = ?",
                       {playlistName, songName})
                .empty();
}

} // namespace Corvane::JuceCorvaneLib
