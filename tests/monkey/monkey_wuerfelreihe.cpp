// SPDX-License-Identifier: GPL-3.0-or-later
// wuerfelreihe under the monkey: each AKTION draws a fresh row from its own
// generator, and what the window draws and shows is what the core
// (wuerfelfeld) makes of that row: all of it, the slots equal to the number,
// the even slots, the first slot holding the number, and the row sorted,
// which is what stays in the row afterwards.
#include <algorithm>

#include "monkey.h"
#include "numtext.h"
#include "uzahlfeld.h"
#include "wuerfelfeld.h"

using namespace numtext;
using wuerfelfeld::kPlaetze;
using wuerfelfeld::Spalte;
using wuerfelfeld::Zahlfeld;

namespace {

class Wuerfelreihe : public monkey::Program {
public:
    // Each click takes a generator of a known seed, so its row can be drawn again here.
    wuerfelfeld::Wuerfel generator() {
        seed_ = static_cast<std::uint32_t>(++generators_ * 2654435761u);
        return wuerfelfeld::Wuerfel(seed_);
    }

    const char* name() const override { return "wuerfelreihe"; }

    std::unique_ptr<frame::Form> open() override {
        drawn_.clear();
        row_ = {};
        return frame::MakeWindow<Tfzahlfeld>([this] { return generator(); });
    }

    std::vector<std::string> outputs(const std::string&) const override { return {"epos", "eergebnis"}; }

    void clicked(frame::Form& form, const std::string&, const QStringList& reports, monkey::Verdict& verdict) override {
        if (generators_ != usedGenerators_ + 1)
            verdict.fail(QStringLiteral("the click took %1 generators, not one").arg(generators_ - usedGenerators_));
        usedGenerators_ = generators_;
        const auto& window = static_cast<const Tfzahlfeld&>(form);
        Integer zahl = 0;
        if (!verdict.expectOutcome(reports, [&] { zahl = TextToInteger(window.ezahl.text()); })) {
            // The window is cleared before the number is read; the row stays.
            drawn_.clear();
            verdict.expectUnchanged(form, "epos");
            verdict.expectUnchanged(form, "eergebnis");
        } else {
            wuerfelfeld::Wuerfel wuerfel(seed_);
            Zahlfeld row{};
            wuerfelfeld::fuellen(row, wuerfel);
            const wuerfelfeld::Fund fund = wuerfelfeld::suchen(row, kPlaetze, zahl);
            Zahlfeld sorted = row;
            wuerfelfeld::Austauschsortieren(sorted);
            drawn_ = monkey::Kept([&](const auto& put) {
                const auto line = [&](int y, const Zahlfeld& feld, const std::vector<int>& plaetze) {
                    for (const int i : plaetze) put(Spalte(i), y, IntegerToText(feld[static_cast<std::size_t>(i - 1)]));
                };
                line(150, row, wuerfelfeld::AllePlaetze());
                line(170, row, wuerfelfeld::GleichePlaetze(row, zahl));
                line(190, row, wuerfelfeld::GeradePlaetze(row));
                line(210, sorted, wuerfelfeld::AllePlaetze());
            });
            verdict.expectText(form, "epos", IntegerToText(fund.position));
            verdict.expectText(form, "eergebnis", fund.ergebnis);
            row_ = sorted;
        }
        verdict.expectEqual("the drawn rows", monkey::Drawn(form).join(u' '), drawn_.join(u' '));
    }

    void check(const frame::Form& form, monkey::Verdict& verdict) override {
        const Zahlfeld& feld = static_cast<const Tfzahlfeld&>(form).feld();
        if (feld != row_) verdict.fail(QStringLiteral("the row changed outside a click"));
        if (!std::is_sorted(row_.begin(), row_.end()) && row_ != Zahlfeld{})
            verdict.fail(QStringLiteral("the row is not sorted after a click"));
        for (const Integer value : feld)
            if (row_ != Zahlfeld{} && (value < 1 || value > 6)) verdict.fail(QStringLiteral("a die shows %1").arg(value));
        if (form.surface()->count() != static_cast<std::size_t>(drawn_.size()))
            verdict.fail(QStringLiteral("%1 drawn texts kept, the last click drew %2").arg(form.surface()->count()).arg(drawn_.size()));
    }

    // Four lines of at most one text per slot.
    std::size_t drawnTextBound() const override { return 4 * kPlaetze; }

    // Mostly numbers a die can show, and some it cannot.
    QString text(monkey::Random& random, const std::string& field) override {
        if (field == "ezahl" && random.chance(0.6)) return monkey::WholeNumber(random, -1, 8);
        return monkey::AnyText(random);
    }

    monkey::Mix mix() const override { return {.fields = {{"ezahl", 4}}}; }

private:
    std::uint32_t seed_ = 0;  // of the generator the last click took
    std::uint64_t generators_ = 0, usedGenerators_ = 0;
    Zahlfeld row_{};     // the row as the clicks so far leave it
    QStringList drawn_;  // what the last click drew, as a fresh window keeps it
};

}  // namespace

std::unique_ptr<monkey::Program> monkey::MakeProgram() { return std::make_unique<Wuerfelreihe>(); }
