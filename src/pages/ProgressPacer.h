// The rhythm shared by the fill and the clear: redraws paced by the coarse tick, a continuing sound
// once the work has run past 450 ms, and one waiting message served per step.
#pragma once

#include <cstdint>

#include "platform/Window.h"

class LoadPages;

class ProgressPacer {
  public:
    // Starts the clock; the caller has already started its first sound.
    ProgressPacer(LoadPages& pages, platform::Window* window, int continuingSound);

    // A redraw in the middle of the work: never twice within one tick, and the
    // continuing sound starts at the first one past the deadline.
    void Redraw(int points, int x, int y);
    // The last redraw; a continuing sound stops with it.
    void Finish(int points, int x, int y);

    static void PlayOnce(int sound);
    // Removes, translates and dispatches one waiting message of any window, if there is one.
    // Inline: the fill serves once per pixel, and mostly finds nothing.
    static void ServeOneMessage() {
        platform::Message message;
        if (platform::peek_message(message, nullptr, 0, 0, true)) {
            // The quit (the window was closed meanwhile) belongs to the main loop: it is put back
            // for that loop to find once the work is done.
            if (message.message == platform::WM_QUIT) {
                platform::post_quit_message(static_cast<int>(message.wparam));
                return;
            }
            platform::translate_message(message);
            platform::dispatch_message(message);
        }
    }

  private:
    static constexpr uint32_t kContinuingSoundAfterMs = 450;

    LoadPages& pages_;
    platform::Window* window_;
    int continuingSound_;
    bool continuing_ = false;
    uint32_t start_;
    uint32_t last_;
    uint32_t deadline_;
};
