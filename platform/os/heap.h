// The program's heap and the system.
#pragma once

// Sets how the heap serves the whole program; first thing in main, before any thread starts.
void KeepHeapCompact();

// Hands the heap's free pages back to the system; the program keeps running as before.
// For moments when much has just been freed, such as a window's pictures when it hides.
void ReturnFreeHeapPages();
