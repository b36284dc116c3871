/*
 * Numbers objects from 1 upwards and clears their shared life token on destruction.
 */
#include "engine/scene/Object.h"

namespace fw {
namespace {
uint64_t gNextInstanceId = 1;
}

Object::Object() : mInstanceId(gNextInstanceId++), mAlive(std::make_shared<bool>(true)) {}
Object::~Object() { *mAlive = false; }

}  // namespace fw
