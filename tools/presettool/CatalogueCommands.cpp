#include "tools/presettool/CatalogueCommands.h"

#include "jucecorvanelib/src/PresetBrowser/CatalogueSchema.h"
#include "jucecorvanelib/src/PresetBrowser/Database.h"
#include "jucecorvanelib/src/PresetBrowser/RowReaders.h"
#include "jucecorvanelib/src/PresetBrowser/SqliteCatalogue.h"

#include <iostream>

namespace Corvane::PresetTool
{

int RunCatalogueInit(const std::vector<std::string>& arguments)
{
    using namespace Corvane::JuceCorvaneLib;
    if (arguments.size() != 1)
    {
        std::cerr << "usage: presettool catalogue-init FILE\n";
        return 2;
    }
    Database database;
    SqliteCatalogue catalogue(database, arguments[0]);
    if (!catalogue.Open())
    {
        std::cerr << "cannot open the catalogue " << arguments[0] << "\n";
        return 1;
    }
    std::string tables;
    RowTarget<std::string> target{&tables};
    database.execute(SqlCountTables, &SingleTextRowReader, &target);
    std::cout << arguments[0] << ": " << tables << " tables\n";
    return 0;
}

} // namespace Corvane::PresetTool
