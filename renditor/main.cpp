/*
 * Starts the doubling-time window TForm1 and returns RunProgram's result as the exit code.
 */
#include "program.h"
#include "udoppel.h"

int main(int argc, char** argv) { return frame::RunProgram<TForm1>(argc, argv, "renditor"); }
