#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/canvas.h"
#include "engine/director.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

/// The desktop window: it feeds the director with frames and input, and draws when needed.
class Window {
public:
    struct Hooks {
        std::function<void()> minimised;
        std::function<void()> restored;
    };

    /// Throws std::runtime_error when there is no display.
    Window(const std::string& title, Director& director);
    ~Window();

    /// Until the game ends, the window is closed twice in a row, or a signal comes.
    void run(const Hooks& hooks);

    static void allowScreenSaver(bool allowed);
    static bool setClipboard(const std::string& text);
    static bool openInBrowser(const std::string& address);

private:
    using Time = std::chrono::steady_clock::time_point;

    /// Until the next frame is due.
    void handleEvents(Time frameStart, const Hooks& hooks);
    void handle(const SDL_Event& event, const Hooks& hooks);
    void handleWindowEvent(int kind, const Hooks& hooks);
    void handleKey(const SDL_Event& event);
    void withFocus(const std::function<void(TextField&)>& edit);
    void followFocus();
    void present();
    Transform viewToWindow() const;
    Vec2 toPoints(int x, int y) const;

    Director& director_;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    std::unique_ptr<Renderer> renderer_;
    std::optional<Canvas> canvas_;
    long framesDrawn_ = 0;
    bool settling_ = false;
    bool minimised_ = false;
    bool askedToClose_ = false;
};

}  // namespace engine
