/*
 * Runs Tfgeld2 through frame::RunProgram, whose result becomes the process's exit status.
 */
#include "Ugeld2.h"
#include "program.h"

int main(int argc, char** argv) { return frame::RunProgram<Tfgeld2>(argc, argv, "zinstabelle"); }
