// SPDX-License-Identifier: GPL-3.0-or-later
// The compound-interest window, driven as a user drives it: the table drawn
// on its surface, read back as the surface keeps it.
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include "Ugeld2.h"
#include "numtext.h"
#include "testsupport.h"

namespace {

// The marks of a bar as the surface keeps them: "x,y:#" from x 210 on.
QStringList bar(int y, int marks) {
    QStringList out;
    for (int k = 1; k <= marks; ++k) out << QStringLiteral("%1,%2:#").arg(200 + 10 * k).arg(y);
    return out;
}

QStringList line(int y, const QString& year, const QString& interest, const QString& capital) {
    return {QStringLiteral("50,%1:%2").arg(y).arg(year), QStringLiteral("100,%1:%2").arg(y).arg(interest),
            QStringLiteral("150,%1:%2").arg(y).arg(capital)};
}

void enter(Tfgeld2& form, const QString& kapital, const QString& zinssatz, const QString& laufzeit) {
    testsupport::Type(form, "ekapital", kapital);
    testsupport::Type(form, "ezinssatz", zinssatz);
    testsupport::Type(form, "elaufzeit", laufzeit);
}

}  // namespace

class ZinstabelleWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName("zinstabelle");
        numtext::SetMarks(",", ".");
    }

    void windowAsTabled() {
        Tfgeld2 form;
        const QStringList labels{"Geldanlage über mehrere Jahre:", "Grundkapital:", "Zinssatz", "Laufzeit:"};
        const QStringList labelNames{"lthema", "lgkapital", "lzinssatz", "llaufzeit"};
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(qobject_cast<QLabel*>(form.control(labelNames[i].toStdString()))->text(), labels[i]);
        QCOMPARE(form.ekapital.text(), "-");
        QCOMPARE(form.ezinssatz.text(), "-");
        QCOMPARE(form.elaufzeit.text(), "-");
        QCOMPARE(form.button("bberechnen")->text(), QStringLiteral("Berechnen"));
        QCOMPARE(form.button("BitBtn1")->text(), QStringLiteral("S&chließen"));
        // Nothing is drawn beyond 4096 px, and the window's surface never reaches further.
        form.resize(5000, 6000);
        QCOMPARE(form.size(), QSize(4096, 4096));
    }

    void berechnen_data() {
        QTest::addColumn<QString>("kapital");
        QTest::addColumn<QString>("zinssatz");
        QTest::addColumn<QString>("laufzeit");
        QTest::addColumn<QStringList>("drawn");
        QTest::addColumn<QString>("report");
        QTest::newRow("example") << "1000" << "10" << "2"
                                 << bar(170, 22) + line(170, "1", "100,00", "1.100,00") + bar(190, 24) +
                                        line(190, "2", "110,00", "1.210,00")
                                 << "";
        QTest::newRow("fractional rate, blanks") << " 2500 " << "3,5" << " 1"
                                                 << bar(170, 20) + line(170, "1", "87,50", "2.587,50") << "";
        QTest::newRow("negative start") << "-1000" << "10" << "1" << bar(170, 22) + line(170, "1", "-100,00", "-1.100,00")
                                        << "";
        QTest::newRow("turned negative: no marks") << "100" << "-150" << "1" << line(170, "1", "-150,00", "-50,00") << "";
        QTest::newRow("term 0") << "1000" << "10" << "0" << QStringList{} << "";
        QTest::newRow("negative term") << "1000" << "10" << "-5" << QStringList{} << "";
        QTest::newRow("marks up to the bound") << "1" << "1e302" << "1" << bar(170, 389) + line(170, "1", "1E300", "1E300")
                                               << "";
        QTest::newRow("start of 0") << "0" << "5" << "3" << QStringList{} << "Ungültige Gleitkommaoperation.";
        QTest::newRow("overflow keeps the lines") << "1e300" << "9900" << "9"
                                                  << bar(170, 389) + line(170, "1", "9,9E301", "1E302") +
                                                         bar(190, 389) + line(190, "2", "9,9E303", "1E304") +
                                                         bar(210, 389) + line(210, "3", "9,9E305", "1E306")
                                                  << "Gleitkommaüberlauf.";
        QTest::newRow("capital refused") << "1.000" << "10" << "2" << QStringList{} << "'1.000' ist kein gültiger Gleitkommawert.";
        QTest::newRow("rate refused") << "1000" << "" << "2" << QStringList{} << "'' ist kein gültiger Gleitkommawert.";
        QTest::newRow("term refused") << "1000" << "10" << "2,5" << QStringList{} << "'2,5' ist kein gültiger Integerwert.";
        QTest::newRow("first field named first") << "x" << "y" << "z" << QStringList{} << "'x' ist kein gültiger Gleitkommawert.";
    }

    // Each click wipes what the one before drew, also where it then fails.
    void berechnen() {
        QFETCH(QString, kapital);
        QFETCH(QString, zinssatz);
        QFETCH(QString, laufzeit);
        QFETCH(QStringList, drawn);
        QFETCH(QString, report);
        testsupport::ErrorRecorder errors;
        Tfgeld2 form;
        QVERIFY(testsupport::ShowAndActivate(form));
        enter(form, "1000", "0", "3");
        testsupport::Click(form, "bberechnen");
        QCOMPARE(testsupport::DrawnTexts(form).size(), 3 * 23);
        enter(form, kapital, zinssatz, laufzeit);
        testsupport::Click(form, "bberechnen");
        QCOMPARE(testsupport::DrawnTexts(form), drawn);
        QCOMPARE(errors.reports(), report.isEmpty() ? QStringList{} : QStringList{report});
        QCOMPARE(QString::fromStdString(form.ekapital.text()), kapital);
    }

    void longTerms_data() {
        QTest::addColumn<QString>("kapital");
        QTest::addColumn<QString>("zinssatz");
        QTest::addColumn<QString>("laufzeit");
        QTest::addColumn<QString>("report");
        QTest::newRow("rate 0, longest term") << "1000" << "0" << "2147483647" << "";
        // 1e307 at 0,1 % passes the doubles in year 2891, which no one sees.
        QTest::newRow("overflow below the last line") << "1e307" << "0,1" << "100000" << "Gleitkommaüberlauf.";
    }

    // Lines down to the bound at y 4090 and none below; a later year's failure still reported.
    void longTerms() {
        QFETCH(QString, kapital);
        QFETCH(QString, zinssatz);
        QFETCH(QString, laufzeit);
        QFETCH(QString, report);
        testsupport::ErrorRecorder errors;
        Tfgeld2 form;
        QVERIFY(testsupport::ShowAndActivate(form));
        enter(form, kapital, zinssatz, laufzeit);
        testsupport::Click(form, "bberechnen");
        int lowest = 0;
        for (const frame::DrawnText& drawn : form.surface()->texts()) lowest = std::max(lowest, drawn.position.y());
        QCOMPARE(lowest, 4090);
        const QStringList drawn = testsupport::DrawnTexts(form);
        QCOMPARE(drawn.filter(QRegularExpression("^50,")).size(), 197);
        QVERIFY(drawn.contains("50,4090:197"));
        QCOMPARE(errors.reports(), report.isEmpty() ? QStringList{} : QStringList{report});
    }
};

QTEST_MAIN(ZinstabelleWindowTest)
#include "zinstabelle_window_test.moc"
