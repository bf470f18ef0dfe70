#pragma once
// How the process holds its memory.

namespace velmorra::platform {

// Pictures, their textures and a frame's scratch surfaces are large blocks, made and freed all
// the time. Left to itself, glibc serves such blocks from its heap once one that size has been
// freed, and the heap keeps the pages freed inside it: a walk through every scene grew the
// process by a sixth each time round. From this call on, every block of 128 KiB or more is
// mapped on its own and given back to the system when freed. Call it first thing in main().
void giveLargeBlocksBack();

}  // namespace velmorra::platform
