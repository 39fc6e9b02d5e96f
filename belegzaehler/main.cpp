/*
 * Runs the program with Tfpersonen as its window and returns RunProgram's result as exit status.
 */
#include "program.h"
#include "upersonen.h"

int main(int argc, char** argv) { return frame::RunProgram<Tfpersonen>(argc, argv, "belegzaehler"); }
