// SPDX-License-Identifier: GPL-3.0-or-later
// The leap-year window, driven as a user drives it.
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include "testsupport.h"
#include "uschaltjahr.h"

class KalenderprueferWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName("kalenderpruefer");
    }

    void windowAsTabled() {
        Tfschaltjahr form;
        QCOMPARE(form.ejz.text(), "0000");
        QCOMPARE(form.eergebnis.text(), "-");
        QCOMPARE(qobject_cast<QLabel*>(form.control("ljz"))->text(), QStringLiteral("Jahreszahl:"));
        QCOMPARE(form.button("bberechnen")->text(), QStringLiteral("Berechnen"));
        QCOMPARE(form.button("BitBtn1")->text(), QStringLiteral("&Schließen"));
        // The title in a bold serif face of about 21 px, red.
        auto* title = qobject_cast<QLabel*>(form.control("lthema"));
        QCOMPARE(title->text(), QStringLiteral("Schaltjahrprüfung"));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::red));
        const QFontInfo face(title->font());
        QVERIFY(face.bold());
        QVERIFY2(face.family().contains("Serif"), qPrintable(face.family()));
        QVERIFY2(std::abs(face.pixelSize() - 21) <= 1, qPrintable(QString::number(face.pixelSize())));
    }

    void berechnen_data() {
        QTest::addColumn<QString>("jahr");
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<QString>("report");
        QTest::newRow("initial 0000") << "0000" << "ist ein Schaltjahr" << "";
        QTest::newRow("by 4, not by 100") << "2004" << "Ist ein Schaltjahr" << "";
        QTest::newRow("not by 4") << "2001" << "ist kein Schaltjahr" << "";
        QTest::newRow("hexadecimal") << "$7D4" << "Ist ein Schaltjahr" << "";
        QTest::newRow("leading blank") << " 2000" << "ist ein Schaltjahr" << "";
        QTest::newRow("letter O") << "20O4" << "-" << "'20O4' ist kein gültiger Integerwert.";
        QTest::newRow("trailing blank") << "2004 " << "-" << "'2004 ' ist kein gültiger Integerwert.";
        QTest::newRow("empty") << "" << "-" << "'' ist kein gültiger Integerwert.";
        QTest::newRow("beyond the integers") << "2147483648" << "-" << "'2147483648' ist kein gültiger Integerwert.";
    }

    void berechnen() {
        QFETCH(QString, jahr);
        QFETCH(QString, ergebnis);
        QFETCH(QString, report);
        testsupport::ErrorRecorder errors;
        Tfschaltjahr form;
        QVERIFY(testsupport::ShowAndActivate(form));
        if (jahr != form.ejz.widget()->text()) testsupport::Type(form, "ejz", jahr);
        testsupport::Click(form, "bberechnen");
        QCOMPARE(QString::fromStdString(form.eergebnis.text()), ergebnis);
        QCOMPARE(errors.reports(), report.isEmpty() ? QStringList{} : QStringList{report});
        QCOMPARE(QString::fromStdString(form.ejz.text()), jahr);
    }

private:
    // Every test of the class reads and writes numbers with the German marks.
    testsupport::GermanMarks germanMarks_;
};

QTEST_MAIN(KalenderprueferWindowTest)
#include "kalenderpruefer_window_test.moc"
