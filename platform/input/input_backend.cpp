// The SDL back end of the input service, and the factory.
#include <SDL.h>

#include "platform/core/string.h"
#include "platform/graphics/viewport.h"
#include "platform/input/input.h"
#include "platform/input/sdl_keys.h"
#include "platform/services.h"
#include "platform/system/quit_signals.h"

namespace plat {
namespace {

// Pointer positions are always reported in the logical 1024 x 768 space.
void ToLogical(int wx, int wy, int& lx, int& ly) {
    float fx = 0.0f;
    float fy = 0.0f;
    WindowToLogical(static_cast<float>(wx), static_cast<float>(wy), fx, fy);
    lx = static_cast<int>(fx);
    ly = static_cast<int>(fy);
}

class SdlInput final : public Input {
public:
    SdlInput() {
        ready_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
        // SDL's quit-signal handlers are now in place; the watch lets an alert that
        // waits outside the event loop hear the same signals.
        if (ready_) WatchQuitSignals();
    }
    ~SdlInput() override {
        if (!ready_) return;
        UnwatchQuitSignals();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

protected:
    void PumpSystemEvents() override {
        if (!ready_) return;
        // Typed characters come as text events, which SDL sends only while its text
        // input is on (the default on desktops; made sure of once a display exists).
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && !SDL_IsTextInputActive()) SDL_StartTextInput();
        SDL_PumpEvents();
        SDL_Event ev;
        // A window close arrives both as the window's close and as the quit that SDL
        // sends when its last window goes; one batch reports one request.
        terminateInBatch_ = false;
        while (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            Translate(ev);
        }
    }

    void WaitSystemEvents(int timeoutMs) override {
        if (!ready_) return;
        const Uint64 start = SDL_GetTicks64();
        while (!HasQueuedEvents()) {
            int wait = -1;
            if (timeoutMs >= 0) {
                const Uint64 spent = SDL_GetTicks64() - start;
                if (spent >= static_cast<Uint64>(timeoutMs)) return;
                wait = timeoutMs - static_cast<int>(spent);
            }
            // Waiting only tells that something arrived; the pump translates it.
            if (wait < 0 ? SDL_WaitEvent(nullptr) == 0 : SDL_WaitEventTimeout(nullptr, wait) == 0) {
                if (wait < 0) return;  // an error: waiting again would not help
                continue;
            }
            PumpSystemEvents();
        }
    }

private:
    void Send(EventId id, int data = 0, int x = 0, int y = 0) { Deliver(Event{id, data, x, y}); }

    void Translate(const SDL_Event& ev) {
        switch (ev.type) {
            case SDL_QUIT:
                Terminate();
                break;
            case SDL_WINDOWEVENT:
                TranslateWindow(ev.window);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                TranslateKey(ev.key);
                break;
            case SDL_TEXTINPUT:
                TranslateText(ev.text.text);
                break;
            case SDL_MOUSEMOTION: {
                int x = 0, y = 0;
                ToLogical(ev.motion.x, ev.motion.y, x, y);
                Send(EventId::MouseMove, 0, x, y);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int button = ButtonNumber(ev.button.button);
                if (button == 0) break;
                int x = 0, y = 0;
                ToLogical(ev.button.x, ev.button.y, x, y);
                Send(ev.type == SDL_MOUSEBUTTONDOWN ? EventId::MouseDown : EventId::MouseUp, button,
                     x, y);
                break;
            }
            case SDL_MOUSEWHEEL: {
                int steps = ev.wheel.y;
                if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
                if (steps != 0) Send(EventId::MouseWheel, steps, MouseX(), MouseY());
                break;
            }
            default:
                break;  // everything else is no concern of the game's input
        }
    }

    static int ButtonNumber(Uint8 sdlButton) {
        switch (sdlButton) {
            case SDL_BUTTON_LEFT:
                return 1;
            case SDL_BUTTON_RIGHT:
                return 2;
            case SDL_BUTTON_MIDDLE:
                return 3;
            case SDL_BUTTON_X1:
                return 4;
            case SDL_BUTTON_X2:
                return 5;
            default:
                return 0;
        }
    }

    void Terminate() {
        if (terminateInBatch_) return;
        terminateInBatch_ = true;
        Send(EventId::AppTerminate);
    }

    // The application is in the background while its window is minimised or has lost
    // the keyboard focus; suspend and resume mark the changes, once each.
    void TranslateWindow(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_CLOSE:
                Terminate();
                return;
            case SDL_WINDOWEVENT_ENTER:
                Send(EventId::MouseEnter);
                return;
            case SDL_WINDOWEVENT_LEAVE:
                Send(EventId::MouseLeave);
                return;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                minimised_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                minimised_ = false;
                break;
            default:
                return;
        }
        const bool background = minimised_ || !focused_;
        if (background != background_) {
            background_ = background;
            Send(background ? EventId::AppSuspend : EventId::AppResume);
        }
    }

    void TranslateKey(const SDL_KeyboardEvent& k) {
        const int code = VirtualKeyFromSdl(k.keysym.sym, k.keysym.scancode);
        if (code < 0) return;
        const bool down = k.type == SDL_KEYDOWN;
        if (down) TypedControlCharacter(code, k.repeat != 0);
        if (k.repeat != 0) return;  // a held key counts once

        // Linux keyboards have no Command key. Key 91 (left Command) is held while the
        // left Super key or either Control key is held, so that Command+Q also answers
        // the Linux habit Ctrl+Q; Control keeps its own codes 162/163 as well.
        unsigned bit = 0;
        if (code == vk::kLeftCommand) bit = 1;
        if (code == vk::kLeftControl) bit = 2;
        if (code == vk::kRightControl) bit = 4;
        if (bit != 0) {
            const unsigned before = commandHolders_;
            commandHolders_ = down ? (before | bit) : (before & ~bit);
            if (before == 0 && commandHolders_ != 0) Send(EventId::KeyDown, vk::kLeftCommand);
            if (before != 0 && commandHolders_ == 0) Send(EventId::KeyUp, vk::kLeftCommand);
            if (code == vk::kLeftCommand) return;
        }
        Send(down ? EventId::KeyDown : EventId::KeyUp, code);
    }

    // SDL's text events carry no control characters, but the text fields read
    // Backspace, Enter and Escape as typed characters: they are typed on the key-down.
    // Backspace repeats while held, like the printable characters do; Enter and Escape
    // are typed once per press, so that a held key cannot finish a second field.
    void TypedControlCharacter(int code, bool repeat) {
        if (code == vk::kBackspace || (!repeat && (code == vk::kEnter || code == vk::kEscape))) {
            Send(EventId::KeyChar, code);
        }
    }

    // Characters arrive as UTF-16 units; characters outside the Basic Multilingual
    // Plane are dropped: the game's text fields and fonts hold one unit per character.
    void TranslateText(const char* utf8) {
        const String text = FromUtf8(utf8);
        for (char16_t c : text) {
            if (c >= 0xD800 && c <= 0xDFFF) continue;
            if (c < 32) continue;  // control characters come from the key-downs only
            Send(EventId::KeyChar, c);
        }
    }

    bool ready_ = false;
    bool terminateInBatch_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    bool background_ = false;
    unsigned commandHolders_ = 0;
};

}  // namespace

std::unique_ptr<Input> CreateInput(Backend kind) {
    if (kind == Backend::Real) return std::make_unique<SdlInput>();
    return std::make_unique<Input>();
}

}  // namespace plat
