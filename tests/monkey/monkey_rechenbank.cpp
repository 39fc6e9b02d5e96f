// SPDX-License-Identifier: GPL-3.0-or-later
// rechenbank under the monkey: each row's result is the core function of the
// row's inputs at the click, or the click reports why there is none.
#include <functional>

#include "funktionen.h"
#include "monkey.h"
#include "numtext.h"
#include "ufunktest.h"

using namespace numtext;
using namespace funktionen;

namespace {

using Texts = std::function<std::string(const std::string&)>;  // a field's text by name

// One row of the window as data: the input fields it reads, the field it writes and the
// calculation between them. clicked() runs the calculation for the expected text, outputs() names
// the written field, and text() learns from the inputs which fields get plain numbers.
struct Row {
    std::vector<std::string> inputs;
    std::string output;
    // The result text; the inputs are read in the handler's order.
    std::function<std::string(const Texts&)> result;
};

std::string geometry(double value) { return RealToGroupedText(value, kPrecision, kAmountDecimals); }

// Keyed by button name. The lookups use at(), so a button without an entry throws
// std::out_of_range; a new button needs its row here first.
const std::map<std::string, Row>& rows() {
    static const std::map<std::string, Row> table = {
        {"bquadervolumen", {{"el", "eb", "eh"}, "ev", [](const Texts& t) {
             // Declarators in one declaration are evaluated from left to right, while function
             // arguments have no fixed order. Reading into locals first therefore settles which
             // error comes first: with el and eh both unreadable, it is el's.
             const double l = TextToReal(t("el")), b = TextToReal(t("eb")), h = TextToReal(t("eh"));
             return geometry(Quadervolumen(l, b, h));
         }}},
        {"bzylvolumen", {{"eradius", "ehoehe"}, "ezylvolumen", [](const Texts& t) {
             const double r = TextToReal(t("eradius")), h = TextToReal(t("ehoehe"));
             return geometry(Zylindervolumen(r, h));
         }}},
        {"bdreieck", {{"es1", "es2", "es3"}, "eflaeche", [](const Texts& t) {
             const double a = TextToReal(t("es1")), b = TextToReal(t("es2")), c = TextToReal(t("es3"));
             return geometry(Dreiecksflaeche(a, b, c));
         }}},
        {"bpartsumme", {{"en"}, "epartsumme", [](const Texts& t) { return IntegerToText(Partialsumme(TextToInteger(t("en")))); }}},
        {"bfakultaet", {{"efn"}, "efakultaet", [](const Texts& t) { return IntegerToText(Fakultaet(TextToInteger(t("efn")))); }}},
        {"bfib", {{"efib"}, "efibausgabe", [](const Texts& t) { return IntegerToText(Fibonacci(TextToInteger(t("efib")))); }}},
        {"bereignis", {{"eereignis"}, "eereignisausgabe", [](const Texts& t) { return std::string(AmpelEreignis(t("eereignis"))); }}},
    };
    return table;
}

class Rechenbank : public monkey::Program {
public:
    const char* name() const override { return "rechenbank"; }

    std::unique_ptr<frame::Form> open() override { return frame::MakeWindow<Tffunktest>(); }

    std::vector<std::string> outputs(const std::string& button) const override { return {rows().at(button).output}; }

    void clicked(frame::Form& form, const std::string& button, const QStringList& reports, monkey::Verdict& verdict) override {
        const Row& row = rows().at(button);
        // Looks the field up at each call, so the text is the one in the form when the row's
        // calculation runs. It holds a reference to the form and must not outlive the click.
        const Texts texts = [&form](const std::string& field) { return form.edit(field).text(); };
        verdict.expectResult(reports, form, row.output, [&] { return row.result(texts); });
    }

    // Half the inputs plain numbers of each row's kind, the colours now and then.
    QString text(monkey::Random& random, const std::string& field) override {
        // Beside the exact colour words stand near misses: other capitals, a missing umlaut, a
        // blank before or after.
        static const std::vector<QString> colours = {"rot", "gelb", "grün", "Rot", "grun", " rot", "gelb ", "GRÜN", "-"};
        if (field == "eereignis") return random.chance(0.5) ? random.pick(colours) : monkey::AnyText(random);
        if (!isInput(field) || random.chance(0.5)) return monkey::AnyText(random);
        // These three fields are read as whole numbers: four in five plain ones lie from -5 to 60,
        // the rest reach up to 2147483647 either way.
        if (field == "en" || field == "efn" || field == "efib")
            return random.chance(0.8) ? monkey::WholeNumber(random, -5, 60) : monkey::WholeNumber(random, -2147483647, 2147483647);
        // The other inputs are read as reals; the comma is the decimal mark, giving texts such as
        // "7,25".
        return random.chance(0.6) ? monkey::WholeNumber(random, -10, 1000)
                                  : monkey::WholeNumber(random, 0, 99) + "," + monkey::WholeNumber(random, 0, 99);
    }

private:
    // Searches the inputs of all rows; an output field gives false, so text() leaves it to
    // AnyText.
    static bool isInput(const std::string& field) {
        for (const auto& [button, row] : rows())
            if (std::find(row.inputs.begin(), row.inputs.end(), field) != row.inputs.end()) return true;
        return false;
    }
};

}  // namespace

std::unique_ptr<monkey::Program> monkey::MakeProgram() { return std::make_unique<Rechenbank>(); }
