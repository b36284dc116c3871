#pragma once
// Base of scene objects and components: an identity and a liveness token that weak references and
// event subscriptions check, so nothing calls into an object after it is destroyed.
#include <cstdint>
#include <memory>

namespace fw {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t GetInstanceID() const { return mInstanceId; }
  // False once the object has really been destroyed (end of frame, or DestroyImmediate).
  bool IsAlive() const { return *mAlive; }
  // True from the moment Destroy is asked for.
  bool IsDestroying() const { return mDestroying; }
  const std::shared_ptr<bool>& LifeToken() const { return mAlive; }

 protected:
  void MarkDead() { *mAlive = false; }

 private:
  friend class World;
  uint64_t mInstanceId;
  std::shared_ptr<bool> mAlive;
  bool mDestroying = false;
};

// A reference that reads as null once its object is destroyed.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* object) { Reset(object); }  // NOLINT: implicit, like a pointer
  void Reset(T* object) {
    mObject = object;
    mAlive = object ? object->LifeToken() : nullptr;
  }
  T* get() const { return (mObject && *mAlive) ? mObject : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* o) const { return get() == o; }

 private:
  T* mObject = nullptr;
  std::shared_ptr<bool> mAlive;
};

}  // namespace fw
