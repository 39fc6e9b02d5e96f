// SPDX-License-Identifier: GPL-3.0-or-later
// Every program window on a screen scaled by 2 (QT_SCALE_FACTOR=2): the
// window keeps its logical geometry and is drawn with twice the pixels, in
// scalable faces, with every label fitting its box and no caption clipped.
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include "programwindows.h"
#include "testsupport.h"

namespace {

// The widgets whose font shows: the window, its controls and its surface.
QList<const QWidget*> lettered(const frame::Form& form) {
    QList<const QWidget*> widgets{&form, form.surface()};
    for (const frame::Control& control : form.description().controls)
        if (control.kind != frame::Kind::Picture) widgets << form.control(control.name);
    return widgets;
}

}  // namespace

class HighDpiWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(!programwindows::All().empty(), "no program window is built");
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    }

    void window_data() {
        QTest::addColumn<QString>("program");
        for (const programwindows::ProgramWindow& window : programwindows::All())
            QTest::newRow(qPrintable(window.program)) << window.program;
    }

    void window() {
        QFETCH(QString, program);
        QCoreApplication::setApplicationName(program);
        const auto form = programwindows::Build(program);
        const frame::Window& table = form->description();

        // Logical geometry as tabled, twice the pixels.
        QCOMPARE(form->size(), QSize(table.width - frame::FrameWidth, table.height - frame::FrameHeight));
        QCOMPARE(form->pos(), QPoint(table.left, table.top));
        const QStringList outside = testsupport::ControlsOutsideClientArea(*form);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(", ")));
        const QPixmap shot = form->grab();
        QCOMPARE(shot.size(), form->size() * 2);
        QCOMPARE(shot.deviceIndependentSize().toSize(), form->size());

        // Scalable faces only: the bitmap face would be blown up pixel by pixel.
        QStringList bitmapped;
        for (const QWidget* widget : lettered(*form)) {
            const QFontInfo face(widget->font());
            if (!QFontDatabase::isSmoothlyScalable(face.family(), face.styleName()))
                bitmapped << QStringLiteral("%1 (%2)").arg(widget->objectName(), face.family());
        }
        QVERIFY2(bitmapped.isEmpty(), qPrintable(bitmapped.join(", ")));

        // Nothing clipped: labels fit their boxes and the whole text shows; captions fit.
        const QStringList labels = testsupport::LabelFitProblems(*form, 4);
        QVERIFY2(labels.isEmpty(), qPrintable(labels.join("; ")));
        QStringList cut;
        for (const frame::Control& control : table.controls) {
            if (control.kind != frame::Kind::Label) continue;
            const auto* label = qobject_cast<const QLabel*>(form->control(control.name));
            // Drawn from the top-left corner: the baseline lies an ascent down.
            // Glyph boxes are whole pixels rounded outward, so a first letter may
            // reach one pixel past the left edge without losing any ink.
            const QFontMetrics metrics(label->font());
            const QRect ink = metrics.boundingRect(label->text()).translated(0, metrics.ascent());
            if (ink.left() < -1 || ink.right() >= label->width() || ink.top() < 0 || ink.bottom() >= label->height())
                cut << QStringLiteral("%1: ink %2,%3 to %4,%5 in a box %6 x %7")
                           .arg(QString::fromStdString(control.name))
                           .arg(ink.left()).arg(ink.top()).arg(ink.right()).arg(ink.bottom())
                           .arg(label->width()).arg(label->height());
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
        const QStringList buttons = testsupport::ClippedButtons(*form);
        QVERIFY2(buttons.isEmpty(), qPrintable(buttons.join("; ")));
    }

private:
    // Every test of the class reads and writes numbers with the German marks.
    testsupport::GermanMarks germanMarks_;
};

QTEST_MAIN(HighDpiWindowTest)
#include "highdpi_window_test.moc"
