// SPDX-License-Identifier: GPL-3.0-or-later
// belegzaehler under the monkey: the saved cars follow the list's rules (N
// from 1 to 101, the slots from N on empty, a full list refused), the number
// shown is N, the statistics and the drawn list are those of the saved cars,
// as the core (belegung) works them out from a list given the same saves.
#include <algorithm>

#include "belegung.h"
#include "monkey.h"
#include "numtext.h"
#include "upersonen.h"

using namespace numtext;

namespace {

class Belegzaehler : public monkey::Program {
public:
    const char* name() const override { return "belegzaehler"; }

    std::unique_ptr<frame::Form> open() override {
        belegung::Zuruecksetzen(liste_);
        cells_.assign(kCells, std::string());
        return frame::MakeWindow<Tfpersonen>();
    }

    std::vector<std::string> outputs(const std::string& button) const override {
        if (button == "bstatistik") return {"eds"};
        return {};
    }

    void clicked(frame::Form& form, const std::string& button, const QStringList& reports, monkey::Verdict& verdict) override {
        const auto& window = static_cast<const Tfpersonen&>(form);
        if (button == "bspeichern") {
            verdict.expectOutcome(reports, [&] {
                const Integer v = TextToInteger(window.epersonen.text());
                if (cars() == belegung::kPlaetze) refusedFull_ = true;
                belegung::Speichern(liste_, v);
            });
        } else if (button == "bpersonenliste") {
            verdict.expectOutcome(reports, [] {});
            // Every car in its column; the ones drawn before lie under the same texts.
            const QStringList expected = monkey::Kept([&](const auto& put) {
                for (int i = 1; i < liste_.N; ++i) put(belegung::ListeX(i), belegung::kListeY, IntegerToText(liste_[i]));
            });
            verdict.expectEqual("the drawn list", monkey::Drawn(form).join(u' '), expected.join(u' '));
        } else {
            const belegung::Verteilung verteilung = belegung::Auswerten(liste_);
            cells_[0] = "Personenzahl";
            cells_[kColumns] = "PKW-Zahl";
            for (int k = 1; k <= 8; ++k) {
                cells_[static_cast<std::size_t>(k)] = IntegerToText(k);
                cells_[static_cast<std::size_t>(kColumns + k)] = IntegerToText(verteilung.mit(k));
            }
            verdict.expectResult(reports, form, "eds", [&] {
                return RealToGroupedText(belegung::Durchschnitt(verteilung), kPrecision, kAverageDecimals);
            });
        }
    }

    void check(const frame::Form& form, monkey::Verdict& verdict) override {
        const auto& window = static_cast<const Tfpersonen&>(form);
        const belegung::PkwListe& pkw = window.pkw();
        if (pkw.N < 1 || pkw.N > belegung::kPlaetze + 1) verdict.fail(QStringLiteral("N is %1").arg(pkw.N));
        for (int i = std::max(pkw.N, 1); i <= belegung::kPlaetze; ++i)
            if (pkw[i] != 0) verdict.fail(QStringLiteral("slot %1 at or after N = %2 holds %3").arg(i).arg(pkw.N).arg(pkw[i]));
        if (pkw.N != liste_.N || pkw.platz != liste_.platz)
            verdict.fail(QStringLiteral("the list holds %1 cars, not the %2 saved").arg(pkw.N - 1).arg(cars()));
        verdict.expectEqual("lNr", QString::fromStdString(window.lNr.caption()), QString::number(liste_.N));
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < 2; ++r)
                verdict.expectEqual(QStringLiteral("cell %1,%2").arg(r).arg(c), QString::fromStdString(window.tstatistik.cell(r, c)),
                                    QString::fromStdString(cells_[static_cast<std::size_t>(r * kColumns + c)]));
        // Kept texts are saved cars in their columns, at most one per car.
        const std::vector<frame::DrawnText> drawn = form.surface()->texts();
        if (drawn.size() > static_cast<std::size_t>(cars()))
            verdict.fail(QStringLiteral("%1 drawn texts for %2 cars").arg(drawn.size()).arg(cars()));
        for (const frame::DrawnText& text : drawn) {
            const int i = (text.position.x() - belegung::ListeX(0)) / (belegung::ListeX(1) - belegung::ListeX(0));
            if (text.position != QPoint(belegung::ListeX(i), belegung::kListeY) || i < 1 || i > cars() ||
                text.text != QString::fromStdString(IntegerToText(liste_[i])))
                verdict.fail(QStringLiteral("drawn text %1 at %2,%3 is no saved car")
                                 .arg(text.text).arg(text.position.x()).arg(text.position.y()));
        }
        if (cars() == belegung::kPlaetze) filled_ = true;
    }

    std::size_t drawnTextBound() const override { return belegung::kPlaetze; }

    // Mostly persons a car can hold, so that the list fills up.
    QString text(monkey::Random& random, const std::string& field) override {
        if (field == "epersonen" && random.chance(0.7))
            return random.chance(0.8) ? monkey::WholeNumber(random, 0, 9) : monkey::WholeNumber(random, -1000, 1000);
        return monkey::AnyText(random);
    }

    // Saving often and closing seldom: a window lives long enough to fill its list.
    monkey::Mix mix() const override {
        return {.type = 45, .click = 45, .key = 10, .close = 0.002, .closeByKey = 0.02,
                .fields = {{"epersonen", 4}}, .buttons = {{"bspeichern", 6}, {"bpersonenliste", 2}, {"bstatistik", 2}}};
    }

    QStringList unreached() const override {
        QStringList out;
        if (!filled_) out << QStringLiteral("a full list");
        if (!refusedFull_) out << QStringLiteral("a save refused by a full list");
        return out;
    }

private:
    static constexpr int kColumns = 9;
    static constexpr std::size_t kCells = 2 * kColumns;
    // The cars saved: N is the slot after the last one.
    int cars() const { return liste_.N - 1; }

    belegung::PkwListe liste_;       // the cars saved, as the core keeps them
    std::vector<std::string> cells_;  // the grid, row by row, as the last statistics left it
    bool filled_ = false, refusedFull_ = false;
};

}  // namespace

std::unique_ptr<monkey::Program> monkey::MakeProgram() { return std::make_unique<Belegzaehler>(); }
