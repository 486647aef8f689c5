/*
 * Defines the shared interface pointer, null until an interface installs itself.
 */
#include "dize/game_interface.h"

std::shared_ptr<TGameInterface> TGameInterface::Current;
