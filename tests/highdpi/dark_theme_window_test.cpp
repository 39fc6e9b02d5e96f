// SPDX-License-Identifier: GPL-3.0-or-later
// Every program window under a dark palette (Fusion style): after its fields
// are filled and its buttons clicked, every text on screen stands out from
// what it is drawn on, measured on the rendered window: captions, fields,
// grid cells, the text box and the drawn texts.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTest>
#include <map>

#include "colors.h"
#include "programs.h"
#include "programwindows.h"
#include "testsupport.h"

namespace {

// The contrast of the strongest ink in a region against the region's most
// frequent colour, the ground the text is drawn on.
double inkContrast(const QImage& image, const QRect& region) {
    std::map<QRgb, int> counts;
    const QRect inside = region & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y)];
    if (counts.empty()) return 1.0;
    QRgb ground = counts.begin()->first;
    for (const auto& [color, count] : counts)
        if (count > counts[ground]) ground = color;
    double strongest = 1.0;
    for (const auto& [color, count] : counts)
        strongest = std::max(strongest, frame::ContrastRatio(QColor::fromRgb(color), QColor::fromRgb(ground)));
    return strongest;
}

struct Lettering {
    QString where;
    QRect region;    // in window coordinates
    double minimum;  // 3 for the large title texts of their own colour, 4.5 otherwise
};

// Where the window shows text, with the contrast it needs.
QList<Lettering> letterings(const frame::Form& form) {
    QList<Lettering> out;
    for (const frame::Control& control : form.description().controls) {
        const QString name = QString::fromStdString(control.name);
        const QWidget* widget = form.control(control.name);
        const QRect box = widget->geometry();
        switch (control.kind) {
            case frame::Kind::Label:
                if (!qobject_cast<const QLabel*>(widget)->text().isEmpty())
                    out << Lettering{name, box, control.settings.color ? 3.0 : 4.5};
                break;
            case frame::Kind::Edit:
                if (!qobject_cast<const QLineEdit*>(widget)->text().isEmpty()) out << Lettering{name, box.adjusted(3, 3, -3, -3), 4.5};
                break;
            case frame::Kind::TextBox:
                if (!qobject_cast<const QPlainTextEdit*>(widget)->toPlainText().isEmpty())
                    out << Lettering{name, box.adjusted(4, 4, -4, -4), 4.5};
                break;
            case frame::Kind::Button: out << Lettering{name, box.adjusted(4, 4, -4, -4), 4.5}; break;
            case frame::Kind::CloseButton:  // the caption, right of the door
                out << Lettering{name, box.adjusted(28, 4, -4, -4), 4.5};
                break;
            case frame::Kind::StringGrid: {
                const auto* grid = qobject_cast<const QTableWidget*>(widget);
                for (int r = 0; r < grid->rowCount(); ++r)
                    for (int c = 0; c < grid->columnCount(); ++c)
                        if (!grid->item(r, c)->text().isEmpty())
                            out << Lettering{QStringLiteral("%1[%2,%3]").arg(name).arg(c).arg(r),
                                             grid->visualItemRect(grid->item(r, c)).translated(box.topLeft()).adjusted(2, 2, -2, -2), 4.5};
                break;
            }
            case frame::Kind::Picture: break;
        }
    }
    return out;
}

}  // namespace

class DarkThemeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QApplication::setPalette(programwindows::DarkPalette());
    }

    void readable_data() {
        QTest::addColumn<QString>("program");
        for (const programs::Program& program : programs::kAll) QTest::newRow(program.name) << QString(program.name);
    }

    void readable() {
        QFETCH(QString, program);
        QCoreApplication::setApplicationName(program);
        testsupport::ErrorRecorder errors;  // refused inputs are no concern here
        const auto form = programs::Find(program.toStdString())->make();
        QVERIFY(testsupport::ShowAndActivate(*form));
        programwindows::FillAndClick(*form);  // results, lists and drawn texts
        form->PutText(2, 2, QStringLiteral("Probe 1,5").toStdString());

        const QImage shot = form->grab().toImage();
        QStringList faint;
        for (const Lettering& lettering : letterings(*form)) {
            const double contrast = inkContrast(shot, lettering.region);
            if (contrast < lettering.minimum) faint << QStringLiteral("%1 %2").arg(lettering.where).arg(contrast, 0, 'f', 2);
        }
        // Drawn texts lie under the windowed controls: the surface alone shows them whole.
        for (const frame::DrawnText& drawn : form->surface()->texts()) {
            const double contrast = inkContrast(form->surface()->grab(drawn.box).toImage(), QRect(QPoint(0, 0), drawn.box.size()));
            if (contrast < 4.5) faint << QStringLiteral("drawn '%1' %2").arg(drawn.text).arg(contrast, 0, 'f', 2);
        }
        QVERIFY(!form->surface()->texts().empty());
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join("; ")));
    }

private:
    // Every test of the class reads and writes numbers with the German marks.
    testsupport::GermanMarks germanMarks_;
};

QTEST_MAIN(DarkThemeWindowTest)
#include "dark_theme_window_test.moc"
