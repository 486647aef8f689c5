// The quit signals (SIGTERM from a log-out or a shutdown, SIGINT from Ctrl+C) seen
// from code that waits outside the game's event loop, such as the system alert.
//
// SDL's event layer turns a quit signal into a quit request that the game's loop
// handles through its normal shutdown, but only once the loop runs again; an alert
// waiting for its OK button would hold that up until someone clicked it. The watch
// wraps the handlers already in place: every quit signal still reaches them, and is
// also recorded here and wakes whatever polls QuitSignalDescriptor().
#pragma once

namespace plat {

// Wraps the current handlers of SIGTERM and SIGINT. Only a handler function is
// wrapped: a signal left at its default (the process ends) or ignored stays so.
// Calls nest: the handlers come back with the last UnwatchQuitSignals.
void WatchQuitSignals();
void UnwatchQuitSignals();

// Whether a quit signal arrived while watched. It stays so for the rest of the
// process: the program is on its way out and nobody is left to answer an alert.
bool QuitSignalled();

// A descriptor that becomes readable, and stays readable, once a quit signal arrived
// while watched; -1 before the first watch.
int QuitSignalDescriptor();

}  // namespace plat
