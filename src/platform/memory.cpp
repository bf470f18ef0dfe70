#include "platform/memory.hpp"

// Any C library header says which library it is.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmorra::platform {

void giveLargeBlocksBack() {
#if defined(__GLIBC__)
    // A fixed threshold also stops glibc from raising it (and the heap's trim threshold with it)
    // each time a mapped block is freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace velmorra::platform
