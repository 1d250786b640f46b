// Standard MIDI Files built byte by byte for the music tests, and a scratch folder to keep them in.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace testsongs {

using Bytes = std::vector<uint8_t>;

inline Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Shifting the value, rather than copying its memory, puts the high byte first on any host, as
// MIDI files need.
inline Bytes be32(uint32_t value) {
    return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

inline Bytes be16(uint16_t value) { return {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)}; }

// A variable-length quantity.
inline Bytes var(uint32_t value) {
    // The lowest seven bits form the last byte, the one without the 0x80 flag; the loop puts
    // higher groups in front. 480 becomes 0x83 0x60, and zero still gives one byte.
    Bytes bytes{static_cast<uint8_t>(value & 0x7F)};
    while (value >>= 7) bytes.insert(bytes.begin(), static_cast<uint8_t>(0x80 | (value & 0x7F)));
    return bytes;
}

// `length` changes only the declared size: six bytes of fields follow whatever it says, so a test
// can make the two disagree.
inline Bytes header(int format, int tracks, int division, uint32_t length = 6) {
    return cat({{'M', 'T', 'h', 'd'},
                be32(length),
                be16(static_cast<uint16_t>(format)),
                be16(static_cast<uint16_t>(tracks)),
                be16(static_cast<uint16_t>(division))});
}

inline Bytes track(const Bytes& data) {
    return cat({{'M', 'T', 'r', 'k'}, be32(static_cast<uint32_t>(data.size())), data});
}

inline const Bytes kEndOfTrack{0x00, 0xFF, 0x2F, 0x00};

// The channel counts from 0 and is not masked, so it must stay within 0 to 15 or it alters the
// status byte. Velocity 0 ends the note.
inline Bytes note_on(uint32_t delta, int channel, int key, int velocity) {
    return cat(
        {var(delta),
         {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key), static_cast<uint8_t>(velocity)}});
}

// Only the low 24 bits of the microseconds per quarter note are kept: 500000 is written as 07 A1
// 20.
inline Bytes tempo(uint32_t delta, uint32_t microseconds) {
    return cat({var(delta),
                {0xFF, 0x51, 0x03, static_cast<uint8_t>(microseconds >> 16),
                 static_cast<uint8_t>(microseconds >> 8), static_cast<uint8_t>(microseconds)}});
}

// A song of one format-1 track per argument, each given its End of Track.
inline Bytes song(int division, std::initializer_list<Bytes> tracks) {
    Bytes all = header(tracks.size() == 1 ? 0 : 1, static_cast<int>(tracks.size()), division);
    // End of Track comes at delta 0, right on the last event, so a song that must run on after its
    // last note needs a later event of its own.
    for (const Bytes& events : tracks) all = cat({all, track(cat({events, kEndOfTrack}))});
    return all;
}

// The 20 bytes that wrap a MIDI file in a RIFF container.
inline Bytes riff(const Bytes& midi) {
    return cat({{'R', 'I', 'F', 'F'},
                be32(static_cast<uint32_t>(midi.size() + 12)),
                {'R', 'M', 'I', 'D'},
                {'d', 'a', 't', 'a'},
                be32(static_cast<uint32_t>(midi.size())),
                midi});
}

inline void write_file(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder for one test, removed afterwards.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() /
                 ("tallyhue-music-" + std::to_string(::getpid()) + "-" + name)) {
        // An earlier run with the same process id may have left files here.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder() {
        // With an error code `remove_all` reports failure without throwing a filesystem error out
        // of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name, const Bytes& bytes) const {
        write_file(m_path / name, bytes);
        return (m_path / name).string();
    }

  private:
    std::filesystem::path m_path;
};

}  // namespace testsongs
