#pragma once

// Plain types that cross the boundary between the agent and its HTTP plug-ins:
// the route kind of a servant, the handler signature and the integer result codes.

namespace Corvane::Companion
{

class IService;
class IRequest;
class IResponse;

// The route kind a servant asks for; travels as a plain integer.
enum class ServantType : int
{
    Get = 0,
    Put = 1,
    Post = 2,
    Delete = 3,
    Options = 4,
    Reserved = 5, // no route kind: Plug and UnPlug stop on it, as on any value above Patch
    Patch = 6,
};

// A servant's handler. It keeps no state of its own: the server passes back the very service the
// servant came from, and the handler reaches its concrete service by a cast.
using ServantFunction = void (*)(IService&, IRequest const&, IResponse&);

// Results of the entry points and of the interface operations that report one.
namespace Result
{
constexpr int Ok = 0;
constexpr int Failed = 1;
constexpr int NothingDone = 2;
constexpr int Unexpected = 3;
constexpr int OutOfMemory = 4;
constexpr int NoRouteKind = 100;
constexpr int InvalidArgument = 101;
} // namespace Result

} // namespace Corvane::Companion
