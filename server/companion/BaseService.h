#pragma once

// Ready-made IService from which a service plug-in derives its concrete service: it holds the
// service's name and its servants, which the derived service adds while it is constructed.

#include "server/include/IServant.h"
#include "server/include/IService.h"

#include <string>
#include <vector>

namespace Corvane::Companion
{

class BaseService : public IService
{
public:
    // One route of the service; the endpoint is kept exactly as added.
    class Servant : public IServant
    {
    public:
        Servant(ServantType type, std::string endPoint, ServantFunction function);

        ServantType GetType() const override { return type_; }
        char const* GetEndPoint() const override { return endPoint_.c_str(); }
        ServantFunction GetFunction() const override { return function_; }

    private:
        ServantType type_;
        std::string endPoint_;
        ServantFunction function_;
    };

    explicit BaseService(std::string name);
    virtual ~BaseService();

    BaseService(BaseService const&) = delete;
    BaseService& operator=(BaseService const&) = delete;

    char const* GetName() const override { return name_.c_str(); }
    // The address stays valid until the next AddServant.
    IServant const* GetServant(unsigned int index) const override;
    unsigned int GetServantCount() const override { return static_cast<unsigned int>(servants_.size()); }

protected:
    // Throws InvalidArgument "Invalid url path." for an endpoint the path rule rejects.
    void AddServant(ServantType type, char const* endPoint, ServantFunction function);

private:
    std::vector<Servant> servants_;
    std::string name_;
};

} // namespace Corvane::Companion
