// SPDX-License-Identifier: GPL-3.0-or-later
// The slow window as a program of its own, for closing it during a click.
#include "langsam.h"
#include "program.h"

int main(int argc, char** argv) { return frame::RunProgram<TLangsam>(argc, argv, "langsam"); }
