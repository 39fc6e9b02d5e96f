// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up benchmark: the least a Qt Widgets program
// shows, a window with one label, built like the programs.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Fenster"));
    window.resize(413, 243);
    QLabel label(QStringLiteral("Beschriftung"), &window);
    label.move(24, 104);
    window.show();
    return app.exec();
}
