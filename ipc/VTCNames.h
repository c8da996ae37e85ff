#pragma once

// The wire names shared by the control center and the agent: envelope keys,
// command type names, the two reply status texts and the socket name prefix.
// Both programs take them from here so that they can never disagree.

namespace Corvane
{
namespace IPC
{
namespace VTCNames
{

// Envelope keys of every message.
inline constexpr const char* kTypeKey = "type";
inline constexpr const char* kTimestampKey = "timestamp";

// Reply keys.
inline constexpr const char* kStatusKey = "status";
inline constexpr const char* kErrorKey = "error";
inline constexpr const char* kStatusSuccess = "success";
inline constexpr const char* kStatusFailure = "failure";
// Type name of an error reply.
inline constexpr const char* kErrorType = "error";

// Payload keys.
inline constexpr const char* kPortKey = "port";
inline constexpr const char* kDeviceKey = "device";
inline constexpr const char* kVendorIdKey = "vendorId";
inline constexpr const char* kProductIdKey = "productId";
inline constexpr const char* kSerialKey = "serial";
inline constexpr const char* kUidKey = "uid";
inline constexpr const char* kLocationIdKey = "locationId";

// Command type names.
inline constexpr const char* kSwitchDevice = "switch_device";
inline constexpr const char* kSwitchHttpPort = "switch_http_port";
inline constexpr const char* kStartHttpServer = "start_http_server";
inline constexpr const char* kStopHttpServer = "stop_http_server";
inline constexpr const char* kActivateWindow = "activate_window";

// Error texts of replies.
inline constexpr const char* kUnknownClient = "unknown_client";
inline constexpr const char* kUnparseableMessage = "unparseable_message";
inline constexpr const char* kInvalidMessage = "invalid_message";
inline constexpr const char* kUnknownCommand = "unknown_command";
inline constexpr const char* kSwitchFailed = "switch_failed";

// Endpoint names of the two programs.
inline constexpr const char* kControlCenterServer = "SlccServer";
inline constexpr const char* kControlCenterClient = "SlccClient";
inline constexpr const char* kAgentServer = "SlccAgentServer";
inline constexpr const char* kAgentClient = "SlccAgentClient";

// Socket files are named this prefix followed by the server name.
inline constexpr const char* kSocketPrefix = "Corvane.";

} // namespace VTCNames
} // namespace IPC
} // namespace Corvane
