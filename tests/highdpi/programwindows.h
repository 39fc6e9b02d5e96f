// Every program window that is built alongside these tests (a module header
// is found exactly when its module library is linked in), and what the tests
// and the window pictures do to them.
#pragma once

#include <QPalette>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "form.h"
#include "testsupport.h"

#if __has_include("udoppel.h")
#include "udoppel.h"
#endif
#if __has_include("upersonen.h")
#include "upersonen.h"
#endif
#if __has_include("uzahlfeld.h")
#include "uzahlfeld.h"
#endif
#if __has_include("ufunktest.h")
#include "ufunktest.h"
#endif
#if __has_include("Ugeld2.h")
#include "Ugeld2.h"
#endif
#if __has_include("uschaltjahr.h")
#include "uschaltjahr.h"
#endif
#if __has_include("uraucher.h")
#include "uraucher.h"
#endif

namespace programwindows {

struct ProgramWindow {
    QString program;
    std::function<std::unique_ptr<frame::Form>()> make;  // created, creation handler run
};

template <class F>
std::unique_ptr<frame::Form> Make() {
    auto form = std::make_unique<F>();
    form->Create();
    return form;
}

inline std::vector<ProgramWindow> All() {
    std::vector<ProgramWindow> windows;
#if __has_include("udoppel.h")
    windows.push_back({"renditor", Make<TForm1>});
#endif
#if __has_include("upersonen.h")
    windows.push_back({"belegzaehler", Make<Tfpersonen>});
#endif
#if __has_include("uzahlfeld.h")
    windows.push_back({"wuerfelreihe", Make<Tfzahlfeld>});
#endif
#if __has_include("ufunktest.h")
    windows.push_back({"rechenbank", Make<Tffunktest>});
#endif
#if __has_include("Ugeld2.h")
    windows.push_back({"zinstabelle", Make<Tfgeld2>});
#endif
#if __has_include("uschaltjahr.h")
    windows.push_back({"kalenderpruefer", Make<Tfschaltjahr>});
#endif
#if __has_include("uraucher.h")
    windows.push_back({"risikowahl", Make<Tfraucher>});
#endif
    return windows;
}

// The window of a program, created; null for a program not built.
inline std::unique_ptr<frame::Form> Build(const QString& program) {
    for (const ProgramWindow& window : All())
        if (window.program == program) return window.make();
    return nullptr;
}

// Brings out what a window can show: a 1 typed into every editable field,
// then every button clicked once (refused inputs are reported as usual).
inline void FillAndClick(frame::Form& form) {
    for (const frame::Control& control : form.description().controls)
        if (control.kind == frame::Kind::Edit && !control.settings.readOnly) testsupport::Type(form, control.name, "1");
    for (const frame::Control& control : form.description().controls)
        if (control.kind == frame::Kind::Button) testsupport::Click(form, control.name);
}

// A dark desktop theme's colours.
inline QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

}  // namespace programwindows
