// Audio: whole sounds on channels and streamed Ogg music.
#pragma once

namespace plat {

class Audio {
public:
    virtual ~Audio() = default;
};

}  // namespace plat
