#include "platform/os/heap.h"

#include <malloc.h>

// glibc returns free pages itself only at the top of the heap; what start-up freed below
// live blocks would stay resident.
void ReturnFreeHeapPages() { malloc_trim(0); }
