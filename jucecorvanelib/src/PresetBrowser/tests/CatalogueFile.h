#pragma once

// A catalogue file in a fresh temporary folder (which SONICLOOM_ROOT points at while it lives), opened
// into a Database of its own or into the given one, with helpers that read rows back as texts.

#include "jucecorvanelib/src/PresetBrowser/Database.h"
#include "jucecorvanelib/src/PresetBrowser/SqliteCatalogue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace Corvane::JuceCorvaneLib::Testing
{

using Rows = std::vector<std::vector<std::string>>;

class CatalogueFile
{
    Database ownDatabase;

public:
    explicit CatalogueFile(Database* into = nullptr,
                           std::chrono::milliseconds busyTimeout = SqliteCatalogue::kDefaultBusyTimeout)
        : database(into != nullptr ? *into : ownDatabase)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "catalogue-test-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        ::setenv("SONICLOOM_ROOT", folder.c_str(), 1);
        path = folder + "/catalogue.db";
        catalogue = std::make_unique<SqliteCatalogue>(database, path, busyTimeout);
        EXPECT_TRUE(catalogue->Open());
    }
    ~CatalogueFile()
    {
        catalogue.reset();
        ::unsetenv("SONICLOOM_ROOT");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    CatalogueFile(const CatalogueFile&) = delete;
    CatalogueFile& operator=(const CatalogueFile&) = delete;

    // Every row of the statement, NULL read as "NULL".
    Rows Query(const std::string& sql, const SqlValues& values = {})
    {
        Rows rows;
        EXPECT_EQ(database.execute(sql, values, &CollectRow, &rows), 0) << sql;
        return rows;
    }
    // The first column of the first row, empty when there is none.
    std::string Value(const std::string& sql, const SqlValues& values = {})
    {
        const Rows rows = Query(sql, values);
        return rows.empty() || rows.front().empty() ? std::string() : rows.front().front();
    }
    int Count(const std::string& table) { return std::stoi(Value("SELECT COUNT(*) FROM " + table)); }

    Database& database;
    std::string folder;
    std::string path;
    std::unique_ptr<SqliteCatalogue> catalogue;

private:
    static int CollectRow(void* userData, int columnCount, char** columns, char**)
    {
        auto& rows = *static_cast<Rows*>(userData);
        rows.emplace_back();
        for (int i = 0; i < columnCount; ++i)
            rows.back().emplace_back(columns[i] != nullptr ? columns[i] : "NULL");
        return 0;
    }
};

} // namespace Corvane::JuceCorvaneLib::Testing
