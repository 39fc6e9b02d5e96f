/*
 * Starts the risk question window Tfraucher and returns RunProgram's result as the exit code.
 */
#include "program.h"
#include "uraucher.h"

int main(int argc, char** argv) { return frame::RunProgram<Tfraucher>(argc, argv, "risikowahl"); }
