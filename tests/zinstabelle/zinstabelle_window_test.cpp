// SPDX-License-Identifier: GPL-3.0-or-later
// The compound-interest window, driven as a user drives it: the table drawn
// on its surface, read back as the surface keeps it.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include "Ugeld2.h"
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

// The copied lines of years `von` to `bis` at a rate of 0: interest 0,00, the
// capital and 20 marks each.
QString unchanged(int von, int bis, const QString& capital) {
    QString out;
    for (int year = von; year <= bis; ++year) out += QStringLiteral("%1\t0,00\t%2\t20\n").arg(year).arg(capital);
    return out;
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

    void copy_data() {
        QTest::addColumn<QString>("kapital");
        QTest::addColumn<QString>("zinssatz");
        QTest::addColumn<QString>("laufzeit");
        QTest::addColumn<QString>("text");
        QTest::newRow("example") << "1000" << "10" << "2" << "1\t100,00\t1.100,00\t22\n2\t110,00\t1.210,00\t24\n";
        QTest::newRow("negative start") << "-1000" << "10" << "1" << "1\t-100,00\t-1.100,00\t22\n";
        QTest::newRow("turned negative: no marks") << "100" << "-150" << "1" << "1\t-150,00\t-50,00\t0\n";
        QTest::newRow("marks up to the bound") << "1" << "1e302" << "1" << "1\t1E300\t1E300\t389\n";
        // A capital's text this wide covers the first mark of its bar, which counts all the same.
        QTest::newRow("marks under the capital") << "1" << "1,2345677e302" << "1"
                                                 << "1\t1,2345677E300\t1,2345677E300\t389\n";
        // Years 16 to 30 lie below the window's lower edge.
        QTest::newRow("lines below the edge") << "1000" << "0" << "30" << unchanged(1, 30, "1.000,00");
        QTest::newRow("overflow keeps the lines") << "1e300" << "9900" << "9"
                                                  << "1\t9,9E301\t1E302\t389\n2\t9,9E303\t1E304\t389\n"
                                                     "3\t9,9E305\t1E306\t389\n";
        QTest::newRow("term 0: nothing drawn") << "1000" << "10" << "0" << "";
        QTest::newRow("refused: nothing drawn") << "1000" << "x" << "2" << "";
    }

    // The table as drawn, by Ctrl+C and by "Kopieren" of the context menu
    // (a right click on the drawing, the context-menu key, Shift+F10), the
    // focus on the button just clicked. Nothing drawn: nothing copied, the
    // entry disabled.
    void copy() {
        QFETCH(QString, kapital);
        QFETCH(QString, zinssatz);
        QFETCH(QString, laufzeit);
        QFETCH(QString, text);
        testsupport::ErrorRecorder errors;
        Tfgeld2 form;
        QVERIFY(testsupport::ShowAndActivate(form));
        enter(form, "1000", "0", "3");
        testsupport::Click(form, "bberechnen");
        enter(form, kapital, zinssatz, laufzeit);
        testsupport::Click(form, "bberechnen");
        QCOMPARE(QApplication::focusWidget(), form.button("bberechnen"));
        QCOMPARE(form.DrawnAsText(), text);
        // Right clicks on the empty surface and on the first year's line.
        const QStringList problems = testsupport::CopyProblems(form, {QPoint(500, 300), QPoint(60, 176)}, text, form.button("bberechnen"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // In an edit field Ctrl+C copies the field's selection, not the table;
    // the field's own context menu is not the window's.
    void copyInAnEditField() {
        Tfgeld2 form;
        QVERIFY(testsupport::ShowAndActivate(form));
        enter(form, "1000", "10", "2");
        testsupport::Click(form, "bberechnen");
        QLineEdit* kapital = form.ekapital.widget();
        kapital->setFocus(Qt::TabFocusReason);  // selects the whole text
        QCOMPARE(testsupport::Copied(testsupport::PressCopy), QStringLiteral("1000"));
        kapital->setSelection(1, 2);
        QCOMPARE(testsupport::Copied(testsupport::PressCopy), QStringLiteral("00"));
        kapital->deselect();
        QCOMPARE(testsupport::Copied(testsupport::PressCopy), testsupport::kNothingCopied);
        QMenu* menu = testsupport::KeyMenu(Qt::Key_Menu);
        QVERIFY(menu);
        QVERIFY(!testsupport::MenuEntries(menu).contains("Kopieren"));
        testsupport::Dismiss(menu);
        QCOMPARE(QApplication::focusWidget(), kapital);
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

private:
    // Every test of the class reads and writes numbers with the German marks.
    testsupport::GermanMarks germanMarks_;
};

QTEST_MAIN(ZinstabelleWindowTest)
#include "zinstabelle_window_test.moc"
