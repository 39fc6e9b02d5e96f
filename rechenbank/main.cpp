/*
 * Starts the function test bench Tffunktest and returns RunProgram's result as the exit code.
 */
#include "program.h"
#include "ufunktest.h"

int main(int argc, char** argv) { return frame::RunProgram<Tffunktest>(argc, argv, "rechenbank"); }
