#pragma once
// The mesh and crowd behind NavMesh and NavMeshAgent. Internal to platform/physics.
#include "platform/base/Vector.h"

namespace platform {

class NavMeshAgent;

class NavWorld {
  public:
    // An enabled agent: joins the crowd now when there is a mesh, else at the next build.
    static void Enlist(NavMeshAgent* agent);
    // An agent going away or disabled: leaves the crowd and the list.
    static void Dismiss(NavMeshAgent* agent);
    // Steers a crowd member at target; false without a mesh or a mesh point near target.
    static bool Steer(NavMeshAgent* agent, const Vector3& target, Vector3& snapped);
    // Hands changed speed or size to the crowd.
    static void Update(NavMeshAgent* agent);
    static Vector3 Velocity(const NavMeshAgent* agent);
    // At each fixed step: steps the crowd when its turn comes.
    static void Step();
    // Once a frame after its fixed steps: poses the agents' objects where the last one left them.
    static void Pose();

  private:
    static void Join(NavMeshAgent* agent);
    static void StepCrowd(float dt);
};

}  // namespace platform
