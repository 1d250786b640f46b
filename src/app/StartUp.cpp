#include "app/StartUp.h"

#include <cstdio>
#include <string>

#include "app/MainWndProc.h"
#include "common/AppState.h"
#include "common/Cursors.h"
#include "common/Log.h"
#include "common/Strings.h"
#include "music/MidiManager.h"
#include "platform/Audio.h"
#include "platform/Display.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"
#include "screen/Buttons.h"
#include "screen/ScreenBitmaps.h"
#include "sound/SoundEffects.h"

const char* const kMutexName = "TALLYHUE01S-5f3c2a9e-7b41-4d8e-9c2a-1e6f0b7d3a58";
const char* const kMainWindowClass = "TALLYHUE01";

// Built after the used-number flags and the font sets, before the music objects; released at exit
// after them, so that a new copy can start.
__attribute__((init_priority(1003))) SingleInstanceGuard Guard;

namespace {

constexpr int kMainTimer = 1;
constexpr uint32_t kMainTimerPeriodMs = 50;
// Its ticks change nothing, so they wait for the thread to wake for something else rather than
// wake it twenty times a second by themselves.
constexpr uint32_t kMainTimerToleranceMs = 1000;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

platform::DisplayMode Display;

// What the intro does not need follows once it stands drawn: the page screen's bitmaps, and the
// music, whose device would hold up the first frames (an activation before then is only recorded).
void FinishStartUp() {
    LoadPageScreenBitmaps();
    MidiManager.InitializeFileNames(MusicFileList, MainWindow);
    MidiManager.InitializedMIDI();
    WriteLog("MidiManager.InitializedMIDI();");
}

}  // namespace

void LoadPageScreenBitmaps() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    LoadScreenBitmaps();
}

bool SingleInstanceGuard::IsOnlyInstance(const char* name) {
    // A lock that cannot be taken for another reason (no runtime folder) counts as the only copy.
    if (m_lock.acquire(name) != platform::InstanceLock::Result::AlreadyRunning) return true;
    platform::request_first_instance_forward(name);
    return false;
}

void RegisterMainWindowClass() { platform::register_class({kMainWindowClass, MainWndProc, "CBKIcon"}); }

int SetFullScreenMode(platform::Window* window) {
    if (!Display.create()) {
        WriteLog("DirectDrawCreateEx");
        return 0;
    }
    if (!Display.set_exclusive(window)) {
        WriteLog("SetCooperativeLevel");
        Display.restore();
        return 0;
    }
    if (!Display.set_mode(kScreenWidth, kScreenHeight, 32)) {
        WriteLog("SetDisplayMode");
        Display.restore();
        return 0;
    }
    WriteLog("SCREEN_WIDTH %i  SCREEN_HEIGHT %i", kScreenWidth, kScreenHeight);
    return 1;
}

int RestoreScreenMode() {
    Display.restore();
    return 0;
}

platform::Window* CreateMainWindow() {
    platform::Window* window = platform::create_window(kMainWindowClass, "Tallyhue 1", platform::WS_POPUP,
                                                       {0, 0, kScreenWidth, kScreenHeight}, nullptr, 0);
    if (window == nullptr) return nullptr;
    MainWindow = window;
    platform::publish_main_window(kMutexName, window);

    SetFullScreenMode(window);
    // Without even a silent device the book runs on, and its sounds are skipped.
    static_cast<void>(platform::audio_open());
    LoadSounds();

    if (!platform::set_timer(window, kMainTimer, kMainTimerPeriodMs, kMainTimerToleranceMs)) {
        const char* caption = GetResString(IDS_STARTUP_CAPTION, 1);
        const char* text = GetResString(IDS_TIMER_FAILED, 0);
        platform::message_box(window, text, caption, platform::MB_ICONWARNING | platform::MB_OK);
        OnDestroy(window);
        return nullptr;
    }
    platform::show_window(window, true);
    return window;
}

int OnDestroy(platform::Window* window) {
    DestroyEditCursor();
    platform::kill_timer(window, kMainTimer);
    DeleteControlImages();
    RestoreScreenMode();
    platform::post_quit_message(0);
    return 0;
}

int WinMain() {
    InitLogSwitch();
    // A second copy hands over to the first without touching the display.
    if (!Guard.IsOnlyInstance(kMutexName)) return 0;
    std::string error;
    if (!platform::initialize(&error)) {
        std::fprintf(stderr, "tallyhue: no display to show the coloring book on: %s\n", error.c_str());
        return 0;
    }
    int exit_code = 0;
    RegisterMainWindowClass();
    if (CreateMainWindow() != nullptr) {
        platform::Message message;
        bool finished = false;
        while (platform::get_message(message)) {
            platform::translate_message(message);
            platform::dispatch_message(message);
            // The intro stands drawn, its button too, once nothing waits after its first paint.
            platform::Message next;
            if (!finished && ScreenState != SCREEN_FIRST_PAINT &&
                !platform::peek_message(next, nullptr, 0, 0, false)) {
                finished = true;
                FinishStartUp();
            }
        }
        exit_code = static_cast<int>(message.wparam);
    }
    platform::audio_close();
    platform::shutdown();
    return exit_code;
}
