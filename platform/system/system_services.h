// Message boxes, the web-address opener and console output.
#pragma once

#include <string>

namespace plat {

class SystemServices {
public:
    virtual ~SystemServices() = default;
};

}  // namespace plat
