#include "window/program_start.h"

int main(int argc, char* argv[])
{
    return RunProgram(argc, argv);
}
