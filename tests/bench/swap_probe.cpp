// Preloaded into the real program by the end-to-end benchmarks: every buffer swap of
// the game's window writes the monotonic time of its return (nanoseconds, 8 bytes)
// to the file descriptor named by BWD_SWAP_FD. The game itself is not changed.
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

extern "C" void SDL_GL_SwapWindow(void* window) {
    using Swap = void (*)(void*);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static int fd = [] {
        const char* v = std::getenv("BWD_SWAP_FD");
        return v ? std::atoi(v) : -1;
    }();
    if (real) real(window);
    if (fd < 0) return;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    const std::int64_t ns = std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
    if (write(fd, &ns, sizeof ns) != sizeof ns) fd = -1;
}
