#pragma once

// The C entry points of the device-control plug-in. A host loads "libhttploom.so", looks these
// names up with dlsym, creates one service over its device manager and plugs it into the server.

#include "server/include/IService.h"

namespace Corvane::SonicLoomLib
{
class SLManager;
}

extern "C"
{
    // 0 with *service set; 1 for a null manager or an API version other than 1 (*service
    // untouched), or when allocation failed (*service null).
    int CreateSonicLoomHttpService(Corvane::Companion::IService** service,
                                   Corvane::SonicLoomLib::SLManager const* manager, int apiVersion);
    // 0 when destroyed or null; 1 for an API version other than 1 (nothing freed).
    int DestroySonicLoomHttpService(Corvane::Companion::IService* service, int apiVersion);
}

namespace Corvane::HttpLoom
{
using CreateServiceFunction = int (*)(Companion::IService**, SonicLoomLib::SLManager const*, int);
using DestroyServiceFunction = int (*)(Companion::IService*, int);
} // namespace Corvane::HttpLoom
