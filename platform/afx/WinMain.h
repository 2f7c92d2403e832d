// The framework's start: main() hands the command line to AfxWinMain, which
// runs the application's InitInstance and, when that succeeds, the message
// loop. An error that escapes start-up is shown to the player and the
// program ends with a failure code.
#pragma once

// Answers the process exit code.
int AfxWinMain(int argc, char** argv);
