// Display and the immediate-mode 2-D drawing layer.
#pragma once

namespace plat {

class Graphics {
public:
    virtual ~Graphics() = default;
};

}  // namespace plat
