#include "slcc/src/devices/SonicloomZentorStateController.h"

namespace Corvane::SonicLoom::SlZentor
{

void SonicloomZentorStateController::RunGetBehaviour(eSpecialUpdateBehavior, const BehaviourRecord&) {}

void SonicloomZentorStateController::RunSetBehaviour(eSpecialUpdateBehavior, const BehaviourRecord&) {}

void SonicloomZentorStateController::InitBehaviourTables() {}

} // namespace Corvane::SonicLoom::SlZentor
