// SPDX-License-Identifier: GPL-3.0-or-later
// The smoker-risk window, driven as a user drives it.
#include <QLabel>
#include <QTest>

#include "testsupport.h"
#include "uraucher.h"

// Types two answers into the form, clicks its button and compares the risk field and the reported
// errors with the row's expectation; a separate test checks the texts of an unused window. Qt Test
// calls auswertung once for each row of auswertung_data, with a new form every time, so a refused
// row finds the risk field in its starting state.
class RisikowahlWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName("risikowahl");
    }

    void windowAsTabled() {
        Tfraucher form;
        QCOMPARE(qobject_cast<QLabel*>(form.control("lraucherfrage"))->text(), QStringLiteral("Sind Sie Raucher? ja=1/nein=0 :"));
        QCOMPARE(qobject_cast<QLabel*>(form.control("lsportlerfrage"))->text(), QStringLiteral("Sind Sie Sportler? ja=1/nein=0 :"));
        QCOMPARE(qobject_cast<QLabel*>(form.control("lkrebs"))->text(), QStringLiteral("Ihr Krebsrisiko beträgt:"));
        QCOMPARE(form.eraucher.text(), "-");
        QCOMPARE(form.esportler.text(), "-");
        QCOMPARE(form.ekrebs.text(), "-");
        QCOMPARE(form.button("bberechnen")->text(), QStringLiteral("Auswertung"));
        QCOMPARE(form.button("BitBtn1")->text(), QStringLiteral("&Schließen"));
    }

    // A "-" in krebs is the field's starting text, which auswertung does not set itself: it shows
    // that a refused input left no result. An empty report stands for no error at all.
    void auswertung_data() {
        QTest::addColumn<QString>("raucher");
        QTest::addColumn<QString>("sportler");
        QTest::addColumn<QString>("krebs");
        QTest::addColumn<QString>("report");
        QTest::newRow("smoker, athlete") << "1" << "1" << "50%" << "";
        QTest::newRow("smoker only") << "1" << "0" << "60%" << "";
        QTest::newRow("athlete only") << "0" << "1" << "20%" << "";
        // A leading blank is accepted and $ introduces hexadecimal digits, so both fields read as
        // 1.
        QTest::newRow("leading blank, hexadecimal") << " 1" << "$1" << "50%" << "";
        QTest::newRow("trailing blank refused") << "1 " << "1" << "-" << "'1 ' ist kein gültiger Integerwert.";
        QTest::newRow("initial fields") << "-" << "-" << "-" << "'-' ist kein gültiger Integerwert.";
        // Neither text is a number, yet one report is expected: the click ends at the first
        // failure.
        QTest::newRow("both invalid: the first named") << "ja" << "nein" << "-" << "'ja' ist kein gültiger Integerwert.";
        QTest::newRow("second invalid fails a smoker") << "1" << "" << "-" << "'' ist kein gültiger Integerwert.";
        QTest::newRow("second invalid fails a non-smoker") << "0" << "1,0" << "-" << "'1,0' ist kein gültiger Integerwert.";
    }

    void auswertung() {
        QFETCH(QString, raucher);
        QFETCH(QString, sportler);
        QFETCH(QString, krebs);
        QFETCH(QString, report);
        testsupport::ErrorRecorder errors;
        Tfraucher form;
        QVERIFY(testsupport::ShowAndActivate(form));
        testsupport::Type(form, "eraucher", raucher);
        testsupport::Type(form, "esportler", sportler);
        testsupport::Click(form, "bberechnen");
        QCOMPARE(QString::fromStdString(form.ekrebs.text()), krebs);
        QCOMPARE(errors.reports(), report.isEmpty() ? QStringList{} : QStringList{report});
    }

private:
    // Every test of the class reads and writes numbers with the German marks.
    testsupport::GermanMarks germanMarks_;
};

// Supplies main, which creates the application and runs the class. The moc file included after it
// holds the meta-object code that Q_OBJECT needs for a class declared in a source file.
QTEST_MAIN(RisikowahlWindowTest)
#include "risikowahl_window_test.moc"
