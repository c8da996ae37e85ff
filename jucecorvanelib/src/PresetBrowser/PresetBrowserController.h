#pragma once

// The preset browser's controller: owns the catalogue's Database and keeps the catalogue's rows
// (packs, types, variations, presets and their links, tags, playlists, status values) and the result
// rows of the last listing; scans the preset folders into the catalogue and turns the browser's filter
// state into queries. Statements run on the calling thread's connection; outside values are bound,
// while keys travel as decimal texts (empty for none) made by the code itself.

#include "jucecorvanelib/src/Preset/PresetDataId.h"
#include "jucecorvanelib/src/PresetBrowser/BoundText.h"
#include "jucecorvanelib/src/PresetBrowser/BrowseMenuEntry.h"
#include "jucecorvanelib/src/PresetBrowser/CatalogueColumnFilter.h"
#include "jucecorvanelib/src/PresetBrowser/CatalogueKeyCache.h"
#include "jucecorvanelib/src/PresetBrowser/CatalogueSchema.h"
#include "jucecorvanelib/src/PresetBrowser/ConditionStream.h"
#include "jucecorvanelib/src/PresetBrowser/Database.h"
#include "jucecorvanelib/src/PresetBrowser/PlaylistPresetEntry.h"
#include "jucecorvanelib/src/PresetBrowser/PresetListEntry.h"
#include "jucecorvanelib/src/PresetBrowser/PresetScanContext.h"
#include "jucecorvanelib/src/PresetBrowser/PresetScanReaders.h"
#include "jucecorvanelib/src/PresetBrowser/RowReaders.h"
#include "jucecorvanelib/src/PresetBrowser/ScanPlaylist.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class IPresetManager;
class PresetData;

class PresetBrowserController
{
public:
    using Metadata = std::map<std::string, std::string>;

    PresetBrowserController();
    virtual ~PresetBrowserController();
    PresetBrowserController(const PresetBrowserController&) = delete;
    PresetBrowserController& operator=(const PresetBrowserController&) = delete;

    Database& GetDatabase() { return mDatabase; }

    // What the preset manager and the preset loader ask of the browser, answered from the catalogue
    // and the presets root; the view notices are kept for views to come.
    // Rebuilds the filtered result list and the browser's rows.
    virtual void filterPresetList(bool apply, bool showCurrent);
    // Scans the folders of the browsed instruments under the presets root; true when a preset was
    // new or changed. With notify the list is refreshed.
    virtual bool RefreshPresetList(bool notify);
    virtual void AddOrUpdatePreset(const PresetDataId& presetId, const std::string& filePath, bool hidden,
                                   bool update);
    // By name, pack, instrument and factory flag, or with byNameInBank by name within its pack.
    virtual bool PresetExists(const PresetDataId& presetId, bool byNameInBank);
    // The file of a preset, empty when the catalogue has none.
    virtual std::string GetPresetPath(const PresetDataId& presetId, bool matchFactory);
    virtual bool PresetNameExists(const std::string& name);
    virtual bool BankNameExists(const std::string& name);
    // After a preset was applied, and before one is saved.
    virtual void PresetApplied(const PresetData& preset);
    virtual void PresetSaving(PresetData& preset);
    // After a load went through the loader; partSlot when it went into a part slot.
    virtual void PresetLoaded(bool partSlot);
    // The current instrument's folder under the presets root (the user's presets folder when no
    // root is set); the manager writes user presets under its parent.
    virtual std::string GetPresetsFolder();
    // The instruments whose presets the browser offers.
    virtual std::vector<std::uint32_t> GetInstrumentIds();
    // The current playlist and its selected entry (-1: none).
    virtual std::vector<PlaylistPresetEntry> GetPlaylistEntries();
    virtual int GetSelectedPlaylistEntry();

    // The manager that owns the controller; set when it is installed.
    IPresetManager* presetManager = nullptr;

    // Single rows and keys. Adds answer the row's key, 0 when none.
    int WriteStatusValue(const std::string& name, const std::string& value);
    int AddPack(const std::string& name, bool factory);
    int AddType(const std::string& name);
    int AddSubtype(const std::string& name, const std::string& typeName);
    // The key of the instrument's variation, 1 for an instrument without variation information or an
    // index it does not have; with write, the row is added or renamed first.
    int GetOrAddVariation(int variationIndex, int instrumentId, bool write);
    void UpdatePresetRecord(const std::string& presetKey, const std::string& soundDesignerKey, bool favorite,
                            const std::string& comment, std::uint64_t timeLastSave, const std::string& mode,
                            const std::string& typeKey, const std::string& subtypeKey,
                            const std::string& packKey, const std::string& artistKey,
                            const std::string& variationKey, const std::string& name,
                            const std::string& filePath, bool setComment, bool setFavorite,
                            bool hideInBrowser, unsigned int instrumentKey,
                            const std::string& instrumentVersion, unsigned int instrumentKeyPart1,
                            unsigned int instrumentKeyPart2, int variationPart1Key, int variationPart2Key,
                            const std::string& instrumentVersionPart1,
                            const std::string& instrumentVersionPart2, const Metadata& metadata,
                            bool updateMetadata);
    void LinkPresetToCharacteristics(const PresetDataId::CharacteristicsMap& characteristics,
                                     const std::string& presetKey,
                                     const CharacteristicKeyMap& characteristicKeys);
    void SetPresetProductIds(const std::string& presetKey, const std::vector<int>& productIds);
    void SetPresetMetadata(const std::string& presetKey, const Metadata& metadata);
    void SetFavorite(const std::vector<std::string>& presetKeys, bool favorite);
    std::string GetPresetKeyFromPath(const std::string& filePath);
    std::string FindPresetFilePath(const PresetDataId& presetId, bool matchFactory);
    void RenamePresetFilePath(const std::string& oldPath, const std::string& newPath);
    void RenamePack(const std::string& oldName, const std::string& newName);
    void DeletePackIfUnused(const std::string& name);
    // The rows that refer to the presets stay until PurgeUnusedCatalogueRows.
    void DeletePresets(const std::vector<std::string>& presetKeys, bool useTransaction);
    // Deletes the rows of table whose key column no row of sourceTable names in column. Every
    // argument is a fixed name of the catalogue, never outside text.
    void DeleteUnreferencedRows(const std::string& table, const std::string& column,
                                const std::string& sourceTable, const std::string& extraCondition,
                                const std::string& keyColumn);
    // Removes unused user packs, types, sub-types, designers, artists and characteristics, and the
    // links of deleted presets and tags. Factory packs stay.
    void PurgeUnusedCatalogueRows(bool useTransaction);

    // Tags and playlists. Instrument, tag and playlist keys are key texts.
    std::vector<MenuTag> GetMenuTags(bool onlyShownInMenu);
    std::vector<std::string> GetPresetTags(const std::string& filePath);
    std::set<std::string> GetTagsOfPresets(const std::vector<std::string>& filePaths);
    std::string GetTagKey(const std::string& name);
    std::string GetTagNameByDisplayName(const std::string& displayName);
    void SetTagDisplayName(const std::string& tagKey, const std::string& displayName);
    void AddTag(const std::string& name, const std::string& displayName, int idx, bool showInMenu,
                const std::string& colour);
    void UpdateTag(const std::string& tagKey, const std::string& name, const std::string& displayName,
                   int idx, bool showInMenu, const std::string& colour);
    void SetTagShownInMenu(const std::string& tagKey, bool show);
    std::vector<std::string> GetPlaylistNames(const std::string& instrumentKey);
    void AddPlaylist(const std::string& name, const std::string& instrumentKey, int idx);
    std::string GetPlaylistKey(const std::string& name, const std::string& instrumentKey);
    void AddPlaylistSong(const std::string& playlistKey, const std::string& name, int idx);
    std::string GetPlaylistSongKey(const std::string& playlistKey, const std::string& name);
    bool PlaylistHasSong(const std::string& playlistName, const std::string& instrumentKey,
                         const std::string& songName);

    // Batch inserts of the values a scan or an import collected, then the keys read back at once.
    void AddPacks(const std::set<std::pair<std::string, bool>>& packs);
    void AddSoundDesigners(const std::set<std::string>& names);
    // Removes the empty name (a preset without artist) from the caller's set first.
    void AddArtists(std::set<std::string>& names);
    // The Instruments rows from the instrument registry, then each instrument's variations.
    void AddInstruments(const std::set<int>& instrumentIds);
    void AddTypes(const std::set<std::string>& names);
    void AddTypesV1(const std::set<std::string>& names);
    // (sub-type name, type name); pairs whose type is not in the catalogue are left out.
    void AddSubtypes(const std::set<std::pair<std::string, std::string>>& subtypes);
    std::string GetCharacteristicTypeKey(const std::string& typeName);
    // Characteristic names by type; missing types are added first.
    void AddCharacteristics(const std::map<std::string, std::vector<std::string>>& characteristics);
    void AddCharacteristics(const std::map<std::string, std::set<std::string>>& characteristics);
    CatalogueKeyCache LoadCatalogueKeys();
    CharacteristicKeyMap LoadCharacteristicKeys();

    // The rows of the last listing.
    // Mode 1 shuffles the leading favourites and the rest apart; any other mode all rows.
    void ShuffleResults(int mode);
    PresetDataId GetResultAt(int row);
    std::vector<std::string> CollectResultPathsAtRows(const std::vector<int>& rows);
    void SetCurrentPresetInfo(const PresetDataId& presetId, const std::string& filePath, int row);
    // The result list's type column: the sub-type (or type), "Other <type>", or "<type> > <sub-type>"
    // when sorted by type.
    std::string GetTypeLabel(const PresetDataId& presetId, int primarySort);
    std::vector<std::string> GetTaxonomyTypeNames();
    // The sub-types of the type that presets use, with the type's standard ones, sorted without case.
    std::vector<std::string> GetSubtypesOfType(const std::string& typeName, int instrumentId);

    // The library scan. root: one instrument's preset folder; knownFiles: the catalogue's files with
    // their stored times (LoadKnownPresetFiles), unreadable changed files are removed from it;
    // folderFilter: only pack folders of that name (any case). True when a preset was new or changed.
    bool processPresetsFiles(const std::string& root, PresetScanContext::KnownFiles& knownFiles,
                             const std::string& folderFilter, bool hideAll);
    // Queues a new or changed preset file; true also for a known unchanged one.
    bool CheckPresetFile(PresetScanContext& context, const std::string& path);
    void updatePresetFromFile(const PresetDataId& id, const std::string& presetKey, CatalogueKeyCache& keys,
                              std::uint64_t time, bool hidden);
    PresetScanContext::KnownFiles LoadKnownPresetFiles();

    // Listings.
    struct FilterClauses
    {
        BoundText packs, types, characteristics, instrument, variations, artists, designers, search;
        std::string joins;
        BoundText prefix;
    };
    // The statements of one refresh: the listing, its condition part, and the instruments present.
    struct FilterQueries
    {
        BoundText listing;
        BoundText condition;
        BoundText availability;
    };
    FilterQueries BuildFilterQueries();
    void BuildFilterClauses(const std::string& searchText, ConditionStream& conditions,
                            FilterClauses& clauses, bool skipPanels);
    // presetMode 2: any mode; factorySelector 0 factory packs, 1 user packs, 2 both.
    std::vector<PresetDataId> GetPresets(int presetMode, std::optional<std::uint32_t> instrumentKey);
    std::vector<PresetDataId> GetPresetsByTypesAndPacks(int presetMode, const std::string& packName,
                                                        int factorySelector, const std::string& typeName,
                                                        std::optional<std::uint32_t> instrumentKey,
                                                        const std::string& subtypeName,
                                                        const std::vector<std::string>& characteristics,
                                                        bool useInstrumentScope, bool scopeFlag);
    std::vector<std::string> GetTypeNames(int presetMode, const std::string& packName, int factorySelector,
                                          std::optional<std::uint32_t> instrumentKey);
    // The names of tableName (a catalogue table) matching the pattern (BuildLikePattern), bound.
    BoundText BuildCategoryNamesQuery(const std::string& likePattern, const std::string& tableName,
                                      const std::string& keyColumn);
    bool HasActiveFilters();
    bool HasActiveFiltersExceptTypes();
    // The LIKE pattern to bind for a search text: lower case between "%".
    static std::string BuildLikePattern(const std::string& text);
    void SetSearchText(const std::string& text);

    // Status, details and deletions.
    void RemoveMissingPresetFiles(const std::vector<int>& instrumentIds);
    void IncrementStatusCounter(const std::string& name);
    PresetDataId GetPresetDetails(const BoundText& condition);
    PresetDataId GetPresetDetailsByPath(const std::string& path);
    void SelectVariation(const std::string& name);
    void DeleteSelectedPresets();
    // Only a plain pack name other than "Factory" that the catalogue lists; files are removed only
    // under the presets root, the bank-pictures folder and the "Shared" folder beside the root.
    bool DeletePack(const std::string& pack);
    void RemoveFileIfPresent(const std::string& path);
    bool SelectPresetByPath(const std::string& path);
    std::string GetPresetFilePathFor(const PresetDataId& id);
    bool IsListedPack(const std::string& name);
    void EnsureFavoritesPlaylist();
    static BrowseMenuEntry& FindOrAddMenuEntry(BrowseMenuEntry& parent, const std::string& name, int kind);
    static BrowseMenuEntry& AddMenuEntry(BrowseMenuEntry& parent, const std::string& name, int kind,
                                         std::uint64_t value, const void* data);
    // Renames a user bank: its folders of every instrument, its picture, its presets' paths and its
    // row. Reserved, unknown, clashing or unplain names answer false and change nothing.
    bool RenameBank(const std::string& oldName, const std::string& newName);
    // Shows the manager's current preset (a single host preset by its first part) through
    // UpdatePresetEntry.
    void RevealCurrentPreset(bool flag);

    // Hooks. The library's bodies: the browsed instruments, no extra conditions, and the view hooks
    // keep what they receive until views exist.
    virtual std::pair<BoundText, BoundText>
    BuildInstrumentScope(const std::vector<std::string>& instrumentKeys, bool scopeFlag);
    virtual BoundText GetExtraCondition(bool skipPanels);
    virtual BoundText GetBaseCondition();
    virtual void AppendCustomFilters(ConditionStream& conditions, BoundText& typesCondition,
                                     BoundText& variationsCondition);
    virtual void OnFilterConditionChanged();
    virtual void UpdateInstrumentAvailability(const std::set<InstrumentTriple>& instruments);
    // Removes the file (only under the presets root), then its rows.
    virtual void DeletePreset(const std::string& presetKey, const std::string& filePath);
    // 0 factory packs, 1 user packs, other values all.
    virtual std::vector<std::string> GetBankNames(int selector);
    virtual void SelectRow(int row);
    virtual bool GetSelectionFlag();
    virtual void RefreshFilterPanels(bool refresh);
    // Makes the browser show the preset with this key.
    virtual void UpdatePresetEntry(const std::string& presetKey, bool flag, int mode, int row, int reason);
    virtual void AddPresetToDatabase(const PresetDataId& id, const std::string& filePath,
                                     CatalogueKeyCache& keys, std::uint64_t time, int unused, bool hidden);

    std::vector<PresetListEntry> results;
    int currentRow = -1;
    std::vector<std::string> notAllowedPaths;
    PresetDataId currentPresetId;
    int currentPresetRow = -1;
    std::string currentPresetPath;
    std::mt19937 randomEngine;

    // Browse state: the search text and the block that a refresh keeps and restores as a whole.
    struct BrowseBlock
    {
        unsigned browseMode = 0; // 0 all, 1 liked, 2 current tag, 3 user presets
        bool favoritesFirst = false;
        bool featuredFirst = false;
        unsigned primarySort = 1;
        bool primaryDescending = false;
        unsigned secondarySort = 0;
        bool secondaryDescending = false;
        bool singleResult = false;
    };
    std::string searchText;
    BrowseBlock browse;

    // The six filter groups.
    CatalogueColumnFilter characteristicsFilter{"c.name", SqlJoinCharacteristics, true};
    CatalogueColumnFilter packsFilter{"p.name"};
    CatalogueColumnFilter typesFilter{"t.name"};
    CatalogueColumnFilter variationsFilter{"v.name"};
    CatalogueColumnFilter artistsFilter{"a.name"};
    CatalogueColumnFilter soundDesignersFilter{"sd.name"};
    SmartFilledController* packsInUse = &packsFilter;

    std::vector<int> selectedRows;
    std::vector<std::string> instrumentKeys;
    std::vector<std::uint32_t> instrumentKeyValues;
    std::uint32_t currentInstrumentKey = 0;
    std::optional<int> variationFilter;
    std::string currentVariationName;
    std::string metadataCondition; // set by the owner: SQL of its own on the "metadata" alias
    std::string currentTagName;
    bool sortAfterLoad = false;
    BoundText lastFilterCondition;
    bool refreshing = false;

    std::string presetsRoot;
    std::string packImagesFolder; // the user's bank pictures
    bool batchFlag = false;
    std::vector<std::string> batchList;
    BrowseMenuEntry menuRoot;
    std::atomic<bool> scanDisabled{false};
    // Makes the object of one playlist folder met by a scan: (folder name, instrument id, controller).
    std::function<std::unique_ptr<ScanPlaylist>(const std::string&, std::uint32_t, PresetBrowserController&)>
        playlistFactory;

    // What the view hooks received, kept until views exist.
    int selectedRow = -1;
    int filterPanelRefreshes = 0;
    int filterConditionChanges = 0;
    std::string shownPresetKey;
    std::set<InstrumentTriple> instrumentAvailability;

protected:
    // One multi-row statement per chunk: head + groups of rowPlaceholders (each holding valuesPerRow
    // placeholders), values in row order; chunks stay under the engine's limit of bound values.
    void InsertRows(const std::string& head, const std::string& rowPlaceholders, std::size_t valuesPerRow,
                    const SqlValues& values);
    std::string LookupText(const std::string& sql, const SqlValues& values = SqlValues());

    Database mDatabase;

private:
    template <class Names> void AddCharacteristicsOf(const std::map<std::string, Names>& characteristics);
};

// Row reader of the listing rows (27 to 29 columns); the user data is the controller.
int ReadPresetListRow(void* userData, int columnCount, char** columns, char** names);
// Row reader of preset-information rows (18 columns and more); the user data is a vector of PresetDataId.
int ReadPresetIdRow(void* userData, int columnCount, char** columns, char** names);
// The identity of one preset-information row (columns 1 to 17).
void FillPresetIdFromInfoRow(PresetDataId& id, char** columns);

} // namespace Corvane::JuceCorvaneLib
