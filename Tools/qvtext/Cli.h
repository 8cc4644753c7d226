#pragma once

namespace qvtext {
// Runs the command line; returns the exit status (0 done, 1 bad input, 2 usage).
int run(int argc, char** argv);
}
