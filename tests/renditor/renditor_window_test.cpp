// SPDX-License-Identifier: GPL-3.0-or-later
// The doubling-time window, driven as a user drives it.
#include <QLabel>
#include <QTest>
#include <filesystem>
#include <iterator>

#include "testsupport.h"
#include "udoppel.h"

// Types a capital and a rate into the window, clicks its button and compares the year count and
// the reported errors with a table; two further tests check painting and the starting state. Qt
// Test calls berechnen once for each row of berechnen_data. Each test function builds its own
// form, so no text carries over, while the German marks last as long as the test object.
class RenditorWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName("renditor");
    }

    // The photograph is painted on the window's own thread: painting the
    // window starts no thread.
    void photographPaintedWithoutWorkerThreads() {
        // Linux lists one entry for each thread of the process in this directory. The empty braces
        // become a default-built iterator, which marks the end of the listing.
        const auto threads = [] {
            return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
        };
        TForm1 form;
        // Counted after the form is built, so that only threads started by showing and painting it
        // make a difference.
        const auto before = threads();
        QVERIFY(testsupport::ShowAndActivate(form));
        form.repaint();
        QCOMPARE(threads(), before);
    }

    void windowAsTabled() {
        TForm1 form;
        QCOMPARE(form.ekapital.text(), "0");
        QCOMPARE(form.ezinssatz.text(), "0");
        QCOMPARE(form.eanzahl.text(), "0");
        QCOMPARE(form.button("Button1")->text(), QStringLiteral("Berechnen"));
        QCOMPARE(form.button("BitBtn1")->text(), QStringLiteral("S&chließen"));
        auto* title = qobject_cast<QLabel*>(form.control("Label1"));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::red));
        // The photograph fills its box.
        auto* picture = qobject_cast<QLabel*>(form.control("Image1"));
        QVERIFY(!picture->pixmap().isNull());
        QVERIFY(picture->hasScaledContents());
        const QPixmap grabbed = picture->grab();
        // The size leaves out the screen's scaling: at a ratio of 2 the pixmap has 786 x 434
        // pixels and still passes.
        QCOMPARE(grabbed.deviceIndependentSize().toSize(), QSize(393, 217));
        const QImage shown = grabbed.toImage();
        // Two points near opposite corners must differ, which a box of one plain colour would not
        // give.
        QVERIFY(shown.pixelColor(5, 5) != shown.pixelColor(shown.width() - 10, shown.height() - 10));
    }

    void berechnen_data() {
        QTest::addColumn<QString>("kapital");
        QTest::addColumn<QString>("zinssatz");
        QTest::addColumn<QString>("anzahl");
        QTest::addColumn<QString>("report");
        QTest::newRow("1000 at 5") << "1000" << "5" << "15" << "";
        QTest::newRow("1000 at 7") << "1000" << "7" << "11" << "";
        QTest::newRow("1000 at 10") << "1000" << "10" << "8" << "";
        // After one year 200 equals the doubled start but does not exceed it, so a second year,
        // reaching 400, is counted.
        QTest::newRow("exactly twice is not enough") << "100" << "100" << "2" << "";
        QTest::newRow("1000 at 200") << "1000" << "200" << "1" << "";
        // The doubled start is -200 and -100 already lies above it, so no year passes.
        QTest::newRow("negative capital") << "-100" << "5" << "0" << "";
        QTest::newRow("fractional rate") << "2500" << "3,5" << "21" << "";
        QTest::newRow("decimal mark in capital") << "1000,5" << "5" << "15" << "";
        QTest::newRow("blanks around") << "  1000  " << " 5" << "15" << "";
        QTest::newRow("group mark refused") << "1.000" << "5" << "-" << "'1.000' ist kein gültiger Gleitkommawert.";
        QTest::newRow("empty capital") << "" << "5" << "-" << "'' ist kein gültiger Gleitkommawert.";
        QTest::newRow("first field named first") << "x" << "y" << "-" << "'x' ist kein gültiger Gleitkommawert.";
        QTest::newRow("bad rate") << "1000" << "5%" << "-" << "'5%' ist kein gültiger Gleitkommawert.";
        QTest::newRow("start of 0") << "0" << "5" << "-" << "Das Kapital verdoppelt sich nie.";
        QTest::newRow("rate of 0") << "1000" << "0" << "-" << "Das Kapital verdoppelt sich nie.";
        // The yearly interest is -2 K: the capital swings between 1000 and -1000 and never exceeds
        // 2000.
        QTest::newRow("rate of -200") << "1000" << "-200" << "-" << "Das Kapital verdoppelt sich nie.";
        QTest::newRow("rate too small to count") << "1" << "1e-17" << "-" << "Das Kapital verdoppelt sich nie.";
        QTest::newRow("too many years") << "1000" << "1e-9" << "-" << "Die Verdopplung dauert mehr als 2147483647 Jahre.";
        // The product 1e310 leaves the doubles before the division by 100.
        QTest::newRow("overflow") << "1e300" << "1e10" << "-" << "Gleitkommaüberlauf.";
    }

    void berechnen() {
        QFETCH(QString, kapital);
        QFETCH(QString, zinssatz);
        QFETCH(QString, anzahl);
        QFETCH(QString, report);
        testsupport::ErrorRecorder errors;
        TForm1 form;
        QVERIFY(testsupport::ShowAndActivate(form));
        // The field starts at 0, which is also the count for a negative capital; the "-" tells a
        // computed 0 from an untouched field and stays where the input gives no count.
        form.eanzahl.setText("-");
        testsupport::Type(form, "ekapital", kapital);
        testsupport::Type(form, "ezinssatz", zinssatz);
        testsupport::Click(form, "Button1");
        QCOMPARE(QString::fromStdString(form.eanzahl.text()), anzahl);
        QCOMPARE(errors.reports(), report.isEmpty() ? QStringList{} : QStringList{report});
        QCOMPARE(QString::fromStdString(form.ekapital.text()), kapital);
    }

private:
    // Every test of the class reads and writes numbers with the German marks.
    testsupport::GermanMarks germanMarks_;
};

QTEST_MAIN(RenditorWindowTest)
#include "renditor_window_test.moc"
