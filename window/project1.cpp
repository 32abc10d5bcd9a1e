/*
 * Hands the command line to RunProgram and returns its exit status.
 */
#include "window/program_start.h"

int main(int argc, char* argv[])
{
    return window::RunProgram(argc, argv);
}
