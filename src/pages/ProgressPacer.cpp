// Pacing of the fill's and the clear's redraws and sounds by the coarse system tick: one redraw a
// tick at most is what spreads a large fill over some 2.8 s and the clear's wave over some 1.8 s,
// with the continuing sound heard from 450 ms on.
#include "pages/ProgressPacer.h"

#include "pages/LoadPages.h"
#include "pages/PageActivity.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "sound/SoundEffects.h"

ProgressPacer::ProgressPacer(LoadPages& pages, platform::Window* window, int continuingSound)
    : pages_(pages),
      window_(window),
      continuingSound_(continuingSound),
      start_(platform::coarse_tick_count()),
      last_(start_),
      deadline_(start_ + kContinuingSoundAfterMs) {}

void ProgressPacer::Redraw(int points, int x, int y) {
    // Waiting for the clock to move on keeps the pace of the animation the same on any machine.
    uint32_t now = platform::coarse_tick_count();
    while (now - last_ < 1) now = platform::coarse_tick_count();
    last_ = now;
    // Compared as a signed distance so that a clock wrapping past zero changes nothing.
    if (!continuing_ && static_cast<int32_t>(now - deadline_) > 0) {
        ReportPageActivity({PageActivity::SoundLooping, continuingSound_, 0, 0, 0, now - start_});
        PlaySoundLooping(continuingSound_);
        continuing_ = true;
    }
    ReportPageActivity({PageActivity::Redraw, 0, points, x, y, now - start_});
    pages_.RedrawPage(window_);
}

void ProgressPacer::Finish(int points, int x, int y) {
    ReportPageActivity({PageActivity::Redraw, 0, points, x, y});
    pages_.RedrawPage(window_);
    if (continuing_) {
        ReportPageActivity({PageActivity::SoundsStopped});
        StopSounds();
    }
}

void ProgressPacer::PlayOnce(int sound) {
    ReportPageActivity({PageActivity::SoundOnce, sound});
    PlaySoundOnce(sound);
}
