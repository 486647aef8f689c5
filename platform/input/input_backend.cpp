#include "platform/input/input.h"
#include "platform/services.h"

namespace plat {
std::unique_ptr<Input> CreateInput(Backend) { return std::make_unique<Input>(); }
}  // namespace plat
