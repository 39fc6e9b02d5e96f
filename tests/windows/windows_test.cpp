// SPDX-License-Identifier: GPL-3.0-or-later
// Every program window against its own window table, one row per program of
// the registry: caption and class, position and outer size, each control's
// box, labels sized to their text, button captions not clipped, the keyboard
// focus starting on the lowest tab order and Tab walking the focusable
// controls in tab order, round to the first again; Alt with the close
// button's access letter closing the window. What each window does with its
// fields is its program's window test.
#include <QApplication>
#include <QTest>
#include <algorithm>

#include "numtext.h"
#include "programs.h"
#include "testsupport.h"

namespace {

// The focusable controls by their tab order.
QStringList tabOrder(const frame::Window& table) {
    std::vector<const frame::Control*> stops;
    for (const frame::Control& control : table.controls)
        if (control.tab != frame::NoTab) stops.push_back(&control);
    std::stable_sort(stops.begin(), stops.end(), [](const auto* a, const auto* b) { return a->tab < b->tab; });
    QStringList names;
    for (const frame::Control* control : stops) names << QString::fromStdString(control->name);
    return names;
}

}  // namespace

class WindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { numtext::SetMarks(",", "."); }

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

        // Where the table puts the window and each control.
        QCOMPARE(form->size(), QSize(table.width - frame::FrameWidth, table.height - frame::FrameHeight));
        QCOMPARE(form->pos(), QPoint(table.left, table.top));
        const QStringList misplaced = testsupport::ControlsOutsideClientArea(*form);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(", ")));

        // Labels sized to their text; no caption clipped.
        const QStringList labels = testsupport::LabelFitProblems(*form, 3);
        QVERIFY2(labels.isEmpty(), qPrintable(labels.join("; ")));
        const QStringList buttons = testsupport::ClippedButtons(*form);
        QVERIFY2(buttons.isEmpty(), qPrintable(buttons.join("; ")));
    }

    void tabOrder_data() { window_data(); }

    void tabOrder() {
        QFETCH(int, index);
        const programs::Program& program = programs::kAll[static_cast<std::size_t>(index)];
        const auto form = program.make();
        const QStringList expected = ::tabOrder(form->description());
        QVERIFY(!expected.isEmpty());
        QVERIFY(testsupport::ShowAndActivate(*form));
        QStringList order;
        for (qsizetype i = 0; i <= expected.size(); ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, expected + QStringList{expected.first()});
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
};

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
