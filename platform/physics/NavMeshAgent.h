#pragma once
// A member of the navigation mesh's crowd: it drives its object to a destination along the mesh,
// steering around the other agents, and turns the object to face where it goes. While it is on a
// mesh the crowd owns the object's position; without one the object stays where it is.
#include "platform/base/Vector.h"
#include "platform/core/Component.h"

namespace platform {

class NavMeshAgent : public Behaviour {
  public:
    // Top speed (metres per second), acceleration (m/s²), turning speed (degrees per second).
    float speed() const { return speed_; }
    void speed(float value);
    float acceleration() const { return acceleration_; }
    void acceleration(float value);
    float angularSpeed = 240.0f;
    // The agent's size, used to keep it clear of the others.
    float radius() const { return radius_; }
    void radius(float value);
    float height() const { return height_; }
    void height(float value);

    // Heads for the point of the mesh nearest to target; false (and the agent keeps its course)
    // when there is no mesh or no mesh near the target.
    bool SetDestination(const Vector3& target);
    // Where the agent is heading (its own position until a destination is set).
    Vector3 destination() const { return destination_; }
    // The agent's current velocity; zero while parked.
    Vector3 velocity() const;
    // True while the agent is a member of a mesh's crowd.
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    // Joins the crowd of the scene's mesh at the nearest point of it.
    void OnEnable() override;
    // Leaves the crowd; the object stays where it was.
    void OnDisable() override;
    ~NavMeshAgent() override;

  private:
    friend class NavWorld;
    friend class NavMesh;
    void PushParams();
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Vector3 destination_{0, 0, 0};
    bool hasDestination_ = false;
    int crowdIndex_ = -1;
    // Heading in degrees about the vertical and place on the mesh, at the crowd's last two
    // steps; the object is shown between them.
    float yaw_ = 0, lastYaw_ = 0;
    Vector3 place_{0, 0, 0}, lastPlace_{0, 0, 0};
    bool registered_ = false;
};

}  // namespace platform
