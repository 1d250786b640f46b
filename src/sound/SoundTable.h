// The 38 effect sounds in memory, indexed by sound number; slot 0 is never filled.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/Audio.h"

struct SoundSlot {
    std::span<const std::byte> image;  // the WAVE resource, in place in the program's image
    platform::EffectSoundPtr sound;    // prepared from it once; none when it is missing or unreadable
};

constexpr int kSoundCount = 38;

// Filled once by LoadSounds and read-only afterwards.
extern std::array<SoundSlot, kSoundCount + 1> SoundTable;
