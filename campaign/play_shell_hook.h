// Installs the global play shell as the farm's view of its shell (once; later calls
// keep it).
#pragma once

#include "dize/play_shell.h"

void InstallPlayShellHook();
