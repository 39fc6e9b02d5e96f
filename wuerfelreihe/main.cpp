/*
 * Runs the dice-number window Tfzahlfeld under the application name wuerfelreihe.
 */
#include "program.h"
#include "uzahlfeld.h"

int main(int argc, char** argv) { return frame::RunProgram<Tfzahlfeld>(argc, argv, "wuerfelreihe"); }
