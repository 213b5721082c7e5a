// The allocator kept as in a host that has been running, for the benchmarks that regenerate
// large drawings.
#pragma once

#include <malloc.h>

namespace zkbench {

// A regeneration record of a large drawing is megabytes of primitives. With the allocator's
// defaults it is mapped and unmapped (or the heap grown and trimmed) on every regeneration, and
// the fresh pages cost more than the drawing itself on some machines, so that the figures follow
// the allocator's thresholds rather than the drawing. A host that has been running keeps its
// heap; so does a program that calls this first.
inline void KeepHeapAsARunningHost() {
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
}

}  // namespace zkbench
