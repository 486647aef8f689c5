// Keyboard and mouse input through the runtime's event queue.
#pragma once

namespace plat {

class Input {
public:
    virtual ~Input() = default;
};

}  // namespace plat
