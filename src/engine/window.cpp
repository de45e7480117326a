/*
 * Opens the SDL window and runs the game loop in it. Each pass of run() steps the director, turns
 * text input on or off to match the focus, draws if something changed, then spends the rest of the
 * frame waiting for events. handle() turns those events into touches, key actions and text edits
 * for the director. The flags settling_, minimised_ and askedToClose_ carry state from one pass or
 * event to the next. Drawing and input share one mapping, viewToPixels(), so a click lands on what
 * is seen there.
 */
#include "engine/window.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <stdexcept>

#include "base/log.h"
#include "engine/text_field.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

/// After a stall the game goes on from where it was, instead of leaping ahead.
constexpr Seconds kLongestStep{0.25};
// The shortest pass of the loop: 16 ms allows about 62 frames a second.
constexpr auto kFrameTime = 16ms;
/// While nothing moves, timers and sockets are served this often; input still ends the wait.
constexpr auto kStillFrameTime = 50ms;
constexpr float kShareOfDisplay = 0.9f;

// A signal handler may portably write an object of this type. run() reads it once a pass, so a
// signal takes effect when the current wait is over.
volatile std::sig_atomic_t signalled = 0;

/// Whether the environment leads to a display, or names a driver of its own. Without, SDL would
/// try each of its drivers, and Wayland's would print a complaint of its own before ours.
bool mayHaveDisplay() {
    // A variable that is set but empty counts as missing.
    const auto given = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value != nullptr && *value != '\0';
    };
    return given("DISPLAY") || given("WAYLAND_DISPLAY") || given("XDG_RUNTIME_DIR") ||
           given("SDL_VIDEODRIVER");
}

// On failure it returns null and leaves the reason in SDL_GetError(), which the constructor puts
// into its exception.
SDL_Window* openWindow(const std::string& title) {
    if (!mayHaveDisplay()) {
        SDL_SetError("there is no display");
        return nullptr;
    }
    // Hints come before SDL_InitSubSystem(). Without this one, SDL would install its own handlers
    // for SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Otherwise SDL would follow the closing of the only window with SDL_QUIT, and the first close
    // would already end the game.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    // SDL may fall back to a driver that shows nothing. That counts as a failure unless the
    // environment chose the driver.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" &&
        SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_SetError("there is no display");
        return nullptr;
    }

    // These bounds stay in use if SDL cannot report the real ones. For them the view is fitted
    // into 90%, 1728 by 972, and the window takes the size of the fitted view.
    SDL_Rect display{0, 0, 1920, 1080};
    SDL_GetDisplayUsableBounds(0, &display);
    const Size size = viewToPixels(Size{float(display.w), float(display.h)} *
                                   kShareOfDisplay)(Rect{{}, kVisibleSize})
                          .size;
    const auto create = [&](Uint32 flags) {
        return SDL_CreateWindow(
            title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.width),
            int(size.height),
            flags | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    };
    // Without the flag, the renderer would have to make the window a second time.
    SDL_Window* window = create(SDL_WINDOW_OPENGL);
    return window != nullptr ? window : create(0);
}

void setIcon(SDL_Window* window, const Assets& assets) {
    auto icon = decodeBitmap(assets.read("icon.png"));
    if (!icon) return;
    // The surface borrows the icon's pixels, at 4 bytes each, so `icon` must outlive it.
    // SDL_SetWindowIcon() makes its own copy, so the surface can go right after.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height, 32,
                                           icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

std::string clipboardText() {
    // SDL allocates this text and the caller has to release it with SDL_free().
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

}  // namespace

// The window is created hidden and shown only once the renderer, canvas and icon are in place.
Window::Window(const std::string& title, Director& director)
    : director_(director), window_(openWindow(title), SDL_DestroyWindow) {
    if (!window_) throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
    renderer_ = rendererFor(window_.get());
    canvas_.emplace(*renderer_);
    SDL_SetWindowMinimumSize(window_.get(), 225, 400);
    setIcon(window_.get(), director.assets());
    SDL_ShowWindow(window_.get());
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        std::signal(number, [](int) { signalled = 1; });
    }
}

// The order matters: the canvas uses the renderer, which was made for the window. Left to the
// members' own destructors, all three would go only after the video subsystem had been shut down.
Window::~Window() {
    canvas_.reset();
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::run(const Hooks& hooks) {
    Time previous = SteadyClock::now();
    while (!director_.ended() && signalled == 0) {
        const Time now = SteadyClock::now();
        director_.step(std::min<Seconds>(now - previous, kLongestStep));
        previous = now;
        followFocus();
        if (director_.animating()) present();
        handleEvents(now, hooks);
    }
    logging::debug("frames drawn: {}", framesDrawn_);
}

void Window::present() {
    // One more frame after the last change lets texts that were scaled come to rest sharp.
    const bool changed = director_.needsRedraw();
    // The exchange stands first so that it runs on every call, storing this pass's change and
    // yielding the last one's. Changes of true, false, false thus draw, draw and skip.
    if (!std::exchange(settling_, changed) && !changed) return;
    canvas_->drawFrame(director_);
    renderer_->present();
    if (++framesDrawn_ == 1) logging::debug("first frame drawn");
}

void Window::handleEvents(Time frameStart, const Hooks& hooks) {
    Time deadline = frameStart + (settling_ && !minimised_ ? kFrameTime : kStillFrameTime);
    SDL_Event event;
    const auto left = [&] {
        // Rounding up turns 0.4 ms into 1, so the wait does not end early. A deadline already past
        // gives 0, because SDL takes -1 as waiting without end.
        const auto span =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
        return std::max(0, static_cast<int>(span.count()));
    };
    while (SDL_WaitEventTimeout(&event, left()) != 0) {
        handle(event, hooks);
        // Input cuts a still frame short. If an event comes 30 ms into a 50 ms wait, the new
        // deadline of 16 ms has passed, so the queue is emptied without waiting and the next pass
        // follows.
        deadline = frameStart + kFrameTime;
    }
}

void Window::handle(const SDL_Event& event, const Hooks& hooks) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            // A press between two closes makes the next close count as a first one again.
            if (event.button.state == SDL_PRESSED) askedToClose_ = false;
            director_.touch(
                event.button.state == SDL_PRESSED ? TouchPhase::Began : TouchPhase::Ended,
                toPoints(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            director_.touch(TouchPhase::Moved, toPoints(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            // Both axes become one: SDL counts up and right as positive, so scrolling right acts
            // like scrolling down.
            director_.wheel(toPoints(event.wheel.mouseX, event.wheel.mouseY),
                            event.wheel.preciseY - event.wheel.preciseX);
            break;
        case SDL_KEYDOWN: handleKey(event); break;
        case SDL_TEXTINPUT:
            withFocus([&](TextField& field) { field.insert(event.text.text); });
            break;
        case SDL_TEXTEDITING:
            withFocus([&](TextField& field) { field.compose(event.edit.text); });
            break;
        case SDL_WINDOWEVENT: handleWindowEvent(event.window.event, hooks); break;
        case SDL_QUIT: director_.end(); break;
        default: break;
    }
}

void Window::handleWindowEvent(int kind, const Hooks& hooks) {
    director_.requestRedraw();
    switch (kind) {
        case SDL_WINDOWEVENT_CLOSE:
            // The first close is the back key, so that a running game is offered for saving.
            if (std::exchange(askedToClose_, true)) return director_.end();
            // The window is brought back before the back key takes effect. Calling the handler
            // directly runs the restored hook at once, and SDL's own event later finds minimised_
            // false and does not run it again.
            if (minimised_) {
                SDL_RestoreWindow(window_.get());
                handleWindowEvent(SDL_WINDOWEVENT_RESTORED, hooks);
            }
            director_.backKey();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The exchange runs the hook only on a real change, however often SDL repeats the
            // event.
            if (!std::exchange(minimised_, true)) director_.dispatch(hooks.minimised);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (std::exchange(minimised_, false)) director_.dispatch(hooks.restored);
            break;
        default: break;
    }
}

void Window::handleKey(const SDL_Event& event) {
    const SDL_Keysym key = event.key.keysym;
    const bool paste = (key.sym == SDLK_v && (key.mod & KMOD_CTRL) != 0) ||
                       (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT) != 0);
    // Repeats are ignored, so holding Escape goes back once. Backspace does repeat while held.
    if (key.sym == SDLK_ESCAPE && event.key.repeat == 0) {
        askedToClose_ = false;
        director_.backKey();
    } else if (key.sym == SDLK_BACKSPACE) {
        withFocus(&TextField::deleteBackward);
    } else if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) {
        withFocus(&TextField::enter);
    } else if (paste) {
        withFocus([](TextField& field) { field.insert(clipboardText()); });
    }
}

void Window::withFocus(const std::function<void(TextField&)>& edit) {
    // Without a focused field the edit is dropped. The lambda borrows `edit` and the field, so it
    // relies on dispatch() running it before returning.
    if (TextField* field = director_.input().focus()) director_.dispatch([&] { edit(*field); });
}

/// The input method runs only while a field has the focus, and opens beside that field.
void Window::followFocus() {
    const TextField* field = director_.input().focus();
    // Nothing to do when a field has the focus and input is on, or when neither is so.
    if ((field != nullptr) == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (field == nullptr) return SDL_StopTextInput();
    const Rect area = viewToWindow()(field->worldRect());
    const SDL_Rect pixels{int(area.origin.x), int(area.origin.y), int(area.size.width),
                          int(area.size.height)};
    SDL_SetTextInputRect(&pixels);
    SDL_StartTextInput();
}

Transform Window::viewToWindow() const {
    int width = 0;
    int height = 0;
    // This is the size in window units, which SDL also uses for the mouse and the text input area.
    // On a high-density display the drawable has more pixels than that.
    SDL_GetWindowSize(window_.get(), &width, &height);
    return viewToPixels({float(width), float(height)});
}

Vec2 Window::toPoints(int x, int y) const {
    return viewToWindow().inverse()(Vec2{float(x), float(y)});
}

void Window::allowScreenSaver(bool allowed) {
    allowed ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
}

bool Window::setClipboard(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

bool Window::openInBrowser(const std::string& address) {
    return SDL_OpenURL(address.c_str()) == 0;
}

}  // namespace engine
