// SPDX-License-Identifier: GPL-3.0-or-later
// Every program window against its own window table, one row per program of
// the registry: caption and class, the place and size the frame gives its
// table, each control's box, labels sized to their text and drawn whole,
// button captions not clipped, the keyboard focus starting on the lowest tab
// order and Tab walking the focusable controls in tab order, round to the
// first again; Alt with the close button's access letter closing the window.
// What each window does with its fields is its program's window test.
//
// CTest runs it three times: on a plain screen (windows_test), on one scaled
// by QT_SCALE_FACTOR=2 (highdpi_window_test), where the window keeps its
// logical geometry, is drawn with twice the pixels and in scalable faces
// only, and with the preferred faces hidden by a font configuration of the
// user's (fallback_faces_window_test), where every label and caption must
// still fit in the fallback faces.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <map>

#include "fonts.h"
#include "programs.h"
#include "testsupport.h"

namespace {

// The scale the screen is to have: QT_SCALE_FACTOR, 1 without it.
qreal expectedScale() {
    bool given = false;
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    return given ? scale : 1.0;
}

bool scaled() { return QGuiApplication::primaryScreen()->devicePixelRatio() != 1.0; }

// The widgets whose font shows: the window, its controls and its surface.
QList<const QWidget*> lettered(const frame::Form& form) {
    QList<const QWidget*> widgets{&form, form.surface()};
    for (const frame::Control& control : form.description().controls)
        if (control.kind != frame::Kind::Picture) widgets << form.control(control.name);
    return widgets;
}

// Labels whose ink reaches beyond their box. Drawn from the top-left corner:
// the baseline lies an ascent down. Glyph boxes are whole pixels rounded
// outward, so a first letter may reach one pixel past the left edge without
// losing any ink.
QStringList cutLabels(const frame::Form& form) {
    QStringList cut;
    for (const frame::Control& control : form.description().controls) {
        if (control.kind != frame::Kind::Label) continue;
        const auto* label = qobject_cast<const QLabel*>(form.control(control.name));
        const QFontMetrics metrics(label->font());
        const QRect ink = metrics.boundingRect(label->text()).translated(0, metrics.ascent());
        if (ink.left() < -1 || ink.right() >= label->width() || ink.top() < 0 || ink.bottom() >= label->height())
            cut << QStringLiteral("%1: ink %2,%3 to %4,%5 in a box %6 x %7")
                       .arg(QString::fromStdString(control.name))
                       .arg(ink.left()).arg(ink.top()).arg(ink.right()).arg(ink.bottom())
                       .arg(label->width()).arg(label->height());
    }
    return cut;
}

}  // namespace

class WindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), expectedScale()); }

    void window_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < programs::kAll.size(); ++i)
            QTest::newRow(programs::kAll[i].name) << static_cast<int>(i);
    }

    void window() {
        QFETCH(int, index);
        const programs::Program& program = programs::kAll[static_cast<std::size_t>(index)];
        QCoreApplication::setApplicationName(program.name);
        const auto form = program.make();
        const frame::Window& table = form->description();

        // The registry and the table name the same window.
        QCOMPARE(form->windowTitle(), QString::fromUtf8(program.caption));
        QCOMPARE(QString::fromStdString(table.caption), QString::fromUtf8(program.caption));
        QCOMPARE(QString::fromStdString(table.className), QString::fromUtf8(program.windowClass));

        // The window keeps the place and size the frame gives its table, and
        // each control the box the table gives it.
        const frame::Form plain(table);
        QCOMPARE(form->pos(), plain.pos());
        QCOMPARE(form->size(), plain.size());
        const QStringList misplaced = testsupport::ControlsOutsideClientArea(*form);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(", ")));

        // Drawn with as many pixels as the screen has for each logical one.
        const QPixmap shot = form->grab();
        QCOMPARE(shot.size(), form->size() * expectedScale());
        QCOMPARE(shot.deviceIndependentSize().toSize(), form->size());

        // Each control draws in a face its table's font promises: one of its
        // stand-ins, and the fallback where the preferred ones are missing
        // (fallback_faces_window_test hides them).
        const bool fallbackOnly = qEnvironmentVariableIsSet("EXPECT_FALLBACK_FACES");
        QStringList strays;
        const auto check = [&](const QWidget* widget, const frame::Font& font) {
            const QStringList promised = frame::StandIns(font);
            const QString drawn = QFontInfo(widget->font()).family();
            if (fallbackOnly ? drawn != promised.last() : !promised.contains(drawn))
                strays << QStringLiteral("%1 in %2, not %3").arg(widget->objectName(), drawn, promised.join(" or "));
        };
        check(form.get(), frame::Font{});
        check(form->surface(), frame::Font{});
        for (const frame::Control& control : table.controls)
            if (control.kind != frame::Kind::Picture)
                check(form->control(control.name), control.settings.font.value_or(frame::Font{}));
        QVERIFY2(strays.isEmpty(), qPrintable(strays.join("; ")));

        // A scaled screen gets scalable faces only: the bitmap face would be
        // blown up pixel by pixel.
        if (scaled()) {
            QStringList bitmapped;
            for (const QWidget* widget : lettered(*form)) {
                const QFontInfo face(widget->font());
                // Asked of the family: the database may name its styles in the
                // user's language ("Fett"), the face in English ("Bold").
                if (!QFontDatabase::isSmoothlyScalable(face.family()))
                    bitmapped << QStringLiteral("%1 (%2)").arg(widget->objectName(), face.family());
            }
            QVERIFY2(bitmapped.isEmpty(), qPrintable(bitmapped.join(", ")));
        }

        // Labels sized to their text (a scalable face strays a pixel further
        // from the widths tabled than the bitmap face) and drawn whole; no
        // caption clipped.
        const QStringList labels = testsupport::LabelFitProblems(*form, scaled() ? 4 : 3);
        QVERIFY2(labels.isEmpty(), qPrintable(labels.join("; ")));
        const QStringList cut = cutLabels(*form);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
        const QStringList buttons = testsupport::ClippedButtons(*form);
        QVERIFY2(buttons.isEmpty(), qPrintable(buttons.join("; ")));
    }

    void tabOrder_data() { window_data(); }

    // Tab visits every focusable control once, by rising tab order, starting
    // from where the focus is when the window opens, and comes round to it.
    void tabOrder() {
        QFETCH(int, index);
        const programs::Program& program = programs::kAll[static_cast<std::size_t>(index)];
        const auto form = program.make();
        std::map<QString, int> tabs;  // the focusable controls and their tab order
        for (const frame::Control& control : form->description().controls)
            if (control.tab != frame::NoTab) tabs[QString::fromStdString(control.name)] = control.tab;
        QVERIFY(!tabs.empty());
        QVERIFY(testsupport::ShowAndActivate(*form));
        QStringList walk;
        for (std::size_t i = 0; i <= tabs.size(); ++i) {
            walk << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(walk.last(), walk.first());
        walk.removeLast();
        QStringList visited = walk;
        visited.sort();
        QStringList focusable;
        for (const auto& [name, tab] : tabs) focusable << name;
        QCOMPARE(visited, focusable);
        for (qsizetype i = 1; i < walk.size(); ++i)
            QVERIFY2(tabs[walk[i - 1]] < tabs[walk[i]], qPrintable(walk.join(", ")));
    }

    // Alt with the close button's access letter (the one after "&") closes the window.
    void accessLetterCloses_data() { window_data(); }

    void accessLetterCloses() {
        QFETCH(int, index);
        const auto form = programs::kAll[static_cast<std::size_t>(index)].make();
        const auto close = std::find_if(form->description().controls.begin(), form->description().controls.end(),
                                        [](const frame::Control& control) { return control.kind == frame::Kind::CloseButton; });
        QVERIFY(close != form->description().controls.end());
        const QString caption = QString::fromStdString(close->text);
        const qsizetype mark = caption.indexOf(u'&');
        QVERIFY2(mark >= 0 && mark + 1 < caption.size(), qPrintable(caption));
        const QChar letter = caption.at(mark + 1).toUpper();
        QVERIFY(letter >= u'A' && letter <= u'Z');
        QVERIFY(testsupport::ShowAndActivate(*form));
        QTest::keyClick(form.get(), static_cast<Qt::Key>(Qt::Key_A + (letter.unicode() - u'A')), Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!form->isVisible(), testsupport::kPatienceMs);
    }

private:
    // Every test of the class reads and writes numbers with the German marks.
    testsupport::GermanMarks germanMarks_;
};

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
