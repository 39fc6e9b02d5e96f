// SPDX-License-Identifier: GPL-3.0-or-later
// The function test bench, driven as a user drives it: type into a row,
// press its button, read its output field.
#include <QLabel>
#include <QTest>

#include "testsupport.h"
#include "ufunktest.h"

namespace {

// Every edit field with its initial text, in creation order.
const QList<std::pair<std::string, QString>> kInitialFields = {
    {"el", "0"},         {"eb", "0"},     {"eh", "0"},          {"ev", "0"},         {"eradius", "0"},
    {"ehoehe", "0"},     {"ezylvolumen", "0"}, {"es1", "0"},    {"es2", "0"},        {"es3", "0"},
    {"eflaeche", "0"},   {"eereignis", "-"}, {"eereignisausgabe", "-"}, {"en", "0"}, {"epartsumme", "0"},
    {"efn", "0"},        {"efakultaet", "0"}, {"efib", "0"},     {"efibausgabe", "0"},
};

// Reads a field by its name as the tables spell it, turning its UTF-8 text into a QString so that
// umlauts compare properly.
QString textOf(const frame::Form& form, const std::string& field) {
    return QString::fromStdString(form.edit(field).text());
}

// The texts of all fields but the named ones.
QStringList otherFields(const frame::Form& form, const QStringList& except) {
    // Each entry has the form "name=text", so a failed comparison shows which field changed. The
    // order is that of `kInitialFields`, which `initialOtherFields` follows too; the two lists can
    // only be compared while both keep the same order, filter and format.
    QStringList texts;
    for (const auto& [name, initial] : kInitialFields)
        if (!except.contains(QString::fromStdString(name))) texts << QString::fromStdString(name) + "=" + textOf(form, name);
    return texts;
}

// The counterpart of `otherFields`, built from the table alone without a window: what the fields
// left out of `except` must still hold if nothing has touched them.
QStringList initialOtherFields(const QStringList& except) {
    QStringList texts;
    for (const auto& [name, initial] : kInitialFields)
        if (!except.contains(QString::fromStdString(name))) texts << QString::fromStdString(name) + "=" + initial;
    return texts;
}

}  // namespace

// Each test builds a window of its own, so no text typed in one row can reach the next. `row_data`
// lists the cases and Qt Test calls `row` once for each of them.
class RechenbankWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other test functions, so the name is set before the first
    // window is built.
    void initTestCase() {
        QCoreApplication::setApplicationName("rechenbank");
    }

    // The window is never shown or typed into here, so what is compared is the state its
    // constructor leaves.
    void windowAsTabled() {
        Tffunktest form;
        // The list holds input and output fields alike, so the output fields too must be open to
        // typing.
        for (const auto& [name, initial] : kInitialFields) {
            QCOMPARE(textOf(form, name), initial);
            QVERIFY(!form.edit(name).widget()->isReadOnly());
        }
        // Button texts are compared with the ampersand still in them, which in Qt marks the access
        // key: Alt+C for "S&chließen".
        const QList<std::pair<std::string, QString>> captions = {
            {"BitBtn1", "S&chließen"},          {"bquadervolumen", "QuaderVolumen"}, {"bzylvolumen", "ZylinderVolumen"},
            {"bdreieck", "DreiecksFläche"},     {"bereignis", "AmpelEreignis"},     {"bpartsumme", "Partialsumme"},
            {"bfakultaet", "n! (n-Fakultät)"},  {"bfib", "Fibonacci-Folge"},
        };
        for (const auto& [name, caption] : captions) QCOMPARE(form.button(name)->text(), caption);
        const QList<std::pair<std::string, QString>> labels = {
            {"Label1", "Test-Projekt zum Thema Funktionen und Prozeduren"},
            {"Label2", "Eingaben"},
            {"Label3", "Ausgaben"},
            {"Label4", "Funktion ausführen"},
        };
        for (const auto& [name, caption] : labels) {
            QCOMPARE(QString::fromStdString(form.label(name).caption()), caption);
            // No row has a font or colour of its own: the window's face, at
            // most narrowed to fit its box.
            const QFont font = form.control(name)->font();
            // Family, size and weight are compared one by one. Comparing the whole fonts would
            // also compare the stretch, and a label narrowed to fit its box would fail.
            QCOMPARE(font.family(), form.font().family());
            QCOMPARE(font.pixelSize(), form.font().pixelSize());
            QCOMPARE(font.bold(), form.font().bold());
            QCOMPARE(form.control(name)->palette().color(QPalette::WindowText), form.palette().color(QPalette::WindowText));
        }
    }

    // Which fields feed which function, where its result goes and how it is
    // written, and that a failure names the first bad field and keeps the
    // output; the functions' values themselves are funktionen_test's.
    void row_data() {
        // The order and types of the columns must match what the `row` lambda streams in. The
        // names must match the QFETCH lines of the test function.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("inputs");  // field=text, typed in this order
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("result");  // the output field's text afterwards
        QTest::addColumn<QString>("report");

        // This must stay the same text that `row` puts into the output field before the click.
        // None of the functions yields it, so finding it afterwards shows that nothing was
        // written.
        const QString kept = "alt";  // the output field's text before the click
        // The refused text takes the place of %1 exactly as typed, blanks included; an empty field
        // is reported as ''.
        const QString real = "'%1' ist kein gültiger Gleitkommawert.";
        const QString integer = "'%1' ist kein gültiger Integerwert.";
        // Without a last argument the report is empty, which `row` takes to mean that no failure
        // may be reported at all.
        auto row = [](const char* name, const char* button, QStringList inputs, const char* output, const QString& result,
                      const QString& report = {}) {
            QTest::newRow(name) << button << inputs << output << result << report;
        };

        // Results carry two decimals and group marks: 100 * 100 * 123,456 is written 1.234.560,00.
        // A thousand cubed has too many digits for that and turns into 1E9, and the tiny negative
        // product -1e-9 becomes 0,00 without a minus sign. On input blanks around a real are
        // accepted, but the point is a group mark here and is refused.
        row("cuboid 2 3 4", "bquadervolumen", {"el=2", "eb=3", "eh=4"}, "ev", "24,00");
        row("cuboid with decimals", "bquadervolumen", {"el=1,5", "eb= 2,5 ", "eh=1e1"}, "ev", "37,50");
        row("cuboid grouped, longer than its field", "bquadervolumen", {"el=100", "eb=100", "eh=123,456"}, "ev", "1.234.560,00");
        row("cuboid of more digits than the precision", "bquadervolumen", {"el=1000", "eb=1000", "eh=1000"}, "ev", "1E9");
        row("cuboid too small to show", "bquadervolumen", {"el=0,001", "eb=-0,001", "eh=0,001"}, "ev", "0,00");
        row("cuboid overflow", "bquadervolumen", {"el=1e200", "eb=1e200", "eh=1"}, "ev", kept, "Gleitkommaüberlauf.");
        row("cuboid, first unreadable side named", "bquadervolumen", {"el=x", "eb=y", "eh=4"}, "ev", kept, real.arg("x"));
        row("cuboid, group mark refused", "bquadervolumen", {"el=2", "eb=3.5", "eh=4"}, "ev", kept, real.arg("3.5"));
        row("cuboid, empty height", "bquadervolumen", {"el=2", "eb=3", "eh="}, "ev", kept, real.arg(""));

        // The radius is squared and multiplied by pi before the height: 2 * 2 * pi * 10 is 125,66.
        // With radius 1e154 the square still fits and the factor pi overflows. When both fields
        // are unreadable, the report names the radius.
        row("cylinder 1 2", "bzylvolumen", {"eradius=1", "ehoehe=2"}, "ezylvolumen", "6,28");
        row("cylinder 2 10", "bzylvolumen", {"eradius=2", "ehoehe=10"}, "ezylvolumen", "125,66");
        row("cylinder overflow in pi", "bzylvolumen", {"eradius=1e154", "ehoehe=1"}, "ezylvolumen", kept, "Gleitkommaüberlauf.");
        row("cylinder, radius unreadable", "bzylvolumen", {"eradius=1 0", "ehoehe=x"}, "ezylvolumen", kept, real.arg("1 0"));
        row("cylinder, height unreadable", "bzylvolumen", {"eradius=1", "ehoehe=zwei"}, "ezylvolumen", kept, real.arg("zwei"));

        // Sides 1 1 3 can be read well enough; the failure comes from the root of a negative
        // product, so the report speaks of the operation and quotes no field.
        row("triangle 3 4 5", "bdreieck", {"es1=3", "es2=4", "es3=5"}, "eflaeche", "6,00");
        row("impossible triangle", "bdreieck", {"es1=1", "es2=1", "es3=3"}, "eflaeche", kept, "Ungültige Gleitkommaoperation.");
        row("triangle overflow", "bdreieck", {"es1=1e200", "es2=1e200", "es3=1e200"}, "eflaeche", kept, "Gleitkommaüberlauf.");
        row("triangle, third side unreadable", "bdreieck", {"es1=3", "es2=4", "es3=5cm"}, "eflaeche", kept, real.arg("5cm"));

        // Integers are read more strictly than reals: a blank in front is accepted, one behind is
        // not. $10 is hexadecimal 16, and 16 * 17 / 2 is 136. 2147483648 is one more than the
        // largest integer and is refused, not wrapped.
        row("partial sum 10", "bpartsumme", {"en=10"}, "epartsumme", "55");
        row("partial sum, hex input", "bpartsumme", {"en=$10"}, "epartsumme", "136");
        row("partial sum, leading blank", "bpartsumme", {"en= 5"}, "epartsumme", "15");
        row("partial sum, trailing blank", "bpartsumme", {"en=5 "}, "epartsumme", kept, integer.arg("5 "));
        row("partial sum, beyond the integers", "bpartsumme", {"en=2147483648"}, "epartsumme", kept, integer.arg("2147483648"));
        row("partial sum, a real", "bpartsumme", {"en=3,5"}, "epartsumme", kept, integer.arg("3,5"));

        // An overflowing factorial is no failure, unlike an overflowing real: the wrapped value is
        // written as the result.
        row("factorial 13 wrapped", "bfakultaet", {"efn=13"}, "efakultaet", "1932053504");
        row("factorial, empty", "bfakultaet", {"efn="}, "efakultaet", kept, integer.arg(""));

        // $FFFFFFFF is taken as the 32 bits of -1, and a negative n gives 0. Both $ and 0x
        // introduce hexadecimal digits; 0x1F is 31.
        row("Fibonacci 1", "bfib", {"efib=1"}, "efibausgabe", "1");
        row("Fibonacci of -1 as hex", "bfib", {"efib=$FFFFFFFF"}, "efibausgabe", "0");
        row("Fibonacci 0x1F", "bfib", {"efib=0x1F"}, "efibausgabe", "2178309");
        row("Fibonacci, a word", "bfib", {"efib=zehn"}, "efibausgabe", kept, integer.arg("zehn"));

        // These rows expect no report, even for unknown or empty words, since any text can be
        // passed on and "NIL" is the answer for those not known. The text reaches the function
        // untrimmed, so a blank on either side is enough for "NIL".
        row("red", "bereignis", {"eereignis=rot"}, "eereignisausgabe", "Halt");
        row("yellow", "bereignis", {"eereignis=gelb"}, "eereignisausgabe", "Kreuzung räumen");
        row("green with its umlaut", "bereignis", {"eereignis=grün"}, "eereignisausgabe", "Freie Fahrt");
        row("green with a combining diaeresis", "bereignis", {"eereignis=gru\u0308n"}, "eereignisausgabe", "NIL");
        row("blank before", "bereignis", {"eereignis= rot"}, "eereignisausgabe", "NIL");
        row("blank after", "bereignis", {"eereignis=gelb "}, "eereignisausgabe", "NIL");
        // Nothing is typed here, so the function gets the field's initial "-". As the input is not
        // among the touched fields, the test also checks that it still holds the dash.
        row("the initial dash", "bereignis", {}, "eereignisausgabe", "NIL");
        row("empty", "bereignis", {"eereignis="}, "eereignisausgabe", "NIL");
    }

    // Plays one case: fills the output with a marker, types the inputs, clicks, then checks the
    // result, the reports, the inputs and finally all remaining fields.
    void row() {
        QFETCH(QString, button);
        QFETCH(QStringList, inputs);
        QFETCH(QString, output);
        QFETCH(QString, result);
        QFETCH(QString, report);
        // Recording starts before the window exists, so a report while it is shown or typed into
        // would count as well, not just one from the click.
        testsupport::ErrorRecorder errors;
        Tffunktest form;
        QVERIFY(testsupport::ShowAndActivate(form));
        // "alt" differs from the initial "0" and "-", so a failing click that reset the output to
        // its initial text would be noticed too.
        form.edit(output.toStdString()).setText("alt");
        // Gathers the fields that this case may change, the output and each input typed; they are
        // left out of the final comparison.
        QStringList touched = {output};
        for (const QString& input : inputs) {
            // Only the first equals sign divides name from text. "eh=" gives the name "eh" and an
            // empty text, which stands for a field left empty.
            const QString field = input.section('=', 0, 0);
            testsupport::Type(form, field.toStdString(), input.section('=', 1));
            touched << field;
        }
        testsupport::Click(form, button.toStdString());
        QCOMPARE(textOf(form, output.toStdString()), result);
        // The whole list is compared, so a second report fails the test just as a missing one
        // does.
        QCOMPARE(errors.reports(), report.isEmpty() ? QStringList{} : QStringList{report});
        // The inputs stay as typed, and no other row changes.
        for (const QString& input : inputs) QCOMPARE(textOf(form, input.section('=', 0, 0).toStdString()), input.section('=', 1));
        // Catches a button wired to the wrong row: a result written to another row's output would
        // show up here as a changed field.
        QCOMPARE(otherFields(form, touched), initialOtherFields(touched));
    }

private:
    // Every test of the class reads and writes numbers with the German marks.
    testsupport::GermanMarks germanMarks_;
};

// Supplies the main function with its QApplication. The class is declared in a source file, so the
// moc output has to be included after it.
QTEST_MAIN(RechenbankWindowTest)
#include "rechenbank_window_test.moc"
