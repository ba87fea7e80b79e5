#pragma once
// Builds the engine with its modules from the command line, runs the frame loop and
// returns the process exit status (0 normally, 2 when an automation script failed).
#include "app/Options.h"

int runGame(const Options& options);
