// SPDX-License-Identifier: GPL-3.0-or-later
// The main window, built from its window description: what handlers do to
// it, and how it runs their clicks.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "controls.h"
#include "progress.h"
#include "surface.h"
#include "windowtable.h"

namespace frame {

// What the window does is named by verbs with a capital, as the frame's
// other functions (PutText, Dispatch); what it has, by nouns in lower case,
// as Qt names its accessors (control, surface, clickProgress).
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const Window& window);

    // Runs the creation handler, once, after the derived window class is complete.
    void Create();

    // What handlers do to the window.
    void PutText(int x, int y, std::string_view text);
    void RefreshWindow();

    // Controls by name, for the window class's fields and for tests.
    QWidget* control(const std::string& name) const;
    Edit edit(const std::string& name) const;
    Label label(const std::string& name) const;
    Grid grid(const std::string& name) const;
    QPushButton* button(const std::string& name) const;

    WindowSurface* surface() const { return surface_; }

    // What the handlers drew, as the window's copy format writes it; empty
    // where nothing is drawn or the window has no copy format.
    QString DrawnAsText() const;
    // Puts DrawnAsText() on the clipboard; nothing when it is empty. Ctrl+C
    // does it where the focus is on no control with a copy of its own (edit
    // fields, text box, grid, selectable labels), and "Kopieren" in the
    // window's context menu.
    void CopyDrawn();

    const Window& description() const { return window_; }
    // The focusable controls in tab order.
    const std::vector<QWidget*>& tabOrder() const { return tabOrder_; }

    // Runs a handler: a failure of the number texts or of real arithmetic,
    // or a program's refusal, ends it and is reported with its message
    // (ReportFailure, failure.h); what it changed before stays. Any other exception is a fault of the
    // program: its details go to the error output, and the report says
    // "Interner Programmfehler". A computation
    // the handler passes clickProgress() may run long: the window then shows
    // its progress, and "Abbrechen" ends the click with the window as it was
    // before it (fields, captions, cells and drawn texts). Closing the window
    // ends the click too. A click while one runs is ignored.
    void Dispatch(const Handler& handler);

    // The progress of the click under way, for the computation its handler
    // calls; outside a click one that nobody watches.
    progress::Progress& clickProgress();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Window window_;
    std::map<std::string, QWidget*, std::less<>> controls_;
    std::vector<QWidget*> tabOrder_;
    WindowSurface* surface_ = nullptr;
    bool created_ = false;
    bool focused_ = false;
    class ClickProgress* click_ = nullptr;  // the click under way
};

}  // namespace frame
