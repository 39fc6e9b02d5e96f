// SPDX-License-Identifier: GPL-3.0-or-later
// window_facts PROGRAM [CONTROL...]: what a script driving the program's
// real window needs to know, from the window built from its table: the
// window's caption on the first line, then the middle of its close button
// and of each CONTROL named, one "x y" line each, in client coordinates.
// Builds the window on whatever platform Qt is given (offscreen will do).
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "programs.h"

namespace {

void printMiddle(const frame::Form& form, const std::string& name) {
    const QPoint middle = form.control(name)->geometry().center();
    std::printf("%d %d\n", middle.x(), middle.y());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_facts PROGRAM [CONTROL...]\n");
        return 2;
    }
    const programs::Program* program = programs::Find(argv[1]);
    if (program == nullptr) {
        std::fprintf(stderr, "window_facts: no program %s\n", argv[1]);
        return 2;
    }
    const auto form = program->make();
    const auto& controls = form->description().controls;
    const auto close = std::find_if(controls.begin(), controls.end(),
                                    [](const frame::Control& control) { return control.kind == frame::Kind::CloseButton; });
    if (close == controls.end()) {
        std::fprintf(stderr, "window_facts: %s has no close button\n", argv[1]);
        return 1;
    }
    try {
        std::printf("%s\n", form->windowTitle().toUtf8().constData());
        printMiddle(*form, close->name);
        for (int i = 2; i < argc; ++i) printMiddle(*form, argv[i]);
    } catch (const std::logic_error& unknown) {
        std::fprintf(stderr, "window_facts: %s\n", unknown.what());
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
