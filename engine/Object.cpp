#include "engine/Object.h"

namespace engine {
namespace {
int gNextInstanceId = 1;
}

Object::Object() : instanceId_(gNextInstanceId++), alive_(std::make_shared<int>(0)) {}
Object::~Object() = default;

}  // namespace engine
