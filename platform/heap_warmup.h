#pragma once

#include <cstddef>

namespace korven::platform {

// Makes the first `bytes` of heap that the process will allocate present in memory in one
// request, on transparent huge pages where the system offers them, and keeps freed heap in the
// process rather than handing it back. Start-up builds a few megabytes of small objects; on a
// virtual machine each first touch of a 4 KiB page is a costly fault, and those faults were
// most of the time to the first prompt. Where the system lacks a step, that step is skipped
// and allocation works as before.
void warm_up_heap(std::size_t bytes);

}  // namespace korven::platform
