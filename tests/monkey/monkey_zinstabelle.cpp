// SPDX-License-Identifier: GPL-3.0-or-later
// zinstabelle under the monkey: each "Berechnen" clears the window and draws
// the core's table of the capital, rate and term in the fields at the click,
// its lines up to a failing year, with the failure reported.
#include "Ugeld2.h"
#include "geldanlage.h"
#include "monkey.h"
#include "numtext.h"

using namespace numtext;

namespace {

class Zinstabelle : public monkey::Program {
public:
    const char* name() const override { return "zinstabelle"; }

    std::unique_ptr<frame::Form> open() override {
        drawn_ = 0;
        return frame::MakeWindow<Tfgeld2>();
    }

    std::vector<std::string> outputs(const std::string&) const override { return {}; }

    void clicked(frame::Form& form, const std::string&, const QStringList& reports, monkey::Verdict& verdict) override {
        const auto& window = static_cast<const Tfgeld2&>(form);
        std::vector<geldanlage::Zeile> lines;
        verdict.expectOutcome(reports, [&] {
            const double K = TextToReal(window.ekapital.text());
            const double p = TextToReal(window.ezinssatz.text());
            const Integer T = TextToInteger(window.elaufzeit.text());
            geldanlage::Zinstabelle(K, p, T, [&](const geldanlage::Zeile& line) { lines.push_back(line); });
        });
        const QStringList expected = monkey::Kept([&](const auto& put) {
            for (const geldanlage::Zeile& line : lines)
                for (const geldanlage::Text& text : geldanlage::Texte(line)) put(text.x, text.y, text.text);
        });
        const QStringList drawn = monkey::Drawn(form);
        if (drawn != expected) {
            qsizetype i = 0;
            while (i < drawn.size() && i < expected.size() && drawn[i] == expected[i]) ++i;
            verdict.fail(QStringLiteral("%1 drawn texts, the table gives %2; the first difference at %3: %4, expected %5")
                             .arg(drawn.size()).arg(expected.size()).arg(i).arg(drawn.value(i, "(none)"), expected.value(i, "(none)")));
        }
        drawn_ = static_cast<std::size_t>(expected.size());
    }

    // Only a click draws, and it starts from a clear window.
    void check(const frame::Form& form, monkey::Verdict& verdict) override {
        if (form.surface()->count() != drawn_)
            verdict.fail(QStringLiteral("%1 drawn texts kept, the last table drew %2").arg(form.surface()->count()).arg(drawn_));
    }

    // Every line that starts on the largest surface, with all its marks.
    std::size_t drawnTextBound() const override {
        return static_cast<std::size_t>(geldanlage::kSichtbareJahre) * (3 + geldanlage::kSichtbareMarken);
    }

    // Half the inputs plain: capitals, rates of a few percent, terms mostly
    // short (a long term with a strong rate fills the window, which is slow
    // but legal, and comes now and then).
    QString text(monkey::Random& random, const std::string& field) override {
        if (random.chance(0.5)) return monkey::AnyText(random);
        if (field == "ekapital") return monkey::WholeNumber(random, -100, 100000);
        if (field == "ezinssatz")
            return random.chance(0.7) ? monkey::WholeNumber(random, -120, 50)
                                      : monkey::WholeNumber(random, 0, 20) + "," + monkey::WholeNumber(random, 0, 99);
        return random.chance(0.97) ? monkey::WholeNumber(random, -2, 40) : monkey::WholeNumber(random, 0, 2147483647);
    }

    monkey::Mix mix() const override { return {.type = 55, .click = 25, .key = 20}; }

private:
    std::size_t drawn_ = 0;  // what the last click drew
};

}  // namespace

std::unique_ptr<monkey::Program> monkey::MakeProgram() { return std::make_unique<Zinstabelle>(); }
