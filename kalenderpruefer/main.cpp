/*
 * Runs the leap-year window Tfschaltjahr and returns RunProgram's result as the exit code.
 */
#include "program.h"
#include "uschaltjahr.h"

int main(int argc, char** argv) { return frame::RunProgram<Tfschaltjahr>(argc, argv, "kalenderpruefer"); }
