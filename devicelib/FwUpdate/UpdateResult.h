#pragma once

#include <cstdint>

namespace Corvane::FwUpdate
{

// Outcome of every firmware-update operation: package reading, one DFU run, a whole package
// run. 0 is success; the controller shows the text of any other code to the user.
enum UpdateResult : int32_t
{
    UpdateOk = 0,
    GenericError = 1,
    DeviceNotFound = 2,
    CannotReadPackageInfo = 3,
    PackagePathNotFound = 4,
    DescriptionFileNotFound = 5,
    InvalidDescriptionFile = 6,
    InvalidPackageFile = 7,
    FailedToOpenPackageFile = 8,
    FailedToOpenDescriptionFile = 9,
    NotEnoughSpace = 10,
    MalformedPackage = 11,
    GenericReadPackageError = 12,
    InvalidDestinationDirectory = 13,
    UpdaterSetupError = 14,
    UpdaterTeardownError = 15,
    FailedToRestartInBootloader = 16,
    FailedToLoadFileInMemory = 17,
    UpdateError = 18,
    DeviceRebootTimeout = 19,
    FailedToGetLatestComponents = 20,
    FailedToCheckComponents = 21,
    FailedToDownloadComponents = 22,
    FailedToInstallDriver = 23,
};

// The text shown for a code; "Unknown error code" outside the table, empty for success.
const char* UpdateResultText(int32_t code);

} // namespace Corvane::FwUpdate
