// Starts the music at start-up and on every return to the foreground, stops it whenever another
// application comes to the front.
#include "music/MidiManager.h"

#include <unistd.h>

#include <climits>

#include "common/Log.h"

__attribute__((init_priority(1004))) MIDI_MANAGER MidiManager(MidiMessages);
__attribute__((init_priority(1005))) MIDIMESSAGES MidiMessages;

namespace {

// The process's current directory, taken afresh; empty when it cannot be had.
std::string CurrentDirectory() {
    char directory[PATH_MAX];
    return getcwd(directory, sizeof directory) ? directory : "";
}

}  // namespace

void MIDI_MANAGER::InitializeFileNames(std::span<const char* const> fileNames, platform::Window* window) {
    WriteLog("MIDI_MANAGER::InitializeFileNames");
    MIDIFILENAME& entry = m_FileNames[m_CurrentFile];
    entry.m_BaseName = fileNames.empty() ? "" : fileNames[0];
    const std::string directory = CurrentDirectory();
    std::string path = directory + "/" + entry.m_BaseName;
    if (directory.empty() || path.size() >= kMaxMusicPath) {
        WriteLog("MIDI_MANAGER::InitializeFileNames : no room for the music path in %s", directory.c_str());
        path.clear();
    }
    entry.m_Path = std::move(path);
    m_Music.User_Opendevice(window);
    StartMusic();
}

void MIDI_MANAGER::InitializedMIDI() { m_Initialized = 1; }

void MIDI_MANAGER::ActivateApp(int active, platform::Window* window) {
    m_Active = active;
    WriteLog("MIDI_MANAGER::ActivateApp %i", active);
    if (active == 0)
        CloseMusic();
    else if (m_Initialized == 1)
        InitializeFileNames(MusicFileList, window);
}

void MIDI_MANAGER::StartMusic() {
    const MIDIFILENAME& entry = m_FileNames[m_CurrentFile];
    if (m_Active && !entry.m_Path.empty()) m_Music.PlaySong(&entry.m_Path);
}

void MIDI_MANAGER::CloseMusic() { m_Music.CloseMidi(); }
