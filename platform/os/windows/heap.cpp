#include "platform/os/heap.h"

// The system's heap needs no settings.
void KeepHeapCompact() {}

// The system's heap decommits what is free by itself.
void ReturnFreeHeapPages() {}
