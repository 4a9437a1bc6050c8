#include "engine/core/Memory.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void Memory::SetUp() {
#if defined(__GLIBC__)
    // A fixed threshold: glibc's own one grows past every picture once one has been freed, and
    // from then on keeps them all in its heaps.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 2);
#endif
}

void Memory::GiveBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
