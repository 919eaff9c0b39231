/*
 * Hands the command line to RunProgram, whose result becomes the exit code.
 */
#include "shell/program.h"

int main(int argc, char *argv[]) { return fl::RunProgram(argc, argv); }
