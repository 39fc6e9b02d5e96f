// SPDX-License-Identifier: GPL-3.0-or-later
// The car-occupancy window, driven as a user drives it.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "program.h"
#include "testsupport.h"
#include "upersonen.h"

using testsupport::DrawnTexts;

namespace {

// Drives the window through its named controls: text is typed into epersonen, buttons are clicked,
// and the results are read from the label, the average field, the table, the drawn texts and the
// clipboard. Each test makes its own window and so starts with no car saved. Tests with a _data
// slot run once for each of its rows. Tests that depend on focus, drawing or visibility call
// ShowAndActivate first. This helper is the basic step, adding one car by the same field and
// button as a user.
void speichern(Tfpersonen& form, const QString& text) {
    testsupport::Type(form, "epersonen", text);
    testsupport::Click(form, "bspeichern");
}

// Column 0 is the row's title and columns 1 to 8 are the person counts, hence nine cells. The
// form's cell() takes the row first.
QStringList zeile(const Tfpersonen& form, int row) {
    QStringList cells;
    for (int column = 0; column < 9; ++column) cells << QString::fromStdString(form.tstatistik.cell(row, column));
    return cells;
}

QString lNr(const Tfpersonen& form) { return QString::fromStdString(form.lNr.caption()); }
QString eds(const Tfpersonen& form) { return QString::fromStdString(form.eds.text()); }

// The table's first row once the statistics have run; until then its cells are empty.
const QStringList kKopf{"Personenzahl", "1", "2", "3", "4", "5", "6", "7", "8"};

// Saves the numbers in turn; "Liste" draws the list, "Statistik" fills the table.
void klicks(Tfpersonen& form, const QStringList& schritte) {
    // Any step other than the two button words is typed into the field and saved, so a misspelt
    // word would end up there as text too.
    for (const QString& schritt : schritte) {
        if (schritt == "Liste")
            testsupport::Click(form, "bpersonenliste");
        else if (schritt == "Statistik")
            testsupport::Click(form, "bstatistik");
        else
            speichern(form, schritt);
    }
}

// The centre of a cell of the table, in its viewport.
QPoint zelle(const Tfpersonen& form, int column, int row) {
    // item() takes the row first, the reverse of this helper, which follows the (column, row)
    // order of the QPoints in copyTable_data.
    const QTableWidget* table = form.tstatistik.widget();
    return table->visualItemRect(table->item(row, column)).center();
}

}  // namespace

// Qt Test calls the private slots in the order of their declaration: initTestCase once before the
// others, a _data slot just before the test it belongs to. A helper declared among them would run
// as a test, so the helpers stand outside the class.
class BelegzaehlerWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName("belegzaehler");
    }

    void windowAsTabled() {
        const auto window = frame::MakeWindow<Tfpersonen>();
        Tfpersonen& form = *window;
        QCOMPARE(lNr(form), QStringLiteral("1"));
        QCOMPARE(form.epersonen.text(), "0");
        QCOMPARE(eds(form), QStringLiteral("0"));
        // The average field takes typing although it shows a result. statisticsWithNoCar relies on
        // this to put a text of its own there.
        QVERIFY(!form.eds.widget()->isReadOnly());
        QCOMPARE(form.button("bspeichern")->text(), QStringLiteral("Speichern"));
        QCOMPARE(form.button("bpersonenliste")->text(), QStringLiteral("Personenliste"));
        QCOMPARE(form.button("bstatistik")->text(), QStringLiteral("Statistische Verteilung"));
        // The & makes the next letter the button's shortcut, Alt+C, and text() returns it along
        // with the caption.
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
        // isVisible() is false for every child of a window that is not shown, so without this step
        // the scroll bar checks below would pass whatever the sizes.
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
                // Hidden scroll bars do not prove that everything fits, since a cell can be cut
                // off with the bars switched off. Each cell's whole rectangle therefore has to lie
                // in the viewport.
                QVERIFY2(table->viewport()->rect().contains(table->visualItemRect(table->item(r, c))),
                         qPrintable(QStringLiteral("cell %1,%2 not wholly visible").arg(c).arg(r)));
                // The alignment is a set of flags; testing one bit leaves the vertical alignment
                // open.
                QVERIFY(table->item(r, c)->textAlignment() & Qt::AlignLeft);
            }

        const QImage shot = table->viewport()->grab().toImage();
        // Reads the pixel at the cell's centre. This gives the background because the cells are
        // still empty here; after the statistics a digit could cover that point.
        auto colourIn = [&](int c, int r) {
            const QRect cell = table->visualItemRect(table->item(r, c));
            return shot.pixelColor(cell.center());
        };
        for (int c = 0; c < 9; ++c) QCOMPARE(colourIn(c, 0), QColor(Qt::yellow));
        QCOMPARE(colourIn(0, 1), QColor(Qt::yellow));
        for (int c = 1; c < 9; ++c) QCOMPARE(colourIn(c, 1), QColor(Qt::white));
        // A grid line between the first two columns of the white row.
        const QRect second = table->visualItemRect(table->item(1, 2));
        // visualItemRect leaves out the grid line, so right() + 1 is the first pixel past the cell
        // in column 2, where the line runs.
        const QColor line = shot.pixelColor(second.right() + 1, second.center().y());
        QVERIFY2(line != QColor(Qt::white), qPrintable(line.name()));
    }

    void saveListAndStatistics_data() {
        QTest::addColumn<QStringList>("saves");
        // The label shows the number of the next car, one more than the cars stored: four saves
        // give 5.
        QTest::addColumn<QString>("nr");
        // Each drawn text reads x,y:text. Car i stands at x = 150 + 15 i, so car 1 is at 165 and
        // car 4 at 210.
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("counts");
        QTest::addColumn<QString>("average");
        QTest::addColumn<QStringList>("reports");
        // The sum 17 over 4 cars is 4.25, which shows as 4,3: one decimal, the half rounded up.
        QTest::newRow("example") << QStringList{"2", "3", "3", "9"} << "5"
                                 << QStringList{"165,80:2", "180,80:3", "195,80:3", "210,80:9"}
                                 << QStringList{"0", "1", "2", "0", "0", "0", "0", "0"} << "4,3" << QStringList{};
        // Both values without a column still enter the average: (0 - 1 + 4) / 3 = 1,0.
        QTest::newRow("0 and -1 stored, counted nowhere") << QStringList{"0", "-1", "4"} << "4"
                                 << QStringList{"165,80:0", "180,80:-1", "195,80:4"}
                                 << QStringList{"0", "0", "0", "1", "0", "0", "0", "0"} << "1,0" << QStringList{};
        QTest::newRow("every column") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "8"} << "10"
                                 << QStringList{"165,80:1", "180,80:2", "195,80:3", "210,80:4", "225,80:5", "240,80:6",
                                                "255,80:7", "270,80:8", "285,80:8"}
                                 << QStringList{"1", "1", "1", "1", "1", "1", "1", "2"} << "4,9" << QStringList{};
        // A leading blank is accepted and $ introduces a hexadecimal number, so 5 and 8 are stored
        // and 13 / 2 gives 6,5.
        QTest::newRow("blank before, hex") << QStringList{" 5", "$8"} << "3" << QStringList{"165,80:5", "180,80:8"}
                                 << QStringList{"0", "0", "0", "0", "1", "0", "0", "1"} << "6,5" << QStringList{};
        // A trailing blank is refused, unlike a leading one, and so is a decimal comma. Of six
        // texts two are stored, so the next number is 3 and the average 8 / 2; the four reports
        // come in the order of the saves.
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
        // Declared before the window, so it is in place for every report and is destroyed after
        // the form.
        testsupport::ErrorRecorder errors;
        const auto window = frame::MakeWindow<Tfpersonen>();
        Tfpersonen& form = *window;
        QVERIFY(testsupport::ShowAndActivate(form));
        for (const QString& text : saves) speichern(form, text);
        QCOMPARE(lNr(form), nr);
        QCOMPARE(QString::fromStdString(form.epersonen.text()), saves.last());  // left in the field
        // Saving alone draws nothing; the list appears only with the click that follows.
        QVERIFY(DrawnTexts(form).isEmpty());
        testsupport::Click(form, "bpersonenliste");
        QCOMPARE(DrawnTexts(form), list);
        testsupport::Click(form, "bstatistik");
        QCOMPARE(zeile(form, 0), kKopf);
        QCOMPARE(zeile(form, 1), QStringList{"PKW-Zahl"} + counts);
        QCOMPARE(eds(form), average);
        QCOMPARE(errors.reports(), reports);
        // Checked a second time because filling the table and the average must leave the drawing
        // as it was.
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
        // A text that no average could produce: if it is still there at the end, the failing
        // division came before anything was written to the field.
        testsupport::Type(form, "eds", "vorher");
        testsupport::Click(form, "bpersonenliste");
        QVERIFY(DrawnTexts(form).isEmpty());
        testsupport::Click(form, "bstatistik");
        // Exactly one report also shows that listing with no car, clicked before, raised none.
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
            // The same positions as in saveListAndStatistics_data, carried on to car 100 at x =
            // 1650.
            drawn << QStringLiteral("%1,80:%2").arg(150 + 15 * i).arg(i % 9);
        }
        QCOMPARE(lNr(form), QStringLiteral("101"));
        QVERIFY(errors.reports().isEmpty());
        // A copy rather than a reference, so it keeps the slots as they were before the refused
        // saves.
        const belegung::PkwListe voll = form.pkw();

        speichern(form, "4");
        speichern(form, "x");
        // The first report ends with a full stop that the exception text checked in
        // belegung_test.cpp does not have; here the text is compared as the user gets it. The
        // second shows that a text is read before the list is tested for room.
        QCOMPARE(errors.reports(), (QStringList{"Es können höchstens 100 PKW gespeichert werden.", "'x' ist kein gültiger Integerwert."}));
        QCOMPARE(lNr(form), QStringLiteral("101"));
        QCOMPARE(form.pkw().N, 101);
        QCOMPARE(form.pkw().platz, voll.platz);

        testsupport::Click(form, "bpersonenliste");
        QCOMPARE(DrawnTexts(form), drawn);
        testsupport::Click(form, "bstatistik");
        // 1 to 100 modulo 9: 0 eleven times, 1 to 8 eleven or twelve times.
        QCOMPARE(zeile(form, 1), (QStringList{"PKW-Zahl", "12", "11", "11", "11", "11", "11", "11", "11"}));
        // Eleven runs of 0 to 8 add up to 396 and the hundredth car adds 1, so the average 3.97
        // shows as 4,0.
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
        // If covered texts were kept, 500 clicks with two cars would leave 1000 entries instead of
        // two.
        for (int i = 0; i < 500; ++i) testsupport::Click(form, "bpersonenliste");
        QCOMPARE(DrawnTexts(form), (QStringList{"165,80:2", "180,80:7"}));
        speichern(form, "12");
        testsupport::Click(form, "bpersonenliste");
        QCOMPARE(DrawnTexts(form), (QStringList{"165,80:2", "180,80:7", "195,80:12"}));
    }

    // Each new window starts from an empty list, whatever an earlier one saved.
    void creationResetsTheList() {
        {
            // The inner block destroys this window before the next one is made. A list that
            // outlived its form would show up below with N at 3.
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
        // Resetting N alone would not be enough: the values 3 and 4 could still lie in the slots
        // behind it.
        QCOMPARE(form.pkw().platz, (belegung::PkwListe{}.platz));
        testsupport::Click(form, "bpersonenliste");
        QVERIFY(DrawnTexts(form).isEmpty());
        speichern(form, "5");
        QCOMPARE(lNr(form), QStringLiteral("2"));
        testsupport::Click(form, "bstatistik");
        QCOMPARE(eds(form), QStringLiteral("5,0"));
        QVERIFY(errors.reports().isEmpty());
    }

    // The list as drawn, one car a line, by Ctrl+C on a button and by
    // "Kopieren" of the context menu (right click on the drawing, the
    // context-menu key, Shift+F10). Nothing drawn: nothing copied, the entry
    // disabled.
    void copyList_data() {
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QString>("text");
        QTest::newRow("example") << QStringList{"2", "3", "3", "9", "Liste"} << "1\t2\n2\t3\n3\t3\n4\t9\n";
        QTest::newRow("0 and -1") << QStringList{"0", "-1", "4", "Liste"} << "1\t0\n2\t-1\n3\t4\n";
        // Ten digits are wider than the 15 pixels between two cars, so this number runs into its
        // neighbours. Even then the second listing must neither lose a car nor repeat one.
        QTest::newRow("a wide number listed twice") << QStringList{"2147483647", "7", "5", "Liste", "Liste"}
                                                    << "1\t2147483647\n2\t7\n3\t5\n";
        // The copy is taken from the drawing and not from the saved cars: the 5 is stored but not
        // yet drawn, so it is absent.
        QTest::newRow("as drawn, before the last save") << QStringList{"2", "Liste", "5"} << "1\t2\n";
        QTest::newRow("listed again after it") << QStringList{"2", "Liste", "5", "Liste"} << "1\t2\n2\t5\n";
        QTest::newRow("statistics leave the list") << QStringList{"2", "8", "Liste", "Statistik"} << "1\t2\n2\t8\n";
        // An empty text stands for nothing copied and a disabled menu entry.
        QTest::newRow("not listed: nothing drawn") << QStringList{"2", "3"} << "";
        QTest::newRow("listed with no car") << QStringList{"Liste"} << "";
    }

    void copyList() {
        QFETCH(QStringList, schritte);
        QFETCH(QString, text);
        const auto window = frame::MakeWindow<Tfpersonen>();
        Tfpersonen& form = *window;
        QVERIFY(testsupport::ShowAndActivate(form));
        klicks(form, schritte);
        // The focus has to be on a button, because an edit field would answer Ctrl+C with its own
        // selection.
        QVERIFY(qobject_cast<QPushButton*>(QApplication::focusWidget()));
        // CopyProblems returns its findings as texts instead of failing by itself: a QVERIFY
        // inside a helper would leave only the helper, and the test would go on.
        const QStringList problems = testsupport::CopyProblems(form, {QPoint(300, 90)}, text);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The table copies its selected cells as tab-separated lines, all of
    // them where none is selected; Ctrl+C in the table is the table's, and
    // its context menu copies the same. Empty before the statistics: nothing
    // copied, the entry disabled.
    void copyTable_data() {
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QPoint>("von");  // the clicked cell (column, row); (-1, -1): none
        QTest::addColumn<QPoint>("bis");  // the cell shift-clicked after it
        QTest::addColumn<QString>("text");
        const QPoint keine(-1, -1);
        const QString alle = "Personenzahl\t1\t2\t3\t4\t5\t6\t7\t8\nPKW-Zahl\t0\t1\t2\t0\t0\t0\t0\t0\n";
        const QStringList beispiel{"2", "3", "3", "9", "Statistik"};
        QTest::newRow("none selected: all") << beispiel << keine << keine << alle;
        QTest::newRow("one cell") << beispiel << QPoint(3, 1) << keine << "2\n";
        // The two cells are opposite corners of a block: columns 2 and 3 over both rows, so the
        // titles 2 and 3 come first and their counts 1 and 2 below.
        QTest::newRow("counts of 2 and 3") << beispiel << QPoint(2, 0) << QPoint(3, 1) << "2\t3\n1\t2\n";
        QTest::newRow("the second row") << beispiel << QPoint(0, 1) << QPoint(8, 1) << "PKW-Zahl\t0\t1\t2\t0\t0\t0\t0\t0\n";
        QTest::newRow("the header column") << beispiel << QPoint(0, 0) << QPoint(0, 1) << "Personenzahl\nPKW-Zahl\n";
        // Selected from the last cell back to the first; the copy still runs from top left to
        // bottom right.
        QTest::newRow("every cell") << beispiel << QPoint(8, 1) << QPoint(0, 0) << alle;
        QTest::newRow("before the statistics: empty") << QStringList{"2"} << keine << keine << "";
        // The second run has to replace the first: with cars 2 and 3, both columns show 1.
        QTest::newRow("filled again") << QStringList{"2", "Statistik", "3", "Statistik"} << keine << keine
                                      << "Personenzahl\t1\t2\t3\t4\t5\t6\t7\t8\nPKW-Zahl\t0\t1\t1\t0\t0\t0\t0\t0\n";
    }

    void copyTable() {
        QFETCH(QStringList, schritte);
        QFETCH(QPoint, von);
        QFETCH(QPoint, bis);
        QFETCH(QString, text);
        const auto window = frame::MakeWindow<Tfpersonen>();
        Tfpersonen& form = *window;
        QVERIFY(testsupport::ShowAndActivate(form));
        klicks(form, schritte);
        QTableWidget* table = form.tstatistik.widget();
        // Without a cell to click, the table gets the focus by the Tab key, since a click would
        // select a cell and the case of no selection would be lost.
        if (von.x() >= 0) {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, zelle(form, von.x(), von.y()));
            // Shift extends the selection from the cell clicked before to this one.
            if (bis.x() >= 0) QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ShiftModifier, zelle(form, bis.x(), bis.y()));
        } else {
            while (QApplication::focusWidget() != table) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), table);
        // Nothing copied is not the same as an empty text copied, so an empty expectation is
        // turned into the marker that Copied gives for it.
        const QString copied = text.isEmpty() ? testsupport::kNothingCopied : text;
        QCOMPARE(testsupport::Copied(testsupport::PressCopy), copied);
        QMenu* menu = testsupport::KeyMenu(Qt::Key_Menu);
        QVERIFY(menu);
        // The ending "(aus)" marks an entry that is disabled.
        QCOMPARE(testsupport::MenuEntries(menu), QStringList{text.isEmpty() ? "Kopieren (aus)" : "Kopieren"});
        // Choosing the entry has to give the same as Ctrl+C, and where it is disabled the choice
        // must copy nothing.
        QCOMPARE(testsupport::Copied([&] { testsupport::Choose(menu, "Kopieren"); }), copied);
        QCOMPARE(QApplication::focusWidget(), table);
    }

    // A right click on a cell selects it and offers it; Ctrl+A selects all.
    void tableMenuAndKeys() {
        const auto window = frame::MakeWindow<Tfpersonen>();
        Tfpersonen& form = *window;
        QVERIFY(testsupport::ShowAndActivate(form));
        klicks(form, {"2", "3", "3", "9", "Statistik"});
        QTableWidget* table = form.tstatistik.widget();
        // No cell was clicked before, so the single value copied below shows that the right click
        // made the selection; with none, the whole table would be copied.
        QMenu* menu = testsupport::RightClickMenu(table->viewport(), zelle(form, 3, 1));
        QVERIFY(menu);
        QCOMPARE(testsupport::MenuEntries(menu), QStringList{"Kopieren"});
        QCOMPARE(testsupport::Copied([&] { testsupport::Choose(menu, "Kopieren"); }), QStringLiteral("2\n"));
        // Extends the selection one cell to the left, from the count of 3 persons to that of 2, so
        // the copy becomes 1 and 2.
        QTest::keyClick(table, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(testsupport::Copied(testsupport::PressCopy), QStringLiteral("1\t2\n"));
        QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(testsupport::Copied(testsupport::PressCopy),
                 QStringLiteral("Personenzahl\t1\t2\t3\t4\t5\t6\t7\t8\nPKW-Zahl\t0\t1\t2\t0\t0\t0\t0\t0\n"));
        // The table's values stay as the statistics wrote them.
        QCOMPARE(zeile(form, 1), (QStringList{"PKW-Zahl", "0", "1", "2", "0", "0", "0", "0", "0"}));
    }

    // The car number and the average can be selected and copied: the
    // number with a double click (a click gives it the focus, the tab key
    // passes it by), the average field as any edit field.
    void copyOutputs() {
        const auto window = frame::MakeWindow<Tfpersonen>();
        Tfpersonen& form = *window;
        QVERIFY(testsupport::ShowAndActivate(form));
        klicks(form, {"2", "3", "3", "9", "Statistik"});
        QLabel* nr = form.lNr.widget();
        // The label is only as wide as its number, so the click goes 2 pixels from the left edge,
        // at half height, to hit the digit.
        QTest::mouseDClick(nr, Qt::LeftButton, Qt::NoModifier, QPoint(2, nr->height() / 2));
        QCOMPARE(nr->selectedText(), QStringLiteral("5"));
        QCOMPARE(QApplication::focusWidget(), nr);
        // The label's text comes without the line end that the table and the list put after each
        // line.
        QCOMPARE(testsupport::Copied(testsupport::PressCopy), QStringLiteral("5"));
        QCOMPARE(lNr(form), QStringLiteral("5"));
        QTest::keyClick(nr, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != nr);
        // An edit field selects its whole text when it gets the focus by the tab key. The reason
        // given here brings that about, so Ctrl+C has something to copy.
        form.eds.widget()->setFocus(Qt::TabFocusReason);
        QCOMPARE(testsupport::Copied(testsupport::PressCopy), QStringLiteral("4,3"));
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
        // A double click is what opens an editor in a table that allows editing; the 9 and Return
        // would then replace the 1 that the statistics wrote.
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        QTest::keyClicks(table->viewport(), "9");
        QTest::keyClick(table->viewport(), Qt::Key_Return);
        QCOMPARE(form.tstatistik.cell(1, 1), "1");
        QVERIFY(!table->isPersistentEditorOpen(table->item(1, 1)));
    }

private:
    // Every test of the class reads and writes numbers with the German marks.
    testsupport::GermanMarks germanMarks_;
};

// The macro's main creates the QApplication first and the test object second, so germanMarks_
// takes effect with the application in place and before the first slot runs. Because the class
// with Q_OBJECT is defined in a source file, its .moc has to be included at the end.
QTEST_MAIN(BelegzaehlerWindowTest)
#include "belegzaehler_window_test.moc"
