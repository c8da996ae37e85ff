#pragma once

// The device-control service of API version 1: to the server an IService whose servants are the
// version-1 routes, to the host's event pump an IUpdateProvider. Handlers are const and keep no
// state; the device work is done by the dispatcher it owns.

#include "httploom/api/Api.h"
#include "httploom/api/DeviceDirectory.h"
#include "httploom/v1/Converter.h"
#include "server/companion/BaseService.h"
#include "server/include/IUpdateProvider.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <unordered_map>

namespace Corvane::Companion
{
class IRequest;
class IResponse;
} // namespace Corvane::Companion

namespace Corvane::HttpLoom
{

class SonicloomHttpApiV1 : public Companion::BaseService, public Companion::IUpdateProvider
{
public:
    static constexpr int kApiVersion = 1;
    static constexpr const char* kServiceName = "sonicloomhttpapi_v1";

    // The directory outlives the service (the host keeps its device manager alive).
    explicit SonicloomHttpApiV1(const LoomApi::DeviceDirectory& directory);
    // With the model registries given by the caller.
    SonicloomHttpApiV1(const LoomApi::DeviceDirectory& directory, LoomApi::Api::ModelApis models);
    // Owning the directory (an adapter over the host's device manager).
    explicit SonicloomHttpApiV1(std::unique_ptr<LoomApi::DeviceDirectory> directory);
    ~SonicloomHttpApiV1() override;

    void GetUpdate(char* buffer, int& length) const override;

    const Converter* GetFormat(const std::string& path) const;

    void Get(Companion::IRequest const& request, Companion::IResponse& response) const;
    void ParentGet(Companion::IRequest const& request, Companion::IResponse& response) const;
    void Put(Companion::IRequest const& request, Companion::IResponse& response) const;
    void Post(Companion::IRequest const& request, Companion::IResponse& response) const;
    void ParentPost(Companion::IRequest const& request, Companion::IResponse& response) const;
    void PresetPost(Companion::IRequest const& request, Companion::IResponse& response) const;
    LoomApi::Status TraversalSet(const std::string& device, const std::string& path,
                                 const nlohmann::json& value) const;

    const LoomApi::Api& GetApi() const { return mApi; }

private:
    void AddV1Servant(Companion::ServantType type, const char* path, Companion::ServantFunction function);
    void AddRoutes();
    void AddFormats();

    std::unique_ptr<LoomApi::DeviceDirectory> mOwnedDirectory;
    LoomApi::Api mApi;
    std::unordered_map<std::string, std::unique_ptr<Converter>> mFormats;
};

} // namespace Corvane::HttpLoom
