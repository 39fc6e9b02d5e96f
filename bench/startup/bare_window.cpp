// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up benchmark: the least a Qt Widgets program
// shows, a window with one label, built like the programs.
//   bare_window [WIDTH HEIGHT]   (the window's size; 413 × 243 if not given)
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Fenster"));
    window.resize(argc == 3 ? std::atoi(argv[1]) : 413, argc == 3 ? std::atoi(argv[2]) : 243);
    QLabel label(QStringLiteral("Beschriftung"), &window);
    label.move(24, 104);
    window.show();
    return app.exec();
}
