// The platform's one service registry.
//
// Every platform service (clock, system services, display and drawing, input, audio)
// has a real back end and a do-nothing back end. The registry chooses them once, at
// process start, and game code only ever talks to the services through it: nothing
// above platform/ asks whether it runs headless. Tests install the null back ends
// (and may swap single services, such as a fake clock) before they exercise a layer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace plat {

class Clock;
class SystemServices;
class Graphics;
class Input;
class Audio;
class StreamFactories;

enum class Backend { Real, Null };

// The steps of a save (platform/io/save.h).
enum class SaveStep : int;

struct Services {
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    std::unique_ptr<Clock> clock;
    std::unique_ptr<SystemServices> system;
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<Input> input;
    std::unique_ptr<Audio> audio;
    // The chain of stream factories ("utf8::", "littleendian::" and any registered
    // later); the same for every back end.
    std::unique_ptr<StreamFactories> streams;

    // The canonical data prefix (UTF-8, no "..", ends with '/'): the folder that holds
    // "data/". Set by InstallPlatform from the executable's location; tests may point
    // it elsewhere.
    std::string dataPrefix;

    // The particle module's global update frequency (updates a second): every
    // particle manager's Update advances 1000 / this many milliseconds.
    double particleUpdateFrequency = 30.0;

    // Tests only, empty in the game: the save routine asks it at every step of every
    // save with the bytes written so far. True makes that step fail as a full disk or a
    // read-only folder would; a test may also end the process inside it, to cut a save
    // off at that very point.
    std::function<bool(SaveStep step, std::uint64_t written)> saveFault;
    // Tests only, empty in the game: told of every event pushed into the input queue
    // (kind: the event id) and of every move of the system pointer (kind -1), so that a
    // test can record a run's input and replay it.
    std::function<void(int kind, int data, int x, int y)> inputTrace;
};

// The registry. Valid from InstallPlatform until ShutdownPlatform.
Services& Platform();

// Whether the registry is installed (Platform() installs the null one when not).
bool PlatformInstalled();

// Creates every service with back ends of one kind. Calling it again replaces them.
void InstallPlatform(Backend kind);

// Releases every service (audio and display first).
void ShutdownPlatform();

// Back-end factories, one per area, each defined by that area's sources.
std::unique_ptr<Clock> CreateClock(Backend kind);
std::unique_ptr<SystemServices> CreateSystemServices(Backend kind);
std::unique_ptr<Graphics> CreateGraphics(Backend kind);
std::unique_ptr<Input> CreateInput(Backend kind);
std::unique_ptr<Audio> CreateAudio(Backend kind);

// The data prefix the installed or in-place build uses: the executable's folder +
// "/../share/bramblewick-deza/", made canonical. Defined with the file system.
std::string DefaultDataPrefix();

}  // namespace plat
