// ALSA's library writes every step of an open that fails to the standard error: on a machine
// without a sound device, eight lines while SDL looks for one at the first sound. SDL then
// reports the failure and the program goes on without sound, so those lines tell a player
// nothing: they are dropped. Without ALSA (other systems, builds without its headers) this
// does nothing.
#pragma once

// Takes ALSA's error reports for the rest of the process; call before SDL starts its audio.
void QuietAlsaErrors();
