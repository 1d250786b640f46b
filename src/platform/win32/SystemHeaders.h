// The system's headers for the Win32 backend, which every file of the backend includes rather
// than the system's own. The layer's headers come first: the system's define many of the same
// names (WM_*, VK_*, IDOK, MB_*, ODS_*, HORZRES, MIDI_MAPPER) as macros of the same values, which
// must not rewrite the layer's declarations.
#pragma once

// clang-format off
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "platform/MidiOut.h"
#include "platform/PrintSpool.h"
#include "platform/Window.h"

#include <windows.h>
#include <mmreg.h>
#include <mmsystem.h>
#include <shlwapi.h>
#include <wincodec.h>
#include <winspool.h>
// clang-format on
