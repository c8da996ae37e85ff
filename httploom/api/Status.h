#pragma once

// Result of every endpoint call of the device-control API. The numbers are part of the contract
// between the endpoint functions, the dispatcher and the HTTP status mapping.

namespace Corvane::LoomApi
{

enum class Status : int
{
    None = 0,
    Ok = 1,
    Ignored = 2,
    Error = 3,
    DeviceNotFound = 4,
    InvalidDevice = 5,
    NotAvailable = 6,
    ReadOnly = 7,
    WriteOnly = 8,
    InvalidValueType = 9,
    InvalidValue = 10,
    InvalidRequest = 11,
    EmptyRequestBody = 12,
    InvalidContentType = 13,
    RequestBodyParsingFailed = 14,
    TooManyRequests = 15,
};

} // namespace Corvane::LoomApi
