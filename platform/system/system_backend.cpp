#include "platform/services.h"
#include "platform/system/system_services.h"

namespace plat {
std::unique_ptr<SystemServices> CreateSystemServices(Backend) {
    return std::make_unique<SystemServices>();
}
std::string DefaultDataPrefix() { return {}; }
}  // namespace plat
