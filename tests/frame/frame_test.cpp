// SPDX-License-Identifier: GPL-3.0-or-later
// The window frame: building a window from its table, keyboard and focus,
// failure reports, drawn texts.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <unistd.h>

#include "closebutton.h"
#include "controls.h"
#include "colors.h"
#include "errorbox.h"
#include "fonts.h"
#include "form.h"
#include "jpeg.h"
#include "numtext.h"
#include "picture.h"
#include "program.h"
#include "testsupport.h"

using namespace frame;
using testsupport::DrawnTexts;

namespace {

// The test window's copy of its drawn texts: one a line, as "x,y:text".
std::string drawnLines(std::span<const copytext::TextAt> drawn) {
    std::string out;
    // Each text ends in a line break, the last one too, so the copy tests expect "20,30:a\n" where
    // everythingDrawn gives "20,30:a".
    for (const copytext::TextAt& text : drawn) out += std::to_string(text.x) + ',' + std::to_string(text.y) + ':' + text.text + '\n';
    return out;
}

// Every text the surface has drawn since its refresh, as "x,y:text".
QStringList everythingDrawn(const Form& form) {
    QStringList out;
    // Goes through drawn(), which also keeps texts that a later one covers. The tests set this
    // list against DrawnTexts, which leaves covered texts out, so the two must not be swapped.
    for (const DrawnText& drawn : form.surface()->drawn())
        out << QStringLiteral("%1,%2:%3").arg(drawn.position.x()).arg(drawn.position.y()).arg(drawn.text);
    return out;
}

// A window with one control of every kind; its handlers record what ran.
class TTestForm : public Form {
    Q_OBJECT
public:
    TTestForm() : Form(Description()) {}

    // Static, because the constructor calls it to get the argument for Form, before there is a
    // TTestForm. The handlers are therefore given as member pointers and not bound to an object
    // here.
    static Window Description() {
        // The tab numbers differ on purpose from the order of the rows: ezwei has 1 and eeins 2,
        // so a window that followed the table's order would fail the focus test. Many tests use
        // the positions, texts and numbers in this table directly, so a change here has to be
        // carried over to them.
        return {
            .name = "ftest",
            .className = "TTestForm",
            .caption = "Prüf-Fenster",
            .left = 100, .top = 80, .width = 400, .height = 300,
            .controls = {
                {"Image1",   Kind::Picture,     8,   8,   100, 60,  NoTab, ""},
                {"lthema",   Kind::Label,       8,   80,  60,  13,  NoTab, "Eingabe:", {.color = Blue}},
                {"BitBtn1",  Kind::CloseButton, 280, 230, 97,  25,  0,     "S&chließen"},
                {"eeins",    Kind::Edit,        80,  80,  60,  21,  2,     "12"},
                {"ezwei",    Kind::Edit,        80,  110, 60,  21,  1,     "34"},
                {"eaus",     Kind::Edit,        80,  140, 60,  21,  4,     "-", {.background = Yellow, .readOnly = true}},
                {"brechnen", Kind::Button,      160, 80,  80,  25,  3,     "Rechnen", {}, on(&TTestForm::brechnenClick)},
                {"Memo1",    Kind::TextBox,     160, 110, 200, 40,  5,     "", {.lines = {"eins ", "", "drei"}, .description = "Notizen"}},
                {"tgitter",  Kind::StringGrid,  8,   170, 200, 50,  6,     "", {.grid = {.columnWidths = {60, 40, 40}, .rowHeights = {24, 24}}}},
                {"lstand",   Kind::Label,       250, 200, 40,  13,  NoTab, "Stand 1", {.selectable = true}},
            },
            .onCreate = on(&TTestForm::FormCreate),
            .copyFormat = drawnLines,
        };
    }

    // Counts the runs, so that windowFromTable can tell a handler run by the constructor (1 too
    // early) from one run by Create, and one run twice from one run once.
    void FormCreate() { ++created; }

    // Writes the sum, then draws, then converts the second field again:
    // a failure in the middle leaves the earlier effects.
    void brechnenClick() {
        // Counted before anything can throw, so a click whose computation fails is counted too.
        ++clicks;
        // If eeins does not hold a number, this throws before any effect: nothing is written and
        // nothing drawn. The test of the real error box gets its failure here, from an empty
        // field.
        const auto a = numtext::TextToInteger(edit("eeins").text());
        // Written now and overwritten by the sum below. With "12" and "1x" in the fields this 12
        // is what stays, because the conversion of ezwei throws before the sum is reached.
        edit("eaus").setText(numtext::IntegerToText(a));
        PutText(10, 240, "vorher");
        const auto b = numtext::TextToInteger(edit("ezwei").text());
        edit("eaus").setText(numtext::IntegerToText(a + b));
        // Thrown after the sum is written, so 12 and 0 leave 12 in eaus and report a failure as
        // well. This gives the tests a failure of the arithmetic beside that of a conversion.
        if (b == 0) throw numtext::ArithmeticError(numtext::kInvalidOperation);
    }

    int created = 0;
    int clicks = 0;
};

// Two narrow texts, a wide one over the first of them and half over the
// second, then one text partly over another.
void putOverlappingTexts(TTestForm& form) {
        // The order of the calls matters, because a text covers what was put before it. "1.100,00"
        // removes both "#" from the uncovered texts, while "###" stays, as "x" one pixel further
        // right covers just a part of it. Two tests expect exactly these five calls.
        form.PutText(10, 10, "#");
        form.PutText(20, 10, "#");
        form.PutText(10, 10, "1.100,00");
        form.PutText(200, 200, "###");
        form.PutText(201, 200, "x");
}

// A window whose handler has a fault: it writes a field, then throws what
// no program throws on purpose.
class TFaultForm : public Form {
    Q_OBJECT
public:
    TFaultForm()
        : Form({
              .name = "ffehler",
              .className = "TFaultForm",
              .caption = "Fehler-Fenster",
              .left = 100, .top = 80, .width = 200, .height = 120,
              .controls = {
                  {"eaus",    Kind::Edit,   8, 8,  60, 21, 0, "-"},
                  {"bfehler", Kind::Button, 8, 40, 80, 25, 1, "Fehler", {}, on(&TFaultForm::bfehlerClick)},
              },
          }) {}

    // The field is written before the throw so that the test can see that this effect stays. The
    // exception is a plain std::logic_error, not one of numtext's, and that difference decides
    // which report is expected.
    void bfehlerClick() {
        edit("eaus").setText("vorher");
        throw std::logic_error("Index 7 außerhalb der Liste");
    }
};

// What `f` writes to the error output, file descriptor 2.
template <class F>
QByteArray errorOutputOf(F&& f) {
    // Whatever is still buffered belongs to the real error output. Without this flush it would be
    // written after the switch and land in the file.
    std::fflush(stderr);
    FILE* file = std::tmpfile();
    // Without a file f is not run, and the text returned says why.
    if (!file) return "no temporary file";
    // A second descriptor for the real error output, the one way back to it once 2 points to the
    // file.
    const int saved = dup(2);
    // Switches the descriptor and not the stream, so output that reaches 2 by another way than
    // stderr is caught too.
    dup2(fileno(file), 2);
    f();
    // Has to come before 2 is put back, or text of f still in the buffer would go to the real
    // error output and be missing from the result.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    // Descriptor 2 was a duplicate of the file's own and shared its position, which now stands
    // behind the last byte written. Reading has to start again from the beginning.
    std::rewind(file);
    QByteArray output;
    char buffer[4096];
    // Reads in pieces of up to 4096 bytes until fread gives 0, so the output may be longer than
    // the buffer. The number read is passed on, as the buffer has no closing zero.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) output.append(buffer, static_cast<qsizetype>(n));
    std::fclose(file);
    return output;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot named like another with _data added
// supplies that test's rows, which QFETCH reads by column name. A helper must therefore not stand
// among the slots, or it could be run as a test; the helpers are in the plain private part at the
// end.
class FrameTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test. The name set here is expected later as the
    // title of the error box and as the start of the line a program fault writes to the error
    // output.
    void initTestCase() {
        QCoreApplication::setApplicationName("prueffenster");
    }

    void windowFromTable() {
        TTestForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Prüf-Fenster"));
        QCOMPARE(form.windowRole(), QStringLiteral("TTestForm"));
        // The window comes out 8 narrower and 27 lower than its table says: 400 × 300 becomes 392
        // × 273.
        QCOMPARE(form.size(), QSize(400 - 8, 300 - 27));
        QVERIFY(testsupport::ControlsOutsideClientArea(form).isEmpty());
        QVERIFY(qobject_cast<QLabel*>(form.control("lthema")));
        QVERIFY(qobject_cast<QLineEdit*>(form.control("eeins")));
        QVERIFY(qobject_cast<CloseButton*>(form.control("BitBtn1")));
        QVERIFY(qobject_cast<QPlainTextEdit*>(form.control("Memo1")));
        QVERIFY(qobject_cast<QTableWidget*>(form.control("tgitter")));
        QCOMPARE(form.edit("eeins").text(), "12");
        QVERIFY(form.edit("eaus").widget()->isReadOnly());
        QCOMPARE(form.edit("eaus").widget()->palette().color(QPalette::Base), QColor(Qt::yellow));
        // The blank at the end of "eins " and the empty second line must come through unchanged,
        // and no line break may follow the last line.
        QCOMPARE(qobject_cast<QPlainTextEdit*>(form.control("Memo1"))->toPlainText(), QStringLiteral("eins \n\ndrei"));
        // Building the window must not run the create handler. The first Create() runs it and the
        // second must not run it again, hence 0 here and 1 after two calls.
        QCOMPARE(form.created, 0);
        form.Create();
        form.Create();
        QCOMPARE(form.created, 1);
    }

    void titleShownByWindowSystemIsCaption() {
        TTestForm form;
        QVERIFY(testsupport::ShowAndActivate(form));
        // windowHandle() is null until the widget has a native window, so the form has to be shown
        // before this line.
        QCOMPARE(form.windowHandle()->title(), QStringLiteral("Prüf-Fenster"));
    }

    void resizingKeepsControlsInPlace() {
        TTestForm form;
        form.show();
        form.resize(700, 500);
        QCOMPARE(form.control("brechnen")->geometry(), QRect(160, 80, 80, 25));
        // The drawing surface has to follow the window's size, while the controls stay where the
        // table puts them.
        QCOMPARE(form.surface()->geometry(), form.rect());
        form.resize(200, 100);
        // At 200 × 100 the button at 280, 230 lies outside the window. It must stay there and not
        // be moved into view.
        QCOMPARE(form.control("BitBtn1")->geometry(), QRect(280, 230, 97, 25));
    }

    void focusStartsOnLowestTabAndFollowsTabOrder() {
        TTestForm form;
        QVERIFY(testsupport::ShowAndActivate(form));
        QStringList forward;
        // Seven controls take the tab key, so the eighth name shows that the focus goes round from
        // tgitter to BitBtn1. The name is noted before the key is pressed, which makes the first
        // entry the control focused when the window opens.
        for (int i = 0; i < 8; ++i) {
            forward << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(forward, (QStringList{"BitBtn1", "ezwei", "eeins", "brechnen", "eaus", "Memo1", "tgitter", "BitBtn1"}));
        // The eighth tab above has already moved the focus on to ezwei. The first step back
        // therefore reaches BitBtn1, and the second goes round the other way to tgitter.
        QStringList backward;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            backward << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(backward, (QStringList{"BitBtn1", "tgitter", "Memo1"}));
    }

    void editReachedByKeyboardHasWholeTextSelected() {
        TTestForm form;
        QVERIFY(testsupport::ShowAndActivate(form));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // to ezwei
        QLineEdit* field = form.edit("ezwei").widget();
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->selectedText(), QStringLiteral("34"));
        // The selected text is replaced by what is typed: "34" becomes "7". With the cursor merely
        // placed in the field the result would be "347" or "734".
        QTest::keyClicks(field, "7");
        QCOMPARE(field->text(), QStringLiteral("7"));
    }

    void typingNonAsciiText() {
        TTestForm form;
        QVERIFY(testsupport::ShowAndActivate(form));
        // The last character lies outside the 16-bit range: two units in a QString, four bytes in
        // UTF-8. Typing or converting unit by unit would break it.
        testsupport::Type(form, "eeins", QStringLiteral("grün ß € 𝄞"));
        QCOMPARE(form.edit("eeins").text(), "grün ß € 𝄞");
    }

    void keysActivateFocusedButtonOnly() {
        // Collects the failure reports for this test, which can then check them afterwards without
        // a box waiting for an answer.
        testsupport::ErrorRecorder errors;
        TTestForm form;
        QVERIFY(testsupport::ShowAndActivate(form));
        QPushButton* button = form.button("brechnen");
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        // Waits for the count and does not compare it at once, as the click may follow the key
        // with a delay.
        QTRY_COMPARE_WITH_TIMEOUT(form.clicks, 1, testsupport::kPatienceMs);
        QTest::keyClick(button, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(form.clicks, 2, testsupport::kPatienceMs);
        QTest::keyClick(button, Qt::Key_Escape);
        QLineEdit* field = form.edit("eeins").widget();
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Escape);
        // The count is already 2, so a comparison that waits for 2 would succeed at once. This
        // pause gives a wrong click from Escape or from the edit field time to arrive before the
        // count is compared.
        QTest::qWait(50);
        QCOMPARE(form.clicks, 2);
        QVERIFY(form.isVisible());
        QVERIFY(errors.reports().isEmpty());
    }

    void returnInTextBoxStartsNewLineAndTabLeaves() {
        TTestForm form;
        QVERIFY(testsupport::ShowAndActivate(form));
        auto* memo = qobject_cast<QPlainTextEdit*>(form.control("Memo1"));
        memo->setFocus(Qt::TabFocusReason);
        // Moves the cursor behind "drei", so that the new line is added at the end and does not
        // split the text.
        memo->moveCursor(QTextCursor::End);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "vier");
        QCOMPARE(memo->toPlainText(), QStringLiteral("eins \n\ndrei\nvier"));
        QTest::keyClick(memo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("tgitter"));
        // The bars stay off even now that the text has grown by a line in a box 40 high.
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    void closeButtonClosesWindow_data() {
        // The numbers are the cases of the switch in closeButtonClosesWindow; a row added here
        // needs its case there, or nothing is pressed and the wait for the window to close runs
        // out.
        QTest::addColumn<int>("how");
        QTest::newRow("click") << 0;
        QTest::newRow("space") << 1;
        QTest::newRow("return") << 2;
        QTest::newRow("alt+c") << 3;
    }

    void closeButtonClosesWindow() {
        QFETCH(int, how);
        TTestForm form;
        QVERIFY(testsupport::ShowAndActivate(form));
        QPushButton* close = form.button("BitBtn1");
        QVERIFY(!close->icon().isNull());
        QCOMPARE(close->text(), QStringLiteral("S&chließen"));
        switch (how) {
            case 0: QTest::mouseClick(close, Qt::LeftButton); break;
            case 1: close->setFocus(); QTest::keyClick(close, Qt::Key_Space); break;
            case 2: close->setFocus(); QTest::keyClick(close, Qt::Key_Return); break;
            // The & in "S&chließen" makes Alt+C the button's shortcut. The focus is put in an edit
            // field first, to show that the shortcut works from elsewhere in the window.
            case 3: form.edit("eeins").widget()->setFocus(); QTest::keyClick(&form, Qt::Key_C, Qt::AltModifier); break;
        }
        // Waits, as the window may close only after the events that follow the click or key.
        QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), testsupport::kPatienceMs);
    }

    void fullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // A full stop is added after a letter and after the slash, but not after a full stop, a
        // blank or a comma, and an empty message stays empty. The comma comes before the full stop
        // in ASCII and the slash right after it, so these two rows hold the rule on both sides.
        QTest::newRow("conversion") << "'x' ist kein gültiger Integerwert" << "'x' ist kein gültiger Integerwert.";
        QTest::newRow("invalid") << "Ungültige Gleitkommaoperation" << "Ungültige Gleitkommaoperation.";
        QTest::newRow("umlaut last") << "Gleitkommaüberlauf" << "Gleitkommaüberlauf.";
        QTest::newRow("full stop") << "Fertig." << "Fertig.";
        QTest::newRow("blank last") << "Ende " << "Ende ";
        QTest::newRow("comma last") << "a," << "a,";
        QTest::newRow("slash last") << "a/" << "a/.";
        QTest::newRow("empty") << "" << "";
    }

    void fullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorText(message.toStdString()), shown);
    }

    void failureIsReportedAndEarlierEffectsStay() {
        testsupport::ErrorRecorder errors;
        TTestForm form;
        QVERIFY(testsupport::ShowAndActivate(form));
        // brechnen converts eeins first, writes 12, draws "vorher" and then fails on "1x". The
        // three comparisons below check the report, the field and the drawn text of that run.
        testsupport::Type(form, "ezwei", "1x");
        testsupport::Click(form, "brechnen");
        QCOMPARE(errors.reports(), QStringList{"'1x' ist kein gültiger Integerwert."});
        QCOMPARE(form.edit("eaus").text(), "12");
        QCOMPARE(DrawnTexts(form), QStringList{"10,240:vorher"});

        // Now both conversions succeed: 12 + 0 = 12 is written and the failure comes after it. The
        // field reads 12 as in the first run, so the report is what tells the two failures apart.
        testsupport::Type(form, "ezwei", "0");
        testsupport::Click(form, "brechnen");
        QCOMPARE(errors.reports().last(), QStringLiteral("Ungültige Gleitkommaoperation."));
        QCOMPARE(form.edit("eaus").text(), "12");
        QVERIFY(form.isVisible());
    }

    // An exception no program throws on purpose is a fault of the program:
    // the report says so instead of passing its text off as a message of
    // the computation, and its type and text go to the error output. What
    // the handler changed before stays.
    void faultOfTheProgramIsReportedAsSuch() {
        testsupport::ErrorRecorder errors;
        TFaultForm form;
        QVERIFY(testsupport::ShowAndActivate(form));
        // Just the click runs with the error output redirected, so messages from building and
        // showing the window are not in the result.
        const QByteArray output = errorOutputOf([&] { testsupport::Click(form, "bfehler"); });
        QCOMPARE(errors.reports(), QStringList{"Interner Programmfehler."});
        // Looks for the line within the output and does not demand equality, so other messages
        // written during the click do no harm. The line has to carry the type by its readable name
        // as well as the text.
        QVERIFY2(output.contains("prueffenster: interner Fehler: std::logic_error: Index 7 außerhalb der Liste\n"),
                 output.constData());
        QCOMPARE(form.edit("eaus").text(), "vorher");
        QVERIFY(form.isVisible());
    }

    // The controls are built while the window font is the application's
    // default; afterwards the default is the previous one again, for the
    // error box and any other window.
    void controlsInWindowFontDefaultFontKept() {
        // Taken before the form is built, since the constructor is what could leave another
        // default font behind.
        const QFont before = QApplication::font();
        TTestForm form;
        QCOMPARE(QApplication::font(), before);
        QCOMPARE(form.font(), WindowFont());
        for (const char* name : {"eeins", "eaus", "brechnen", "BitBtn1", "Memo1", "tgitter"})
            QCOMPARE(form.control(name)->font(), WindowFont());
        // A new widget without a parent takes the application's font, as an error box would.
        QCOMPARE(QWidget().font(), before);
    }

    void realErrorBox() {
        TTestForm form;
        QVERIFY(testsupport::ShowAndActivate(form));
        // An empty eeins makes brechnen fail at its first conversion, with '' as the text in the
        // message.
        testsupport::Type(form, "eeins", "");
        QString title, text, button;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool modal = false;
        // Has to be set up before the click: the box holds up mouseClick in its own event loop
        // until it is closed, and this function runs from inside that loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Without a box the variables keep their first values, and the comparison of the title
            // below fails.
            if (!box) return;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            modal = box->isModal();
            const auto buttons = box->buttons();
            button = buttons.size() == 1 ? buttons.first()->text() : QString();
            // Closes the box, which shows that Return presses its button. It also lets mouseClick
            // return; without it the test would hang.
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::mouseClick(form.button("brechnen"), Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("prueffenster"));
        QCOMPARE(text, QStringLiteral("'' ist kein gültiger Integerwert."));
        QCOMPARE(icon, QMessageBox::Critical);
        QVERIFY(modal);
        // A platform's theme may put a shortcut mark into the button's text, so the & is taken out
        // before comparing.
        QCOMPARE(button.remove(u'&'), QStringLiteral("OK"));
        QVERIFY(form.isVisible());
    }

    void drawnTextsSurviveRepaintsUntilRefresh() {
        TTestForm form;
        QVERIFY(testsupport::ShowAndActivate(form));
        form.PutText(20, 30, "1.234,50");
        form.PutText(20, 50, "zwei");
        // Hiding, minimising, resizing and repainting each make the window paint itself anew. The
        // texts can come back only from the list the surface keeps, and that list must neither
        // lose nor double one.
        form.hide();
        form.show();
        form.showMinimized();
        form.showNormal();
        form.resize(500, 400);
        form.repaint();
        QCOMPARE(DrawnTexts(form), (QStringList{"20,30:1.234,50", "20,50:zwei"}));
        const QImage shot = form.grab().toImage();
        // The point 21, 51 is one pixel right of and below 20, 50, where "zwei" was put.
        QCOMPARE(shot.pixelColor(21, 31 + 20), form.palette().color(QPalette::Base));  // opaque box under the text
        form.RefreshWindow();
        QVERIFY(DrawnTexts(form).isEmpty());
    }

    void coveredTextsAreForgotten() {
        TTestForm form;
        // Each round puts the same 100 texts at the same places, from x = 165 to 1650 in steps of
        // 15. After 1000 rounds the list must hold 100 entries and not 100,000, or a window in
        // long use would grow without end.
        for (int round = 0; round < 1000; ++round)
            for (int i = 1; i <= 100; ++i) form.PutText(150 + 15 * i, 80, std::to_string(i % 9));
        QCOMPARE(form.surface()->texts().size(), size_t{100});
        // A wider text swallows the narrow ones it covers; a partly covered one stays.
        form.RefreshWindow();
        putOverlappingTexts(form);
        QCOMPARE(DrawnTexts(form), (QStringList{"10,10:1.100,00", "200,200:###", "201,200:x"}));
    }

    // What was drawn as a whole: also the texts a later one covers; a text
    // put again at its place once, where it was put last.
    void drawnKeepsCoveredTexts() {
        TTestForm form;
        putOverlappingTexts(form);
        // The same calls seen through both lists: the two "#" are missing here and present in the
        // next line, in the order in which they were put.
        QCOMPARE(DrawnTexts(form), (QStringList{"10,10:1.100,00", "200,200:###", "201,200:x"}));
        QCOMPARE(everythingDrawn(form), (QStringList{"10,10:#", "20,10:#", "10,10:1.100,00", "200,200:###", "201,200:x"}));
        form.PutText(20, 10, "#");
        form.PutText(10, 10, "1.100,00");
        // Putting the same text at the same place again moves its entry to the end and adds none.
        // "20,10:#" and "10,10:1.100,00" therefore go behind "201,200:x", while "10,10:#" keeps
        // its place, because it differs in its text from what was put there now.
        QCOMPARE(everythingDrawn(form), (QStringList{"10,10:#", "200,200:###", "201,200:x", "20,10:#", "10,10:1.100,00"}));
        form.RefreshWindow();
        QVERIFY(everythingDrawn(form).isEmpty());

        // Drawn again and again, covered or not, each text stays one.
        for (int round = 0; round < 500; ++round) {
            // The row of 100 texts and the two below it make 102 entries, however many rounds
            // there are. "7" lies over a part of the long number and both are put again in each
            // round, so a covered text is also shown not to pile up.
            for (int i = 1; i <= 100; ++i) form.PutText(150 + 15 * i, 80, std::to_string(i % 9));
            form.PutText(165, 300, "2147483647");
            form.PutText(180, 300, "7");
        }
        QCOMPARE(form.surface()->drawn().size(), size_t{102});
        // The entries stand in the order of their last putting, so the two put at the end of the
        // last round come behind the first 100.
        QCOMPARE(everythingDrawn(form).mid(100), (QStringList{"165,300:2147483647", "180,300:7"}));
    }

    // A click put back as it was brings back the covered texts too.
    void coveredTextsComeBackWithTheWindow() {
        TTestForm form;
        form.PutText(10, 10, "#");
        form.PutText(10, 10, "1.100,00");
        const QStringList before = everythingDrawn(form);
        // Keep() holds the state that Restore() brings back. In between, the texts are put again,
        // all are cleared by RefreshWindow and a new one is drawn, so Restore cannot work by just
        // dropping the latest entries.
        form.surface()->Keep();
        form.PutText(20, 10, "#");
        form.PutText(10, 10, "1.100,00");
        form.RefreshWindow();
        form.PutText(10, 10, "neu");
        form.surface()->Restore();
        QCOMPARE(everythingDrawn(form), before);
        // A second round, to show that a restored state can be kept and restored again. This time
        // nothing is cleared, but a wide text covers both earlier ones.
        form.surface()->Keep();
        form.PutText(10, 10, "#########");
        form.surface()->Restore();
        QCOMPARE(everythingDrawn(form), before);
    }

    // Ctrl+C copies what was drawn where the focus is on a button, and the
    // focused control's own selection in edit fields, the text box, the
    // grid and a selectable label.
    void copyKeyByFocus_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("copied");
        QTest::newRow("button") << "brechnen" << false << "20,30:a\n40,30:b\n";
        QTest::newRow("close button") << "BitBtn1" << false << "20,30:a\n40,30:b\n";
        QTest::newRow("edit, its text selected on entry") << "eeins" << false << "12";
        QTest::newRow("read-only edit") << "eaus" << false << "-";
        // With nothing selected the text box must leave the clipboard alone; kNothingCopied stands
        // for that result. The grid differs: with nothing selected it copies all its cells.
        QTest::newRow("text box, nothing selected") << "Memo1" << false << testsupport::kNothingCopied;
        QTest::newRow("text box, all selected") << "Memo1" << true << "eins \n\ndrei";
        QTest::newRow("grid, nothing selected") << "tgitter" << false << "Zahl\t1\t2\nAnzahl\t0\t3\n";
        QTest::newRow("grid, all selected") << "tgitter" << true << "Zahl\t1\t2\nAnzahl\t0\t3\n";
        QTest::newRow("label, all selected") << "lstand" << true << "Stand 1";
    }

    void copyKeyByFocus() {
        QFETCH(QString, focus);
        QFETCH(bool, selectAll);
        QFETCH(QString, copied);
        TTestForm form;
        QVERIFY(testsupport::ShowAndActivate(form));
        // The drawn texts are there in each row, so a control with its own selection that copied
        // the window's texts by mistake would show up.
        form.PutText(20, 30, "a");
        form.PutText(40, 30, "b");
        const Grid grid = form.grid("tgitter");
        const char* cells[2][3] = {{"Zahl", "1", "2"}, {"Anzahl", "0", "3"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) grid.setCell(r, c, cells[r][c]);
        QWidget* control = form.control(focus.toStdString());
        // The selectable label takes the focus only from a click. The other controls get it with
        // the tab key as the reason, because that makes an edit field select its whole text, as
        // the row expecting "12" needs.
        if (qobject_cast<QLabel*>(control))
            QTest::mouseClick(control, Qt::LeftButton);
        else
            control->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), control);
        if (selectAll) QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(testsupport::Copied(testsupport::PressCopy), copied);
    }

    // The grid copies the rectangle of its selected cells, as chosen with
    // the mouse and the keys; the window's menu is not the grid's.
    void gridCopiesSelectedCells_data() {
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<QPoint>("shiftClick");
        QTest::addColumn<QString>("copied");
        // Stands for no second click; the test looks for a negative x. The points are cells and
        // not pixels: x is the column and y the row, so QPoint(2, 1) is the third cell of the
        // second row.
        const QPoint none(-1, -1);
        QTest::newRow("one cell") << QPoint(1, 1) << none << "0\n";
        QTest::newRow("a header cell") << QPoint(0, 0) << none << "Zahl\n";
        QTest::newRow("a rectangle") << QPoint(1, 0) << QPoint(2, 1) << "1\t2\n0\t3\n";
        QTest::newRow("a rectangle, from its right end") << QPoint(2, 1) << QPoint(1, 1) << "0\t3\n";
        QTest::newRow("a column") << QPoint(2, 0) << QPoint(2, 1) << "2\n3\n";
    }

    void gridCopiesSelectedCells() {
        QFETCH(QPoint, click);
        QFETCH(QPoint, shiftClick);
        QFETCH(QString, copied);
        TTestForm form;
        QVERIFY(testsupport::ShowAndActivate(form));
        // Something drawn in the window has to be present here: if the key or the menu reached the
        // window and not the grid, "20,30:a\n" would be copied.
        form.PutText(20, 30, "a");
        const Grid grid = form.grid("tgitter");
        const char* cells[2][3] = {{"Zahl", "1", "2"}, {"Anzahl", "0", "3"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) grid.setCell(r, c, cells[r][c]);
        StringGrid* table = grid.widget();
        // A cell is given as column and row, item() takes row and column, hence the swapped
        // arguments. The rectangle is in the viewport's coordinates, which is why the clicks are
        // sent to the viewport and not to the table.
        auto centre = [&](QPoint cell) { return table->visualItemRect(table->item(cell.y(), cell.x())).center(); };
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre(click));
        if (shiftClick.x() >= 0) QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(shiftClick));
        QCOMPARE(QApplication::focusWidget(), table);
        QCOMPARE(testsupport::Copied(testsupport::PressCopy), copied);
        QMenu* menu = testsupport::KeyMenu(Qt::Key_Menu);
        QVERIFY(menu);
        QCOMPARE(testsupport::MenuEntries(menu), QStringList{"Kopieren"});
        QCOMPARE(testsupport::Copied([&] { testsupport::Choose(menu, "Kopieren"); }), copied);
        // A right click on a cell outside the selection selects that cell.
        menu = testsupport::RightClickMenu(table->viewport(), centre(QPoint(0, 1)));
        QVERIFY(menu);
        // None of the rows selects this cell beforehand, so "Anzahl" alone shows that the right
        // click replaced the selection and did not add to it.
        QCOMPARE(testsupport::Copied([&] { testsupport::Choose(menu, "Kopieren"); }), QStringLiteral("Anzahl\n"));
        // The keys move and widen the selection.
        QTest::keyClick(table, Qt::Key_Right, Qt::ShiftModifier);
        // Shift and the right arrow widen the selection from "Anzahl" to the cell beside it. This
        // works because the right click made that cell the current one.
        QCOMPARE(testsupport::Copied(testsupport::PressCopy), QStringLiteral("Anzahl\t0\n"));
    }

    // The window's context menu copies what was drawn; with nothing drawn
    // its entry is disabled. An empty grid copies nothing either.
    void contextMenus() {
        TTestForm form;
        QVERIFY(testsupport::ShowAndActivate(form));
        // A spot with no control on it, so that the right click reaches the window itself. A
        // control moved here in the table would break the test.
        const QPoint background(300, 40);
        QMenu* menu = testsupport::RightClickMenu(&form, background);
        QVERIFY(menu);
        QCOMPARE(testsupport::MenuEntries(menu), QStringList{"Kopieren (aus)"});
        // Choosing the disabled entry must leave the clipboard as it was.
        QCOMPARE(testsupport::Copied([&] { testsupport::Choose(menu, "Kopieren"); }), testsupport::kNothingCopied);
        StringGrid* table = form.grid("tgitter").widget();
        // The cells have not been filled yet, so there is nothing to copy and the entry is
        // disabled. The click also selects the cell at 0, 0, which the end of this test relies on.
        menu = testsupport::RightClickMenu(table->viewport(), QPoint(5, 5));
        QVERIFY(menu);
        QCOMPARE(testsupport::MenuEntries(menu), QStringList{"Kopieren (aus)"});
        // The menu has to be gone before the next one is asked for.
        testsupport::Dismiss(menu);

        form.PutText(20, 30, "a");
        menu = testsupport::RightClickMenu(&form, background);
        QVERIFY(menu);
        QCOMPARE(testsupport::MenuEntries(menu), QStringList{"Kopieren"});
        QCOMPARE(testsupport::Copied([&] { testsupport::Choose(menu, "Kopieren"); }), QStringLiteral("20,30:a\n"));
        // On the drawn text itself, on a label, and from the keys on a button.
        for (const QPoint at : {QPoint(22, 32), QPoint(10, 82)}) {
            // Point 22, 32 lies in the text put at 20, 30, and point 10, 82 in the label lthema at
            // 8, 80. Both must lead to the window's menu.
            menu = testsupport::RightClickMenu(&form, at);
            QVERIFY(menu);
            QCOMPARE(testsupport::MenuEntries(menu), QStringList{"Kopieren"});
            testsupport::Dismiss(menu);
        }
        // From the keys the menu starts on its entry: Return chooses it.
        form.button("brechnen")->setFocus(Qt::TabFocusReason);
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
            menu = testsupport::KeyMenu(key, modifiers);
            QVERIFY(menu);
            QCOMPARE(testsupport::MenuEntries(menu), QStringList{"Kopieren"});
            QCOMPARE(testsupport::Copied([&] { testsupport::Return(menu); }), QStringLiteral("20,30:a\n"));
            // After the menu has closed, the focus must be back on the button it was opened from.
            QCOMPARE(QApplication::focusWidget(), form.button("brechnen"));
        }
        // The grid's, on the cell the right click above selected.
        form.grid("tgitter").setCell(0, 0, "5");
        form.grid("tgitter").widget()->setFocus(Qt::TabFocusReason);
        menu = testsupport::KeyMenu(Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(menu);
        // Only the selected cell is copied, though the grid has more cells; with the selection
        // lost, the whole grid with its tabs would come out.
        QCOMPARE(testsupport::Copied([&] { testsupport::Return(menu); }), QStringLiteral("5\n"));
        // An edit field keeps its own menu.
        form.edit("eeins").widget()->setFocus(Qt::TabFocusReason);
        menu = testsupport::KeyMenu(Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(menu);
        // Demands just that the menu is not the window's. Its entries come from Qt and may depend
        // on the version and the language, so they are not listed.
        QVERIFY(testsupport::MenuEntries(menu) != QStringList{"Kopieren"});
        testsupport::Dismiss(menu);
    }

    // A label marked selectable looks as any other label, takes the focus
    // from a click but not from the tab key, and selects with the mouse.
    void selectableLabel() {
        TTestForm form;
        QVERIFY(testsupport::ShowAndActivate(form));
        auto* stand = qobject_cast<QLabel*>(form.control("lstand"));
        // A label set up by hand to look as the table's label should, for comparing pixels. It is
        // a child of the form but lives on the stack: declared after the form it is destroyed
        // first and leaves the form's children, so the form does not delete it.
        QLabel plain(stand->text(), &form);
        plain.setGeometry(stand->geometry());
        plain.setFont(stand->font());
        plain.setAutoFillBackground(true);
        plain.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        plain.setTextFormat(Qt::PlainText);
        // Compared before the double click below, as the selection would change the picture.
        QCOMPARE(stand->grab().toImage(), plain.grab().toImage());
        QCOMPARE(stand->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(form.control("lthema")->focusPolicy(), Qt::NoFocus);
        // A double click selects the word under the mouse. Three pixels from the right edge that
        // is the "1" of "Stand 1".
        QTest::mouseDClick(stand, Qt::LeftButton, Qt::NoModifier, QPoint(stand->width() - 3, 6));
        QCOMPARE(stand->selectedText(), QStringLiteral("1"));
        QCOMPARE(testsupport::Copied(testsupport::PressCopy), QStringLiteral("1"));
    }

    void drawnTextsLieBetweenLabelsAndWindowedControls() {
        TTestForm form;
        const QObjectList& children = form.children();
        auto at = [&](const char* name) { return children.indexOf(form.control(name)); };
        // Children of a widget are stacked in the order of this list, later ones on top. An index
        // below the surface's thus means covered by the drawn texts, a higher one means lying over
        // them.
        const int surface = children.indexOf(form.surface());
        QVERIFY(at("Image1") < surface);
        QVERIFY(at("lthema") < surface);
        QVERIFY(at("eeins") > surface);
        QVERIFY(at("BitBtn1") > surface);
        // The surface covers the picture and the labels, so without this attribute they would get
        // no clicks, and a selectable label could not be selected.
        QVERIFY(form.surface()->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void windowAndDrawnTextsForScreenReaders() {
        TTestForm form;
        QCOMPARE(QAccessible::queryAccessibleInterface(&form)->role(), QAccessible::Window);
        // Put out of reading order on purpose. The value is expected from top to bottom and from
        // left to right, with a line break between heights: "oben" at y = 10, then "a" at x = 20
        // before "b" at x = 60.
        form.PutText(60, 40, "b");
        form.PutText(20, 40, "a");
        form.PutText(20, 10, "oben");
        QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(form.surface());
        QCOMPARE(surface->text(QAccessible::Name), QStringLiteral("Zeichenfläche"));
        QCOMPARE(surface->text(QAccessible::Value), QStringLiteral("oben\na b"));
        auto* table = qobject_cast<QTableWidget*>(form.control("tgitter"));
        // An empty header item has to exist. Without an item Qt numbers the columns itself, and a
        // screen reader could read those numbers out.
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QString());
    }

    void namesForScreenReaders() {
        TTestForm form;
        // The label at 8, 80 has the same top as eeins, and its text is taken without the colon.
        // ezwei starts at 110, where no label stands, and gets no name.
        QCOMPARE(form.control("eeins")->accessibleName(), QStringLiteral("Eingabe"));  // the label beside it
        QCOMPARE(form.control("ezwei")->accessibleName(), QString());                  // none beside it
        QCOMPARE(form.control("Memo1")->accessibleName(), QStringLiteral("Notizen"));  // its description
        // Besides the name, the label is tied to the field as its buddy.
        QCOMPARE(qobject_cast<QLabel*>(form.control("lthema"))->buddy(), form.control("eeins"));
    }

    void ownColoursKeptInALightTheme() {
        TTestForm form;
        QCOMPARE(form.control("lthema")->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(form.edit("eaus").widget()->palette().color(QPalette::Base), QColor(Qt::yellow));
    }

    void textsStayReadableInADarkTheme() {
        // The palette belongs to the whole application, so it is kept here and put back at the
        // end; the tests that follow expect the light colours.
        const QPalette light = QApplication::palette();
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::ButtonText, Qt::white);
        TTestForm form;
        // Called after the palette has been switched. A failed QVERIFY in here returns from the
        // lambda alone, so the test goes on to the lines below.
        auto check = [&] {
            const QPalette label = form.control("lthema")->palette();
            QVERIFY(ContrastRatio(label.color(QPalette::WindowText), label.color(QPalette::Window)) >= 3.0);
            const QPalette output = form.edit("eaus").widget()->palette();
            QCOMPARE(output.color(QPalette::Base), QColor(Qt::yellow));
            QVERIFY(ContrastRatio(output.color(QPalette::Text), output.color(QPalette::Base)) >= 4.5);
            auto* table = qobject_cast<QTableWidget*>(form.control("tgitter"));
            // Cell 0, 1 is in the yellow top row. The theme's white text would be unreadable
            // there, so the cell needs a text colour chosen for its own background.
            QVERIFY(ContrastRatio(table->item(0, 1)->foreground().color(), table->item(0, 1)->background().color()) >= 4.5);
            const QPalette surface = form.surface()->palette();
            QVERIFY(ContrastRatio(surface.color(QPalette::Text), surface.color(QPalette::Base)) >= 4.5);
        };
        QApplication::setPalette(dark);  // switched while the window is open
        check();
        TTestForm opened;                // and a window opened under it
        QVERIFY(ContrastRatio(opened.control("lthema")->palette().color(QPalette::WindowText), dark.color(QPalette::Window)) >= 3.0);
        QApplication::setPalette(light);
        // The label must be plain blue again and not the shade chosen for the dark window. The
        // colour therefore has to be worked out anew from the table's Blue at each switch, and not
        // from the colour shown last.
        QCOMPARE(form.control("lthema")->palette().color(QPalette::WindowText), QColor(Qt::blue));
    }

    void contrast_data() {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        // Whether the text colour is readable as it is and must come back unchanged, or has to be
        // replaced.
        QTest::addColumn<bool>("kept");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << true;
        QTest::newRow("blue on light grey") << QColor(Qt::blue) << QColor(0xF0, 0xF0, 0xF0) << true;
        QTest::newRow("blue on dark grey") << QColor(Qt::blue) << QColor(0x35, 0x35, 0x35) << false;
        QTest::newRow("white on yellow") << QColor(Qt::white) << QColor(Qt::yellow) << false;
    }

    void contrast() {
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QFETCH(bool, kept);
        const QColor readable = ReadableOn(text, background);
        QCOMPARE(readable == text, kept);
        QVERIFY(ContrastRatio(readable, background) >= 4.5);
        // Checked for blue on dark grey alone: white has no saturation and so no hue to keep. Blue
        // has hue 240, so the replacement must lie between 238 and 242; the two degrees leave room
        // for rounding.
        if (!kept && text.hslSaturation() > 0) QVERIFY(std::abs(readable.hslHue() - text.hslHue()) <= 2);  // same hue
    }

    void gridIsFixedAndReadOnly() {
        TTestForm form;
        auto* table = qobject_cast<QTableWidget*>(form.control("tgitter"));
        // The table gives no counts; they follow from its lists: three column widths make three
        // columns, two row heights make two rows.
        QCOMPARE(table->columnCount(), 3);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->columnWidth(1), 40);
        QCOMPARE(table->rowHeight(0), 24);
        // The top row and the left column are yellow, checked at one cell each; the inner cell 1,
        // 1 below must have no background of its own.
        QCOMPARE(table->item(0, 2)->background().color(), QColor(Qt::yellow));
        QCOMPARE(table->item(1, 0)->background().color(), QColor(Qt::yellow));
        QVERIFY(table->item(1, 1)->background().style() == Qt::NoBrush);
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        form.grid("tgitter").setCell(1, 2, "7");
        // Cells are read-only for the user, not for the program: setCell still writes, and cell()
        // gives the same text back.
        QCOMPARE(table->item(1, 2)->text(), QStringLiteral("7"));
        QCOMPARE(form.grid("tgitter").cell(1, 2), "7");
    }

    // A locale's own marks pass as they are, also where they are not ASCII;
    // the release's locale data say which they are (the Swiss group mark is
    // an apostrophe, typographic in one release and plain in another), so
    // those rows read them. C gives the German marks.
    void regionalMarks_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("decimal");  // empty: the locale's own
        QTest::addColumn<QString>("group");
        QTest::newRow("german") << QLocale("de_DE") << "," << ".";
        QTest::newRow("english") << QLocale("en_US") << "." << ",";
        QTest::newRow("swiss apostrophe") << QLocale("de_CH") << "" << "";
        QTest::newRow("narrow no-break space") << QLocale("fr_FR") << "" << "";
        QTest::newRow("c") << QLocale::c() << "," << ".";
    }

    void regionalMarks() {
        QFETCH(QLocale, locale);
        QFETCH(QString, decimal);
        QFETCH(QString, group);
        // A row with empty marks takes both from the locale, so a row has to give both marks or
        // neither.
        if (decimal.isEmpty()) {
            decimal = locale.decimalPoint();
            group = locale.groupSeparator();
            // Counts characters and not bytes or 16-bit units. A mark that is not ASCII is one
            // character here but several bytes in the UTF-8 strings of Marks.
            QCOMPARE(decimal.toUcs4().size(), 1);
            QCOMPARE(group.toUcs4().size(), 1);
        }
        const Marks marks = MarksOf(locale);
        QCOMPARE(QString::fromStdString(marks.decimal), decimal);
        QCOMPARE(QString::fromStdString(marks.group), group);
    }

    // The picture stretched straight into 32 bits shows what Qt's own
    // stretching of the decoder's 24-bit image shows, drawn row by row where
    // that is all Qt does, Qt's own call elsewhere.
    void stretchedPictureIsQtsOwn_data() {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QImage::Format>("format");
        // Whether PictureStretch is expected to draw the sizes itself. The rows lie in pairs on
        // both sides of its bounds, so a changed bound turns at least one of them.
        QTest::addColumn<bool>("rowByRow");
        const auto rgb = QImage::Format_RGB888;
        QTest::newRow("photograph at scale 1") << QSize(512, 384) << QSize(393, 217) << rgb << true;
        QTest::newRow("photograph at scale 1.25") << QSize(512, 384) << QSize(491, 271) << rgb << true;
        QTest::newRow("photograph at scale 2") << QSize(1024, 768) << QSize(786, 434) << rgb << true;
        // Half of 768 is 384, and 326 is less. The width alone, 590 from 1024, would still be
        // allowed.
        QTest::newRow("photograph at scale 1.5: shrunk below half") << QSize(1024, 768) << QSize(590, 326) << rgb
                                                                      << false;
        // 1280 × 820 is 1,049,600 pixels, just above 2^20 = 1,048,576. The next row has 1279 × 819
        // = 1,047,501, just below, and is drawn row by row.
        QTest::newRow("2^20 pixels, areas averaged") << QSize(1280, 820) << QSize(1000, 700) << rgb << false;
        QTest::newRow("just under 2^20 pixels") << QSize(1279, 819) << QSize(1000, 700) << rgb << true;
        QTest::newRow("wider than a row drawn at once") << QSize(1000, 500) << QSize(1100, 550) << rgb << false;
        // Exactly half is still drawn, 512 to 256 and 384 to 192. The next two rows go one pixel
        // further, to a height of 191 and a width of 255, and are left to Qt.
        QTest::newRow("shrunk to just half") << QSize(512, 384) << QSize(256, 192) << rgb << true;
        QTest::newRow("shrunk below half in height") << QSize(512, 384) << QSize(393, 191) << rgb << false;
        QTest::newRow("shrunk below half in width") << QSize(512, 384) << QSize(255, 300) << rgb << false;
        // Exactly twice the size is the upper end, 128 to 256 and 96 to 192; the next row goes
        // beyond it.
        QTest::newRow("enlarged twice") << QSize(128, 96) << QSize(256, 192) << rgb << true;
        QTest::newRow("enlarged more than twice") << QSize(128, 96) << QSize(393, 217) << rgb << false;
        QTest::newRow("width unchanged") << QSize(512, 384) << QSize(512, 217) << rgb << true;
        QTest::newRow("last column partly covered") << QSize(364, 295) << QSize(198, 242) << rgb << false;
        QTest::newRow("two pixels") << QSize(2, 2) << QSize(3, 3) << rgb << true;
        QTest::newRow("one pixel") << QSize(1, 1) << QSize(2, 2) << rgb << false;
        QTest::newRow("same size") << QSize(393, 217) << QSize(393, 217) << rgb << false;
        QTest::newRow("32-bit image") << QSize(512, 384) << QSize(393, 217) << QImage::Format_RGB32 << true;
    }

    void stretchedPictureIsQtsOwn() {
        QFETCH(QSize, source);
        QFETCH(QSize, box);
        QFETCH(QImage::Format, format);
        QFETCH(bool, rowByRow);
        // Without this check a row could pass for the wrong reason: if everything went to Qt's own
        // call, the pixels below would be equal anyway.
        QCOMPARE(PictureStretch::Drawable(source, box), rowByRow);
        const QImage image = noise(source, format, 42);
        QCOMPARE(shown(StretchedPicture(image, box)), qtStretched(image, box));
    }

    // Against Qt on sizes nobody picked: where PictureStretch draws, its
    // pixels are Qt's.
    void stretchedPictureIsQtsOwnOnRandomSizes() {
        // The seed is fixed, so each run tries the same sizes and a failure can be repeated.
        QRandomGenerator sizes(7);
        int drawn = 0;
        for (int i = 0; i < 150; ++i) {
            // Gives 2 to 401 by 2 to 301 pixels. The box then goes from half, rounded up, to twice
            // the size: a width of 101 gives 51 plus 0 to 151, so 51 to 202.
            const QSize source(2 + sizes.bounded(400), 2 + sizes.bounded(300));
            // From half to twice the size.
            const QSize box((source.width() + 1) / 2 + sizes.bounded(source.width() * 3 / 2 + 1),
                            (source.height() + 1) / 2 + sizes.bounded(source.height() * 3 / 2 + 1));
            drawn += PictureStretch::Drawable(source, box);
            const QImage image = noise(source, QImage::Format_RGB888, i);
            const QImage expected = qtStretched(image, box);
            QVERIFY2(shown(StretchedPicture(image, box)) == expected,
                     qPrintable(QStringLiteral("%1 x %2 to %3 x %4")
                                    .arg(source.width())
                                    .arg(source.height())
                                    .arg(box.width())
                                    .arg(box.height())));
        }
        // Sizes that are not drawable compare Qt with itself. At least 100 of the 150 must have
        // been drawn by PictureStretch, or the test would prove little.
        QVERIFY(drawn >= 100);
    }

    // The window's picture from JPEG data, decoded row by row into the
    // stretch where it can be, is the whole decoded image stretched by Qt.
    void jpegPictureIsTheDecodedImageStretched_data() {
        QTest::addColumn<QSize>("photo");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<QSize>("box");
        // Half of 1024 × 768 is 512 × 384, still larger than the 393 × 217 box, so the decoder can
        // skip the full size. The next row's box of 786 × 434 is larger than that half and needs
        // the whole picture.
        QTest::newRow("photograph at scale 1: decoded at half") << QSize(1024, 768) << false << QSize(393, 217);
        QTest::newRow("photograph at scale 2: decoded whole") << QSize(1024, 768) << false << QSize(786, 434);
        QTest::newRow("photograph at scale 3: wider than drawn at once") << QSize(1024, 768) << false
                                                                          << QSize(1179, 651);
        QTest::newRow("odd sizes") << QSize(333, 251) << false << QSize(200, 150);
        QTest::newRow("grey") << QSize(320, 240) << true << QSize(250, 180);
        QTest::newRow("enlarged") << QSize(200, 100) << false << QSize(393, 217);
    }

    void jpegPictureIsTheDecodedImageStretched() {
        QFETCH(QSize, photo);
        QFETCH(bool, grey);
        QFETCH(QSize, box);
        const QByteArray jpeg = encodeJpeg(photo, grey);
        const QImage picture = DecodeJpegPicture(bytes(jpeg), box);
        QCOMPARE(picture.size(), box);
        // DecodeJpeg gets the same box, so both sides start from an image decoded at the same
        // scale, and a difference can come only from the stretching.
        QCOMPARE(shown(picture), qtStretched(DecodeJpeg(bytes(jpeg), box), box));
    }

    void damagedJpegData() {
        const QByteArray jpeg = encodeJpeg(QSize(1024, 768), false);
        QVERIFY(DecodeJpegPicture({}, QSize(393, 217)).isNull());
        // The tables ahead of the picture data take up more than 400 bytes, so this piece ends
        // before the first pixel and nothing can be shown.
        QVERIFY(DecodeJpegPicture(bytes(jpeg.left(400)), QSize(393, 217)).isNull());
        QVERIFY(DecodeJpegPicture(bytes(QByteArray("not a picture")), QSize(393, 217)).isNull());
        // Data cut short decodes as far as it goes, the rest grey, as Qt's way does it.
        const QByteArray cut = jpeg.left(jpeg.size() / 2);
        const QImage picture = DecodeJpegPicture(bytes(cut), QSize(393, 217));
        QVERIFY(!picture.isNull());
        QCOMPARE(shown(picture), qtStretched(DecodeJpeg(bytes(cut), QSize(393, 217)), QSize(393, 217)));
    }

    // The picture box shows in the window what QLabel shows there, where
    // opaque labels cover parts of it and where only a part is repainted;
    // pixmaps that QLabel stretches or greys first are left to QLabel.
    void pictureBoxShowsWhatQLabelShows_data() {
        QTest::addColumn<QSize>("pixmap");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("box size") << QSize(250, 150) << true;
        QTest::newRow("another size, stretched") << QSize(180, 200) << true;
        QTest::newRow("disabled, greyed") << QSize(250, 150) << false;
    }

    void pictureBoxShowsWhatQLabelShows() {
        QFETCH(QSize, pixmap);
        QFETCH(bool, enabled);
        const QPixmap picture = QPixmap::fromImage(noise(pixmap, QImage::Format_RGB32, 3));
        const QImage expected = inWindow<QLabel>(picture, enabled);
        // inWindow gives a null image when the window does not appear. Two null images would be
        // equal, so without this check the test would pass without having compared anything.
        QVERIFY(!expected.isNull());
        QCOMPARE(inWindow<PictureBox>(picture, enabled), expected);
    }

private:
    // What a window shows with the picture in a 250 × 150 box, two opaque
    // labels over parts of it, after a part of the box is repainted.
    template <class Box>
    static QImage inWindow(const QPixmap& picture, bool enabled) {
        QWidget window;
        window.resize(300, 200);
        // The window owns the box and the labels as its children and deletes them when it goes out
        // of scope.
        auto* box = new Box(&window);
        box->setScaledContents(true);
        box->setGeometry(10, 10, 250, 150);
        box->setPixmap(picture);
        box->setEnabled(enabled);
        // The first label lies wholly within the box, the second reaches from x = 200 to 290,
        // beyond the box's right edge at 260. They are created after the box and therefore lie
        // above it.
        for (const QRect& place : {QRect(30, 40, 80, 20), QRect(200, 120, 90, 30)}) {
            auto* label = new QLabel(QStringLiteral("Beschriftung"), &window);
            label->setAutoFillBackground(true);
            label->setGeometry(place);
        }
        window.show();
        if (!QTest::qWaitForWindowExposed(&window, testsupport::kPatienceMs)) return {};
        window.repaint();
        // The rectangle counts from the box's corner at 10, 10, so it covers 25 to 145 by 30 to 90
        // in the window. That takes in the first label but not the second, and the box must not
        // paint over the label.
        box->repaint(QRect(15, 20, 120, 50));
        // Reads the pixels from the screen. Grabbing the widget would render it anew and hide what
        // the partial repaint left behind.
        return window.screen()->grabWindow(window.winId()).toImage();
    }

    // Neighbouring pixels have nothing to do with each other, so a picture shifted by one pixel or
    // mixed with wrong weights differs at once. The same seed gives the same picture.
    static QImage noise(QSize size, QImage::Format format, quint32 seed) {
        QImage image(size, format);
        QRandomGenerator generator(seed);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, generator.generate() | 0xff000000u);
        return image;
    }

    // An image as the window's picture shows it, through a pixmap.
    static QImage shown(const QImage& image) { return QPixmap::fromImage(image).toImage(); }

    // What the window showed before pictures were stretched here.
    static QImage qtStretched(const QImage& image, QSize box) {
        // The yardstick of the stretching tests: the size is forced to the box without keeping the
        // proportions, and the pixels are smoothed.
        return shown(image.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }

    // A view without a copy, so the QByteArray has to outlive it. A temporary such as
    // jpeg.left(400) lasts until the end of the statement, which is long enough for a call.
    static std::span<const unsigned char> bytes(const QByteArray& data) {
        return {reinterpret_cast<const unsigned char*>(data.constData()), static_cast<size_t>(data.size())};
    }

    // A smooth colour picture with some noise, as libjpeg encodes it.
    static QByteArray encodeJpeg(QSize size, bool grey) {
        jpeg_compress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
        // With a null pointer and length 0, jpeg_mem_dest makes libjpeg allocate the memory and
        // enlarge it as needed. It then belongs to the caller, hence the free() below.
        unsigned char* data = nullptr;
        unsigned long length = 0;
        jpeg_mem_dest(&info, &data, &length);
        info.image_width = static_cast<JDIMENSION>(size.width());
        info.image_height = static_cast<JDIMENSION>(size.height());
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        // Reads in_color_space, so that has to be set before. Greyscale is chosen afterwards, as
        // the defaults would replace it with their own choice for RGB.
        jpeg_set_defaults(&info);
        if (grey) jpeg_set_colorspace(&info, JCS_GRAYSCALE);
        jpeg_set_quality(&info, 85, TRUE);
        jpeg_start_compress(&info, TRUE);
        QRandomGenerator generator(size.width());
        std::vector<unsigned char> row(static_cast<size_t>(size.width()) * 3);
        while (info.next_scanline < info.image_height) {
            const int y = static_cast<int>(info.next_scanline);
            for (int x = 0; x < size.width(); ++x) {
                const size_t at = static_cast<size_t>(x) * 3;
                // Red rises from left to right and green from top to bottom, from 0 to at most
                // 254, while blue is random. The generator's seed is the width, so a size gives
                // the same picture in each run.
                row[at] = static_cast<unsigned char>(x * 255 / size.width());
                row[at + 1] = static_cast<unsigned char>(y * 255 / size.height());
                row[at + 2] = static_cast<unsigned char>(generator.bounded(256));
            }
            JSAMPROW rows = row.data();
            // Writes one row and moves next_scanline on, which is what ends the loop.
            jpeg_write_scanlines(&info, &rows, 1);
        }
        // Writes out the rest and sets data and length to their final values; they must not be
        // read before this call.
        jpeg_finish_compress(&info);
        jpeg_destroy_compress(&info);
        // Copies the bytes, so libjpeg's memory can be freed right after.
        QByteArray jpeg(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
        std::free(data);
        return jpeg;
    }

    // Every test of the class reads and writes numbers with the German marks.
    testsupport::GermanMarks germanMarks_;
};

// Makes a QApplication and runs the tests of FrameTest. The include after it brings in the
// meta-object code that moc makes from this source, needed because classes with Q_OBJECT are
// defined here and not in a header.
QTEST_MAIN(FrameTest)
#include "frame_test.moc"
