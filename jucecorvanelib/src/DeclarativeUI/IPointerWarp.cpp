#include "jucecorvanelib/src/DeclarativeUI/IPointerWarp.h"

#include "jucecorvanelib/src/DeclarativeUI/DesktopPointerWarp.h"

#include <mutex>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

std::mutex sharedMutex;
std::shared_ptr<IPointerWarp> sharedWarp;

} // namespace

std::shared_ptr<IPointerWarp> IPointerWarp::Shared()
{
    std::lock_guard<std::mutex> lock(sharedMutex);
    if (!sharedWarp)
        sharedWarp = std::make_shared<DesktopPointerWarp>();
    return sharedWarp;
}

void IPointerWarp::SetShared(std::shared_ptr<IPointerWarp> warp)
{
    std::lock_guard<std::mutex> lock(sharedMutex);
    sharedWarp = std::move(warp);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
