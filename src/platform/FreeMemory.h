// Handing memory the program holds but no longer uses back to the system.
#pragma once

namespace platform {

// Gives back the free pages the allocator keeps for later (those of the threads' own heaps too)
// and the pages of the embedded resources read so far, which are read again from the program's
// file when next used. For a moment after a burst of loading and drawing has freed much; nothing
// in use moves.
void release_unused_memory();

}  // namespace platform
