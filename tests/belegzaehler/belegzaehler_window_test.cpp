// SPDX-License-Identifier: GPL-3.0-or-later
// The car-occupancy window, driven as a user drives it.
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "numtext.h"
#include "program.h"
#include "testsupport.h"
#include "upersonen.h"

using testsupport::DrawnTexts;

namespace {

void speichern(Tfpersonen& form, const QString& text) {
    testsupport::Type(form, "epersonen", text);
    testsupport::Click(form, "bspeichern");
}

QStringList zeile(const Tfpersonen& form, int row) {
    QStringList cells;
    for (int column = 0; column < 9; ++column) cells << QString::fromStdString(form.tstatistik.cell(column, row));
    return cells;
}

QString lNr(const Tfpersonen& form) { return QString::fromStdString(form.lNr.caption()); }
QString eds(const Tfpersonen& form) { return QString::fromStdString(form.eds.text()); }

const QStringList kKopf{"Personenzahl", "1", "2", "3", "4", "5", "6", "7", "8"};

}  // namespace

class BelegzaehlerWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName("belegzaehler");
        numtext::SetMarks(",", ".");
    }

    void windowAsTabled() {
        const auto window = frame::MakeWindow<Tfpersonen>();
        Tfpersonen& form = *window;
        QCOMPARE(lNr(form), QStringLiteral("1"));
        QCOMPARE(form.epersonen.text(), "0");
        QCOMPARE(eds(form), QStringLiteral("0"));
        QVERIFY(!form.eds.widget()->isReadOnly());
        QCOMPARE(form.button("bspeichern")->text(), QStringLiteral("Speichern"));
        QCOMPARE(form.button("bpersonenliste")->text(), QStringLiteral("Personenliste"));
        QCOMPARE(form.button("bstatistik")->text(), QStringLiteral("Statistische Verteilung"));
        QCOMPARE(form.button("BitBtn1")->text(), QStringLiteral("S&chließen"));
        QCOMPARE(form.label("lPkwNr").caption(), "für Pkw-Nr.:");
        QCOMPARE(form.label("lds").caption(), "Durchschnittliche PKW-Besetzung (in Personen) :");
        auto* thema = qobject_cast<QLabel*>(form.control("lthema"));
        QCOMPARE(thema->text(), QStringLiteral("Anzahl der Personen pro PKW (1..8)"));
        QCOMPARE(thema->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QVERIFY(thema->font().bold());
        QVERIFY(thema->font().pixelSize() > 11);
    }

    // Nine columns of the given widths and two rows, all inside the box
    // without scrolling; yellow fixed cells, white others, lines between.
    void gridAsTabled() {
        const auto window = frame::MakeWindow<Tfpersonen>();
        Tfpersonen& form = *window;
        QVERIFY(testsupport::ShowAndActivate(form));
        auto* table = qobject_cast<QTableWidget*>(form.control("tstatistik"));
        QCOMPARE(table->columnCount(), 9);
        QCOMPARE(table->rowCount(), 2);
        const int widths[] = {80, 43, 41, 41, 40, 38, 40, 41, 42};
        for (int c = 0; c < 9; ++c) QCOMPARE(table->columnWidth(c), widths[c]);
        QCOMPARE(table->rowHeight(0), 24);
        QCOMPARE(table->rowHeight(1), 27);
        QCOMPARE(zeile(form, 0), QStringList(9, ""));
        QCOMPARE(zeile(form, 1), QStringList(9, ""));
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        QVERIFY(!table->verticalScrollBar()->isVisible());
        QVERIFY(table->horizontalHeader()->isHidden());
        QVERIFY(table->verticalHeader()->isHidden());
        QVERIFY(table->showGrid());
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 9; ++c) {
                QVERIFY2(table->viewport()->rect().contains(table->visualItemRect(table->item(r, c))),
                         qPrintable(QStringLiteral("cell %1,%2 not wholly visible").arg(c).arg(r)));
                QVERIFY(table->item(r, c)->textAlignment() & Qt::AlignLeft);
            }

        const QImage shot = table->viewport()->grab().toImage();
        auto colourIn = [&](int c, int r) {
            const QRect cell = table->visualItemRect(table->item(r, c));
            return shot.pixelColor(cell.center());
        };
        for (int c = 0; c < 9; ++c) QCOMPARE(colourIn(c, 0), QColor(Qt::yellow));
        QCOMPARE(colourIn(0, 1), QColor(Qt::yellow));
        for (int c = 1; c < 9; ++c) QCOMPARE(colourIn(c, 1), QColor(Qt::white));
        // A grid line between the first two columns of the white row.
        const QRect second = table->visualItemRect(table->item(1, 2));
        const QColor line = shot.pixelColor(second.right() + 1, second.center().y());
        QVERIFY2(line != QColor(Qt::white), qPrintable(line.name()));
    }

    void saveListAndStatistics_data() {
        QTest::addColumn<QStringList>("saves");
        QTest::addColumn<QString>("nr");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("counts");
        QTest::addColumn<QString>("average");
        QTest::addColumn<QStringList>("reports");
        QTest::newRow("example") << QStringList{"2", "3", "3", "9"} << "5"
                                 << QStringList{"165,80:2", "180,80:3", "195,80:3", "210,80:9"}
                                 << QStringList{"0", "1", "2", "0", "0", "0", "0", "0"} << "4,3" << QStringList{};
        QTest::newRow("0 and -1 stored, counted nowhere") << QStringList{"0", "-1", "4"} << "4"
                                 << QStringList{"165,80:0", "180,80:-1", "195,80:4"}
                                 << QStringList{"0", "0", "0", "1", "0", "0", "0", "0"} << "1,0" << QStringList{};
        QTest::newRow("every column") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "8"} << "10"
                                 << QStringList{"165,80:1", "180,80:2", "195,80:3", "210,80:4", "225,80:5", "240,80:6",
                                                "255,80:7", "270,80:8", "285,80:8"}
                                 << QStringList{"1", "1", "1", "1", "1", "1", "1", "2"} << "4,9" << QStringList{};
        QTest::newRow("blank before, hex") << QStringList{" 5", "$8"} << "3" << QStringList{"165,80:5", "180,80:8"}
                                 << QStringList{"0", "0", "0", "0", "1", "0", "0", "1"} << "6,5" << QStringList{};
        QTest::newRow("unreadable texts store nothing") << QStringList{"2", "x", "5 ", "", "2,5", "6"} << "3"
                                 << QStringList{"165,80:2", "180,80:6"}
                                 << QStringList{"0", "1", "0", "0", "0", "1", "0", "0"} << "4,0"
                                 << QStringList{"'x' ist kein gültiger Integerwert.", "'5 ' ist kein gültiger Integerwert.",
                                                "'' ist kein gültiger Integerwert.", "'2,5' ist kein gültiger Integerwert."};
    }

    void saveListAndStatistics() {
        QFETCH(QStringList, saves);
        QFETCH(QString, nr);
        QFETCH(QStringList, list);
        QFETCH(QStringList, counts);
        QFETCH(QString, average);
        QFETCH(QStringList, reports);
        testsupport::ErrorRecorder errors;
        const auto window = frame::MakeWindow<Tfpersonen>();
        Tfpersonen& form = *window;
        QVERIFY(testsupport::ShowAndActivate(form));
        for (const QString& text : saves) speichern(form, text);
        QCOMPARE(lNr(form), nr);
        QCOMPARE(QString::fromStdString(form.epersonen.text()), saves.last());  // left in the field
        QVERIFY(DrawnTexts(form).isEmpty());
        testsupport::Click(form, "bpersonenliste");
        QCOMPARE(DrawnTexts(form), list);
        testsupport::Click(form, "bstatistik");
        QCOMPARE(zeile(form, 0), kKopf);
        QCOMPARE(zeile(form, 1), QStringList{"PKW-Zahl"} + counts);
        QCOMPARE(eds(form), average);
        QCOMPARE(errors.reports(), reports);
        QCOMPARE(DrawnTexts(form), list);
        // The label keeps fitting the grown number.
        QCOMPARE(form.lNr.widget()->width(), QFontMetrics(form.lNr.widget()->font()).horizontalAdvance(nr));
    }

    // Statistics before any save: the table is filled, then 0 / 0 fails and
    // the average field keeps its text.
    void statisticsWithNoCar() {
        testsupport::ErrorRecorder errors;
        const auto window = frame::MakeWindow<Tfpersonen>();
        Tfpersonen& form = *window;
        QVERIFY(testsupport::ShowAndActivate(form));
        testsupport::Type(form, "eds", "vorher");
        testsupport::Click(form, "bpersonenliste");
        QVERIFY(DrawnTexts(form).isEmpty());
        testsupport::Click(form, "bstatistik");
        QCOMPARE(errors.reports(), QStringList{"Ungültige Gleitkommaoperation."});
        QCOMPARE(zeile(form, 0), kKopf);
        QCOMPARE(zeile(form, 1), QStringList{"PKW-Zahl"} + QStringList(8, "0"));
        QCOMPARE(eds(form), QStringLiteral("vorher"));
        QCOMPARE(lNr(form), QStringLiteral("1"));
    }

    // The hundred slots fill; the 101st save is refused and changes nothing,
    // a text that is no number is reported as such first.
    void fullList() {
        testsupport::ErrorRecorder errors;
        const auto window = frame::MakeWindow<Tfpersonen>();
        Tfpersonen& form = *window;
        QVERIFY(testsupport::ShowAndActivate(form));
        QStringList drawn;
        for (int i = 1; i <= 100; ++i) {
            speichern(form, QString::number(i % 9));
            drawn << QStringLiteral("%1,80:%2").arg(150 + 15 * i).arg(i % 9);
        }
        QCOMPARE(lNr(form), QStringLiteral("101"));
        QVERIFY(errors.reports().isEmpty());
        const upersonen::PkwListe voll = form.pkw();

        speichern(form, "4");
        speichern(form, "x");
        QCOMPARE(errors.reports(), (QStringList{"Es können höchstens 100 PKW gespeichert werden.", "'x' ist kein gültiger Integerwert."}));
        QCOMPARE(lNr(form), QStringLiteral("101"));
        QCOMPARE(form.pkw().N, 101);
        QCOMPARE(form.pkw().platz, voll.platz);

        testsupport::Click(form, "bpersonenliste");
        QCOMPARE(DrawnTexts(form), drawn);
        testsupport::Click(form, "bstatistik");
        // 1 to 100 modulo 9: 0 eleven times, 1 to 8 eleven or twelve times.
        QCOMPARE(zeile(form, 1), (QStringList{"PKW-Zahl", "12", "11", "11", "11", "11", "11", "11", "11"}));
        QCOMPARE(eds(form), QStringLiteral("4,0"));  // 396 / 100
    }

    // Listing again draws the same texts over the old ones, and the window
    // keeps only what can be seen.
    void listingAgainStaysBounded() {
        const auto window = frame::MakeWindow<Tfpersonen>();
        Tfpersonen& form = *window;
        QVERIFY(testsupport::ShowAndActivate(form));
        speichern(form, "2");
        speichern(form, "7");
        for (int i = 0; i < 500; ++i) testsupport::Click(form, "bpersonenliste");
        QCOMPARE(DrawnTexts(form), (QStringList{"165,80:2", "180,80:7"}));
        speichern(form, "12");
        testsupport::Click(form, "bpersonenliste");
        QCOMPARE(DrawnTexts(form), (QStringList{"165,80:2", "180,80:7", "195,80:12"}));
    }

    // Each new window starts from an empty list, whatever an earlier one saved.
    void creationResetsTheList() {
        {
            const auto firstWindow = frame::MakeWindow<Tfpersonen>();
            Tfpersonen& first = *firstWindow;
            speichern(first, "3");
            speichern(first, "4");
            QCOMPARE(lNr(first), QStringLiteral("3"));
        }
        testsupport::ErrorRecorder errors;
        const auto window = frame::MakeWindow<Tfpersonen>();
        Tfpersonen& form = *window;
        QVERIFY(testsupport::ShowAndActivate(form));
        QCOMPARE(form.pkw().N, 1);
        QCOMPARE(form.pkw().platz, (upersonen::PkwListe{}.platz));
        testsupport::Click(form, "bpersonenliste");
        QVERIFY(DrawnTexts(form).isEmpty());
        speichern(form, "5");
        QCOMPARE(lNr(form), QStringLiteral("2"));
        testsupport::Click(form, "bstatistik");
        QCOMPARE(eds(form), QStringLiteral("5,0"));
        QVERIFY(errors.reports().isEmpty());
    }

    // A cell of the table takes no typing.
    void gridNotEditable() {
        const auto window = frame::MakeWindow<Tfpersonen>();
        Tfpersonen& form = *window;
        QVERIFY(testsupport::ShowAndActivate(form));
        speichern(form, "1");
        testsupport::Click(form, "bstatistik");
        auto* table = qobject_cast<QTableWidget*>(form.control("tstatistik"));
        const QPoint cell = table->visualItemRect(table->item(1, 1)).center();
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        QTest::keyClicks(table->viewport(), "9");
        QTest::keyClick(table->viewport(), Qt::Key_Return);
        QCOMPARE(form.tstatistik.cell(1, 1), "1");
        QVERIFY(!table->isPersistentEditorOpen(table->item(1, 1)));
    }
};

QTEST_MAIN(BelegzaehlerWindowTest)
#include "belegzaehler_window_test.moc"
