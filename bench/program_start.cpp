// The program as the start-up benchmark starts it: the program itself,
// reporting once its main window is shown, as the bare window does, and
// linked as the program is (without the benchmark library, whose own start
// would be counted against the program).

#include "shell/program.h"

#include "startup_report.h"

int main(int argc, char **argv)
{
    return fl::RunProgram(argc, argv, [] { startupbench::ReportShown(); });
}
