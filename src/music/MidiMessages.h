// The sequencer: plays the loaded song on the open MIDI output device from the periodic music
// timer, and starts, stops and closes it for the MIDI manager.
//
// Threads: PlaySong, StopSong, CloseMidi and the device operations run on the UI thread;
// MidiTimerProc runs on the timer's thread and restarts the song there when it ends. m_SongLock
// guards objFile, the device, the program changes still to send and the current file name (a copy: the
// manager rebuilds its path while a song may be restarting on the timer thread). The UI thread holds it for
// the whole of a stop, replacement or release, waiting there for the timer to die; a firing that finds the
// lock taken skips its turn instead of waiting, so neither thread ever waits on the other while holding it,
// and the restart kills its own timer without waiting on itself.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "music/MidiFile.h"
#include "platform/MidiOut.h"

namespace platform {
class Window;
}

class MIDIMESSAGES {
  public:
    MIDIMESSAGES() = default;
    // Ends the timer and lets the device go without sending it anything.
    ~MIDIMESSAGES();
    MIDIMESSAGES(const MIDIMESSAGES&) = delete;
    MIDIMESSAGES& operator=(const MIDIMESSAGES&) = delete;

    // Loads the file (none: the current file) and, if it loads, plays it from its beginning in
    // place of the current song; a named file becomes the current file.
    void PlaySong(const std::string* fileName = nullptr);
    void StopSong();
    void CloseMidi();

    // Runs the firings of the periods passed, one after the other, and returns the periods until a
    // track's next event falls due: the timer sleeps through the ones between.
    static uint32_t MidiTimerProc(uint32_t timerId, uint32_t periods, void* user);

    void User_Opendevice(platform::Window* window);
    // Takes a device of the caller's making in place of choosing and opening one (offline
    // rendering of a song).
    void User_Opendevice(platform::MidiOutPtr device);
    void ChooseMidiDevice();
    // Opens and resets the device; the program changes follow (User_Opendevice).
    static platform::MidiOutPtr OpenMidiDevice(int deviceNumber);
    static void SendShortMsg(platform::MidiOut* device, uint8_t status, uint8_t channel, uint8_t first,
                             uint8_t second);
    static void SendProgramChange(platform::MidiOut* device, uint8_t channel, uint8_t program);

    // The song and the device number may be read by the UI thread, and by tests that fire the
    // timer themselves, whenever no timer thread runs.
    MIDIFILE objFile;
    int m_DeviceNumber = 0;  // a port from 0, platform::MIDI_MAPPER, or kDeviceFailed
    static constexpr int kDeviceFailed = -2;

  private:
    static constexpr int kChannels = 16;
    static constexpr uint32_t kProgramChangeWaitMs = 10;

    void StopSongLocked();
    // Sends a system port's next program change; returns the periods of the pause after it.
    uint32_t SendNextProgramChange();
    void StartLoadedSong(MIDIFILE&& song);
    void RestartFromTimer(uint32_t timerId);
    uint32_t Fire(uint32_t timerId, uint32_t periods);
    // One period's firing; false when it ended the song and so its own timer.
    bool FireOnce(uint32_t timerId);

    std::mutex m_SongLock;
    platform::MidiOutPtr m_Device;  // the device objFile.hMidiOut points to
    std::string m_CurrentFileName;
    // Program 0 for each channel of a newly opened system port, sent by the timer before the song.
    int m_ProgramChangesSent = kChannels;
    bool m_ProgramChangePause = false;  // the periods just passed were a pause after one of them
};

// Puts the song back to its start.
void ResetSong(MIDIFILE& song);
// Plays the track's next event (channel messages go to the device) and returns its ended flag.
uint32_t PlayEvent(MIDIFILE& song, int trackIndex);
// Ticks that one timer period spans at the song's current tempo.
double TimerStep(const MIDIFILE& song);
// Firings until one of them will have a track's event due (at least 1, at most kMaxSleepPeriods).
uint32_t PeriodsUntilDue(const MIDIFILE& song);
constexpr uint32_t kMaxSleepPeriods = 1000;
// Bounded readers of a track that passed CheckTrack: at the end of the data they read nothing.
int32_t ReadDelta(MIDITRACK& track);
int32_t ReadTempo(MIDITRACK& track);
