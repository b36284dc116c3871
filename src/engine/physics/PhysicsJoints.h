#pragma once
// The joints' Bullet constraints. A joint is built once both its bodies are in the world (a change on
// either side drops it and it is built again at the next step), driven before the step, and read after
// it: the force and torque about its anchor, compared with its break limits. A joint that breaks tells
// its object's components and is destroyed.
#include <vector>

namespace fw {

class Joint;
class PhysicsWorld;
class Rigidbody;

namespace detail {

class PhysicsBodies;
struct BulletWorld;

class PhysicsJoints {
 public:
  PhysicsJoints(PhysicsWorld& world, BulletWorld& bullet) : mWorld(world), mBullet(bullet) {}
  // Drops every constraint and tells the joints they have no world.
  ~PhysicsJoints();
  PhysicsJoints(const PhysicsJoints&) = delete;
  PhysicsJoints& operator=(const PhysicsJoints&) = delete;

  void Add(Joint* j);
  void Remove(Joint* j);
  // The joint is built afresh at the next step.
  void Rebuild(Joint* j);
  // Some joint may be buildable now (a body came or went).
  void MarkDirty() { mDirty = true; }
  // Joints on or to this body leave with it.
  void DropAllOn(const Rigidbody* rb);
  int count() const { return static_cast<int>(mJoints.size()); }

  // Builds the joints waiting for their bodies, then applies every built joint's drives.
  void Prepare(const PhysicsBodies& bodies, float dt);
  // The step's forces against the break limits.
  void Check();

 private:
  void Build(Joint* j, const PhysicsBodies& bodies);
  void Drop(Joint* j);
  void Break(Joint* j);

  PhysicsWorld& mWorld;
  BulletWorld& mBullet;
  std::vector<Joint*> mJoints;  // creation order
  bool mDirty = false;
};

}  // namespace detail
}  // namespace fw
