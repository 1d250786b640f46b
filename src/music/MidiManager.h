// The MIDI manager: plays the background music while the program is the active application, from
// the music file in the current directory, on the MIDI output device it chooses and opens.
#pragma once

#include <span>
#include <string>

#include "music/MidiMessages.h"

namespace platform {
class Window;
}

// Room for a path and its terminator; a longer path is refused rather than cut into another name.
constexpr size_t kMaxMusicPath = 260;

class MIDIFILENAME {
  public:
    virtual ~MIDIFILENAME() = default;
    std::string m_Path;  // the current directory, "/", the base name; empty when it did not fit
    const char* m_BaseName = nullptr;
};

// The music files, by base name; this program has one.
inline constexpr const char* MusicFileList[] = {"TLH1.mid"};

class MIDI_MANAGER {
  public:
    explicit MIDI_MANAGER(MIDIMESSAGES& music) : m_Music(music) {}

    void InitializeFileNames(std::span<const char* const> fileNames, platform::Window* window);
    void InitializedMIDI();
    void ActivateApp(int active, platform::Window* window);
    void StartMusic();
    void CloseMusic();

    const MIDIFILENAME& CurrentFile() const { return m_FileNames[m_CurrentFile]; }

  private:
    MIDIMESSAGES& m_Music;
    int m_CurrentFile = 0;
    MIDIFILENAME m_FileNames[1];
    int m_Active = 0;
    int m_Initialized = 0;
};

// The program-wide music objects, built in this order.
extern MIDI_MANAGER MidiManager;
extern MIDIMESSAGES MidiMessages;
