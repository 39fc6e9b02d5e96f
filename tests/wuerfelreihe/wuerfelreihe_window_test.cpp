// SPDX-License-Identifier: GPL-3.0-or-later
// The dice-number window, driven as a user drives it.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>

#include "testsupport.h"
#include "uzahlfeld.h"

using testsupport::DrawnTexts;

namespace {

// The drawn texts of the line at y, each as "x:text", in drawing order.
QStringList zeile(const frame::Form& form, int y) {
    QStringList out;
    for (const frame::DrawnText& drawn : form.surface()->texts())
        if (drawn.position.y() == y) out << QStringLiteral("%1:%2").arg(drawn.position.x()).arg(drawn.text);
    return out;
}

QStringList werte(const QStringList& zeile) {
    QStringList out;
    for (const QString& eintrag : zeile) out << eintrag.section(u':', 1);
    return out;
}

// Generators of the seed `saat` holds at each click.
std::function<wuerfelfeld::Wuerfel()> festeSaat(const std::uint32_t& saat) {
    return [&saat] { return wuerfelfeld::Wuerfel(saat); };
}

void aktion(Tfzahlfeld& form, const QString& zahl) {
    testsupport::Type(form, "ezahl", zahl);
    testsupport::Click(form, "baktion");
}

QString text(const frame::Edit& edit) { return QString::fromStdString(edit.text()); }

// Seed 5489 gives 3 1 3 6 5 2 6 6 1 2 2 6 1 1 6 1 4 5 2 5.
const QStringList kReihe5489{"40:3",  "60:1",  "80:3",  "100:6", "120:5", "140:2", "160:6", "180:6", "200:1", "220:2",
                             "240:2", "260:6", "280:1", "300:1", "320:6", "340:1", "360:4", "380:5", "400:2", "420:5"};
const QStringList kGerade5489{"100:6", "140:2", "160:6", "180:6", "220:2", "240:2", "260:6", "320:6", "360:4", "400:2"};
const QStringList kSortiert5489{"40:1", "60:1", "80:1", "100:1", "120:1", "140:2", "160:2", "180:2", "200:2", "220:3",
                                "240:3", "260:4", "280:5", "300:5", "320:5", "340:6", "360:6", "380:6", "400:6", "420:6"};

// The lines of seed 5489 as copied: the row, the even slots and the sorted
// row; empty columns where a slot has no number drawn.
const QString kReiheKopiert5489 = "3\t1\t3\t6\t5\t2\t6\t6\t1\t2\t2\t6\t1\t1\t6\t1\t4\t5\t2\t5\n";
const QString kGeradeKopiert5489 = "\t\t\t6\t\t2\t6\t6\t\t2\t2\t6\t\t\t6\t\t4\t\t2\n";
const QString kSortiertKopiert5489 = "1\t1\t1\t1\t1\t2\t2\t2\t2\t3\t3\t4\t5\t5\t5\t6\t6\t6\t6\t6\n";

}  // namespace

class WuerfelreiheWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName("wuerfelreihe");
    }

    void windowAsTabled() {
        Tfzahlfeld form;
        QCOMPARE(form.label("lzahl").caption(), "Zahl eingeben:");
        QCOMPARE(form.label("Label1").caption(), "Position:");
        QCOMPARE(form.label("Label2").caption(), "Zahl in der Liste?");
        QCOMPARE(form.button("baktion")->text(), QStringLiteral("AKTION"));
        QCOMPARE(form.button("BitBtn1")->text(), QStringLiteral("S&chließen"));
        QCOMPARE(text(form.ezahl), QStringLiteral("0"));
        QVERIFY(!form.ezahl.widget()->isReadOnly());
        for (const frame::Edit& ausgabe : {form.epos, form.eergebnis}) {
            QCOMPARE(text(ausgabe), QStringLiteral("-"));
            QVERIFY(ausgabe.widget()->isReadOnly());
            QCOMPARE(ausgabe.widget()->palette().color(QPalette::Base), QColor(Qt::yellow));
        }
        QCOMPARE(form.ezahl.widget()->palette().color(QPalette::Base), QColor(Qt::white));
    }

    void memoLines() {
        Tfzahlfeld form;
        auto* memo = qobject_cast<QPlainTextEdit*>(form.control("Memo1"));
        QCOMPARE(memo->toPlainText().split(u'\n'),
                 (QStringList{
                     "Das Zahlenfeld-Programm",
                     "",
                     "Nach dem Klick des Buttons AKTION wird eine Zahlenfeld, das vorher mit Würfelzahlen gefüllt wurde, mehrere Male auf ",
                     "der Canvas ausgegeben. Wie diese Ausgabe aussehen könnte, zeigt Ihnen das fertige Formular auf dem Aufgabenblatt.",
                     "Was zu tun ist, steht in den Kommentarzeilen im Quelltext. ",
                     "Einige Aufgaben habe ich für Sie schon gelöst. Ich wünsche nun viel Erfolg bei der Bearbeitung der restlichen Prozeduren.",
                     "",
                     "Ihr Informatik-Lehrer M. Vorberg",
                 }));
        QVERIFY(!memo->isReadOnly());
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    // Return starts a new line in the text box; tab leaves it for the button.
    void memoKeys() {
        Tfzahlfeld form;
        QVERIFY(testsupport::ShowAndActivate(form));
        auto* memo = qobject_cast<QPlainTextEdit*>(form.control("Memo1"));
        memo->setFocus(Qt::TabFocusReason);
        memo->moveCursor(QTextCursor::End);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "neu");
        QCOMPARE(memo->toPlainText().split(u'\n').size(), 9);
        QVERIFY(memo->toPlainText().endsWith(QStringLiteral("Vorberg\nneu")));
        QTest::keyClick(memo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("baktion"));
        QVERIFY(!memo->toPlainText().contains(u'\t'));
    }

    // A fixed seed: the four lines exactly, the search on the unsorted row.
    void aktionWithKnownRow_data() {
        QTest::addColumn<QString>("zahl");
        QTest::addColumn<QStringList>("gleiche");
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<QString>("pos");
        QTest::newRow("3: slots 1 and 3") << "3" << QStringList{"40:3", "80:3"} << "Vorhanden" << "1";
        QTest::newRow("6: first at slot 4") << "6" << QStringList{"100:6", "160:6", "180:6", "260:6", "320:6"} << "Vorhanden" << "4";
        QTest::newRow("5 with a blank before") << " 5" << QStringList{"120:5", "380:5", "420:5"} << "Vorhanden" << "5";
        QTest::newRow("0") << "0" << QStringList{} << "NIL" << "0";
        QTest::newRow("hex 2") << "$2" << QStringList{"140:2", "220:2", "240:2", "400:2"} << "Vorhanden" << "6";
    }

    void aktionWithKnownRow() {
        QFETCH(QString, zahl);
        QFETCH(QStringList, gleiche);
        QFETCH(QString, ergebnis);
        QFETCH(QString, pos);
        testsupport::ErrorRecorder errors;
        const std::uint32_t saat = 5489;
        Tfzahlfeld form(festeSaat(saat));
        QVERIFY(testsupport::ShowAndActivate(form));
        aktion(form, zahl);
        QVERIFY(errors.reports().isEmpty());
        QCOMPARE(zeile(form, 150), kReihe5489);
        QCOMPARE(zeile(form, 170), gleiche);
        QCOMPARE(zeile(form, 190), kGerade5489);
        QCOMPARE(zeile(form, 210), kSortiert5489);
        QCOMPARE(DrawnTexts(form).size(), 20 + gleiche.size() + kGerade5489.size() + 20);
        // Drawn line by line, top to bottom.
        QStringList ys;
        for (const QString& drawn : DrawnTexts(form)) ys << drawn.section(u':', 0, 0).section(u',', 1);
        QVERIFY(std::is_sorted(ys.begin(), ys.end()));
        QCOMPARE(text(form.eergebnis), ergebnis);
        QCOMPARE(text(form.epos), pos);
        QCOMPARE(form.feld(), (wuerfelfeld::Zahlfeld{1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 4, 5, 5, 5, 6, 6, 6, 6, 6}));
    }

    // The four lines as copied (Ctrl+C on the button just clicked, and
    // "Kopieren" of the context menu from a right click on the drawing, the
    // context-menu key and Shift+F10): each number in its slot's column.
    // Nothing drawn: nothing copied, the entry disabled.
    void copy_data() {
        QTest::addColumn<QString>("zahl");
        QTest::addColumn<QString>("text");
        QTest::newRow("3: slots 1 and 3") << "3" << kReiheKopiert5489 + "3\t\t3\n" + kGeradeKopiert5489 + kSortiertKopiert5489;
        QTest::newRow("5: slots 5, 18 and 20")
            << "5" << kReiheKopiert5489 + "\t\t\t\t5\t\t\t\t\t\t\t\t\t\t\t\t\t5\t\t5\n" + kGeradeKopiert5489 + kSortiertKopiert5489;
        QTest::newRow("7: an empty line") << "7" << kReiheKopiert5489 + "\n" + kGeradeKopiert5489 + kSortiertKopiert5489;
        QTest::newRow("unreadable: nothing drawn") << "x" << "";
    }

    void copy() {
        QFETCH(QString, zahl);
        QFETCH(QString, text);
        testsupport::ErrorRecorder errors;
        const std::uint32_t saat = 5489;
        Tfzahlfeld form(festeSaat(saat));
        QVERIFY(testsupport::ShowAndActivate(form));
        aktion(form, zahl);
        QCOMPARE(QApplication::focusWidget(), form.button("baktion"));
        const QStringList problems = testsupport::CopyProblems(form, {QPoint(200, 180)}, text);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The input field, the text box and the yellow output fields copy their
    // own selections; the output fields select their whole text when the tab
    // key enters them, and a word with a double click.
    void copyFromFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("copied");
        QTest::newRow("input, entered by tab") << "ezahl" << "3";
        QTest::newRow("text box, nothing selected") << "Memo1" << testsupport::kNothingCopied;
        QTest::newRow("position, entered by tab") << "epos" << "1";
        QTest::newRow("result, entered by tab") << "eergebnis" << "Vorhanden";
    }

    void copyFromFields() {
        QFETCH(QString, field);
        QFETCH(QString, copied);
        const std::uint32_t saat = 5489;
        Tfzahlfeld form(festeSaat(saat));
        QVERIFY(testsupport::ShowAndActivate(form));
        aktion(form, "3");
        QWidget* control = form.control(field.toStdString());
        while (QApplication::focusWidget() != control) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(testsupport::Copied(testsupport::PressCopy), copied);
    }

    void selectOutputWithTheMouse() {
        const std::uint32_t saat = 5489;
        Tfzahlfeld form(festeSaat(saat));
        QVERIFY(testsupport::ShowAndActivate(form));
        aktion(form, "3");
        QLineEdit* ergebnis = form.eergebnis.widget();
        QTest::mouseDClick(ergebnis, Qt::LeftButton, Qt::NoModifier, QPoint(10, ergebnis->height() / 2));
        QCOMPARE(ergebnis->selectedText(), QStringLiteral("Vorhanden"));
        QCOMPARE(testsupport::Copied(testsupport::PressCopy), QStringLiteral("Vorhanden"));
        QCOMPARE(text(form.eergebnis), QStringLiteral("Vorhanden"));
    }

    // Whatever the row: the lines agree with the first one, the sorted line
    // holds the same values, the position is the first match.
    void linesAgreeWithTheRow_data() {
        QTest::addColumn<uint>("seed");
        QTest::addColumn<int>("zahl");
        for (uint seed = 1; seed <= 40; ++seed)
            QTest::addRow("seed %u", seed) << seed << static_cast<int>(seed % 8);
    }

    void linesAgreeWithTheRow() {
        QFETCH(uint, seed);
        QFETCH(int, zahl);
        const std::uint32_t saat = seed;
        Tfzahlfeld form(festeSaat(saat));
        aktion(form, QString::number(zahl));
        const QStringList row = zeile(form, 150);
        QCOMPARE(row.size(), 20);
        QStringList gleiche, gerade;
        int erste = 0;
        for (int i = 1; i <= 20; ++i) {
            const QString& eintrag = row[i - 1];
            QCOMPARE(eintrag.section(u':', 0, 0).toInt(), 20 + 20 * i);
            const int wert = eintrag.section(u':', 1).toInt();
            QVERIFY(wert >= 1 && wert <= 6);
            if (wert == zahl) {
                gleiche << eintrag;
                if (erste == 0) erste = i;
            }
            if (wert % 2 == 0) gerade << eintrag;
        }
        QCOMPARE(zeile(form, 170), gleiche);
        QCOMPARE(zeile(form, 190), gerade);
        const QStringList sorted = zeile(form, 210);
        QCOMPARE(sorted.size(), 20);
        for (int i = 1; i <= 20; ++i) QCOMPARE(sorted[i - 1].section(u':', 0, 0).toInt(), 20 + 20 * i);
        QStringList sortedValues = werte(sorted), rowValues = werte(row);
        QVERIFY(std::is_sorted(sortedValues.begin(), sortedValues.end()));
        rowValues.sort();
        QCOMPARE(sortedValues, rowValues);
        QCOMPARE(text(form.eergebnis), erste ? QStringLiteral("Vorhanden") : QStringLiteral("NIL"));
        QCOMPARE(text(form.epos), QString::number(erste));
    }

    // An unreadable number ends the click after the wipe: nothing drawn, the
    // row and both output fields as before.
    void unreadableNumber_data() {
        QTest::addColumn<QString>("zahl");
        QTest::newRow("letter") << "x";
        QTest::newRow("empty") << "";
        QTest::newRow("blank after") << "3 ";
        QTest::newRow("decimal") << "2,5";
        QTest::newRow("too large") << "2147483648";
    }

    void unreadableNumber() {
        QFETCH(QString, zahl);
        testsupport::ErrorRecorder errors;
        std::uint32_t saat = 5489;
        Tfzahlfeld form(festeSaat(saat));
        QVERIFY(testsupport::ShowAndActivate(form));
        aktion(form, "6");
        const wuerfelfeld::Zahlfeld vorher = form.feld();
        saat = 99;
        aktion(form, zahl);
        QCOMPARE(errors.reports(), QStringList{QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(zahl)});
        QVERIFY(DrawnTexts(form).isEmpty());
        QCOMPARE(form.feld(), vorher);
        QCOMPARE(text(form.epos), QStringLiteral("4"));
        QCOMPARE(text(form.eergebnis), QStringLiteral("Vorhanden"));
    }

    // A second click wipes the first one's lines: the window then shows
    // exactly what the second row alone gives.
    void secondClickWipesTheFirst() {
        std::uint32_t saat = 5489;
        Tfzahlfeld form(festeSaat(saat));
        QVERIFY(testsupport::ShowAndActivate(form));
        aktion(form, "6");
        saat = 123;
        aktion(form, "0");
        const QStringList zweite = DrawnTexts(form);

        Tfzahlfeld frisch(festeSaat(saat));
        aktion(frisch, "0");
        QCOMPARE(zweite, DrawnTexts(frisch));
        QVERIFY(zeile(form, 150) != kReihe5489);
        QVERIFY(zeile(form, 170).isEmpty());
        QCOMPARE(text(form.eergebnis), QStringLiteral("NIL"));
        QCOMPARE(text(form.epos), QStringLiteral("0"));
    }

    // Seeded from the clock at each click: clicks in quick succession give
    // rows of their own.
    void clicksGiveNewRows() {
        Tfzahlfeld form;
        QVERIFY(testsupport::ShowAndActivate(form));
        QSet<QString> rows;
        for (int i = 0; i < 50; ++i) {
            testsupport::Click(form, "baktion");
            rows << werte(zeile(form, 150)).join(u' ');
        }
        QCOMPARE(rows.size(), 50);
    }

private:
    // Every test of the class reads and writes numbers with the German marks.
    testsupport::GermanMarks germanMarks_;
};

QTEST_MAIN(WuerfelreiheWindowTest)
#include "wuerfelreihe_window_test.moc"
