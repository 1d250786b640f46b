// The sequencer: at each timer firing every track advances by the ticks one period spans at the
// current tempo, and the channel messages that fall due go to the device. When every track has
// ended, the song is read again from its file and starts over.
#include "music/MidiMessages.h"

#include <algorithm>
#include <utility>

#include "common/Log.h"
#include "platform/Clock.h"
#include "platform/PeriodicTimer.h"

namespace {

constexpr uint32_t kResetSettleMs = 10;

void SkipTrackBytes(MIDITRACK& track, int32_t n) {
    track.readPosition += std::clamp<int64_t>(n, 0, track.end() - track.readPosition);
}

int NextByte(MIDITRACK& track) { return ReadTrackByte(track.readPosition, track.end()); }

}  // namespace

int32_t ReadDelta(MIDITRACK& track) {
    uint32_t value = 0;
    int byte;
    do {
        byte = NextByte(track);
        if (byte < 0) break;
        value = value << 7 | (byte & 0x7F);
    } while (byte & 0x80);
    return static_cast<int32_t>(value);
}

int32_t ReadTempo(MIDITRACK& track) {
    int32_t tempo = 0;
    for (int i = 0; i < 3; ++i) tempo = tempo << 8 | std::max(NextByte(track), 0);
    return tempo;
}

double TimerStep(const MIDIFILE& song) { return 1000.0 * song.timerPeriod * song.division / song.tempo; }

// Counts the steps down on a copy, exactly as the firings will, so that the prediction cannot
// round differently from the firing that finds the event due.
uint32_t PeriodsUntilDue(const MIDIFILE& song) {
    const double step = TimerStep(song);
    uint32_t soonest = kMaxSleepPeriods;
    for (int i = 0; i < song.trackCount; ++i) {
        const MIDITRACK& track = song.tracks[i];
        if (track.ended) continue;
        if (!track.deltaPending) return 1;
        double ticks = track.ticksToNextEvent;
        uint32_t periods = 1;
        while (periods < soonest && (ticks -= step) > 0.0) ++periods;
        soonest = periods;
    }
    return soonest;
}

void ResetSong(MIDIFILE& song) {
    song.tempo = kDefaultTempo;
    for (int i = 0; i < song.trackCount; ++i) {
        MIDITRACK& track = song.tracks[i];
        track.readPosition = track.begin();
        track.deltaPending = 0;
        track.ended = 0;
        track.ticksToNextEvent = 0.0;
    }
}

// Reads exactly what CheckTrack accepted, so a checked track ends at its End of Track event; the
// readers stop at the end of the data all the same, so no track's bytes can lead a firing past it.
uint32_t PlayEvent(MIDIFILE& song, int trackIndex) {
    MIDITRACK& track = song.tracks[trackIndex];
    const int b = NextByte(track);
    if (b < 0) return track.ended = 1;

    if (b == 0xFF) {
        const int type = NextByte(track);
        if (type < 0 || type == kMetaEndOfTrack) return track.ended = 1;
        const int32_t n = MetaLengthIsVariable(type) ? ReadDelta(track) : std::max(NextByte(track), 0);
        if (type == kMetaSetTempo && n >= 3) {
            // A tempo of 0 would make the step infinite; such an event is passed over.
            if (const int32_t tempo = ReadTempo(track); tempo > 0) song.tempo = tempo;
            SkipTrackBytes(track, n - 3);
        } else {
            SkipTrackBytes(track, n);
        }
        return track.ended;
    }
    if (b >= 0xF0) {
        SkipTrackBytes(track, ReadDelta(track));
        return track.ended;
    }

    int first = b;
    if (b >= 0x80) {
        track.runningStatus = static_cast<uint8_t>(b);
        first = NextByte(track);
    }
    const uint8_t status = track.runningStatus;
    const int second = HasOneDataByte(status) ? 0 : NextByte(track);
    // Data bytes met before any status byte in the track have no message to belong to.
    if (status >= 0x80 && first >= 0 && second >= 0 && song.hMidiOut)
        song.hMidiOut->short_message(status | static_cast<uint32_t>(first) << 8 |
                                     static_cast<uint32_t>(second) << 16);
    return track.ended;
}

MIDIMESSAGES::~MIDIMESSAGES() {
    std::lock_guard lock(m_SongLock);
    if (objFile.playing) platform::timer_kill(objFile.timerId);
}

void MIDIMESSAGES::PlaySong(const std::string* fileName) {
    std::string name;
    {
        std::lock_guard lock(m_SongLock);
        name = fileName ? *fileName : m_CurrentFileName;
    }
    MIDIFILE song;
    if (auto failure = LoadMidiFile(name, song)) {
        WriteLog("LoadMidiFile reports: %s", failure->c_str());
        return;
    }
    std::lock_guard lock(m_SongLock);
    if (fileName) m_CurrentFileName = *fileName;
    StopSongLocked();
    StartLoadedSong(std::move(song));
}

void MIDIMESSAGES::StartLoadedSong(MIDIFILE&& song) {
    song.hMidiOut = objFile.hMidiOut;
    objFile = std::move(song);  // releases the previous song's tracks
    objFile.timerPeriod = static_cast<int32_t>(platform::TIMER_PERIOD_MIN_MS);
    ResetSong(objFile);
    objFile.playing = 1;
    objFile.timerId =
        platform::timer_start(platform::TIMER_PERIOD_MIN_MS, &MIDIMESSAGES::MidiTimerProc, this);
}

void MIDIMESSAGES::StopSong() {
    std::lock_guard lock(m_SongLock);
    StopSongLocked();
}

void MIDIMESSAGES::StopSongLocked() {
    if (objFile.playing != 1) return;
    platform::timer_kill(objFile.timerId);
    if (objFile.hMidiOut) objFile.hMidiOut->reset();
    platform::sleep_ms(kResetSettleMs);
    objFile.playing = 0;
}

void MIDIMESSAGES::CloseMidi() {
    std::lock_guard lock(m_SongLock);
    if (!objFile.hMidiOut) return;
    StopSongLocked();
    m_Device.reset();
    m_ProgramChangesSent = kChannels;
    FreeMidiFile(objFile);
    objFile.hMidiOut = nullptr;
}

uint32_t MIDIMESSAGES::MidiTimerProc(uint32_t timerId, uint32_t periods, void* user) {
    auto* music = static_cast<MIDIMESSAGES*>(user);
    // The UI thread holds the lock only while it stops, replaces or releases the song, and then it
    // waits for this timer to die: this firing has nothing to do.
    std::unique_lock lock(music->m_SongLock, std::try_to_lock);
    return lock.owns_lock() ? music->Fire(timerId, periods) : 1;
}

uint32_t MIDIMESSAGES::Fire(uint32_t timerId, uint32_t periods) {
    if (m_ProgramChangesSent < kChannels) return SendNextProgramChange();
    // The song begins with the firing after the last pause, as if it had just been started.
    if (std::exchange(m_ProgramChangePause, false)) periods = 1;
    for (uint32_t i = 0; i < periods; ++i)
        if (!FireOnce(timerId)) return 1;
    return PeriodsUntilDue(objFile);
}

uint32_t MIDIMESSAGES::SendNextProgramChange() {
    SendProgramChange(objFile.hMidiOut, static_cast<uint8_t>(m_ProgramChangesSent++), 0);
    m_ProgramChangePause = true;
    // A period more than the pause: the timer keeps to its deadlines, so a firing that came late
    // within its period would otherwise leave the port less than the whole pause.
    return kProgramChangeWaitMs / static_cast<uint32_t>(objFile.timerPeriod) + 1;
}

bool MIDIMESSAGES::FireOnce(uint32_t timerId) {
    MIDIFILE& song = objFile;
    int active = 0;
    for (int i = 0; i < song.trackCount; ++i) {
        MIDITRACK& track = song.tracks[i];
        if (track.ended) continue;
        ++active;
        if (!track.deltaPending) {
            track.ticksToNextEvent = ReadDelta(track);
            track.deltaPending = 1;
        } else {
            track.ticksToNextEvent -= TimerStep(song);
        }
        while (!(track.ticksToNextEvent > 0.0)) {
            if (PlayEvent(song, i)) {
                --active;
                break;
            }
            track.ticksToNextEvent += ReadDelta(track);
        }
    }
    if (active > 0) return true;
    RestartFromTimer(timerId);
    return false;
}

// On the timer's own thread, with the lock held: the timer dies without waiting on itself, and a
// reload that fails leaves the song silent with playing still 1, so that the next stop still
// silences the device.
void MIDIMESSAGES::RestartFromTimer(uint32_t timerId) {
    platform::timer_kill(timerId);
    MIDIFILE song;
    if (auto failure = LoadMidiFile(m_CurrentFileName, song)) {
        WriteLog("LoadMidiFile reports: %s", failure->c_str());
        return;
    }
    StopSongLocked();
    StartLoadedSong(std::move(song));
}
