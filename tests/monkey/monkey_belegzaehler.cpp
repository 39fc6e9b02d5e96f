// belegzaehler under the monkey: the saved cars follow the list's rules (N
// from 1 to 101, the slots from N on empty, a full list refused), the number
// shown is N, the statistics and the drawn list are those of the saved cars,
// all worked out here from a plain list of the cars saved.
#include <algorithm>
#include <numeric>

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
        cars_.clear();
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
                if (cars_.size() == std::size_t{upersonen::kPlaetze}) {
                    refusedFull_ = true;
                    throw ArithmeticError(upersonen::kListeVoll);
                }
                cars_.push_back(v);
            });
        } else if (button == "bpersonenliste") {
            verdict.expectOutcome(reports, [] {});
            // Every car in its column; the ones drawn before lie under the same texts.
            const QStringList expected = monkey::DrawnFresh([&](const auto& put) {
                for (std::size_t i = 0; i < cars_.size(); ++i) put(upersonen::ListeX(slot(i)), upersonen::kListeY, IntegerToText(cars_[i]));
            });
            verdict.expectEqual("the drawn list", monkey::Drawn(form).join(u' '), expected.join(u' '));
        } else {
            cells_[0] = "Personenzahl";
            cells_[kColumns] = "PKW-Zahl";
            for (int k = 1; k <= 8; ++k) {
                cells_[static_cast<std::size_t>(k)] = IntegerToText(k);
                cells_[static_cast<std::size_t>(kColumns + k)] = IntegerToText(static_cast<Integer>(std::count(cars_.begin(), cars_.end(), k)));
            }
            // The sum is exact in 64 bits and as a double; with no car, 0 / 0.
            const std::int64_t sum = std::accumulate(cars_.begin(), cars_.end(), std::int64_t{0});
            verdict.expectResult(reports, form, "eds", [&] {
                return RealToGroupedText(Real(static_cast<double>(sum)) / Real(static_cast<double>(cars_.size())), 8, 1);
            });
        }
    }

    void check(const frame::Form& form, monkey::Verdict& verdict) override {
        const auto& window = static_cast<const Tfpersonen&>(form);
        const upersonen::PkwListe& pkw = window.pkw();
        if (pkw.N < 1 || pkw.N > upersonen::kPlaetze + 1) verdict.fail(QStringLiteral("N is %1").arg(pkw.N));
        for (int i = std::max(pkw.N, 1); i <= upersonen::kPlaetze; ++i)
            if (pkw[i] != 0) verdict.fail(QStringLiteral("slot %1 at or after N = %2 holds %3").arg(i).arg(pkw.N).arg(pkw[i]));
        const Integer N = slot(cars_.size());
        if (pkw.N != N || !std::equal(cars_.begin(), cars_.end(), pkw.platz.begin()))
            verdict.fail(QStringLiteral("the list holds %1 cars, not the %2 saved").arg(pkw.N - 1).arg(cars_.size()));
        verdict.expectEqual("lNr", QString::fromStdString(window.lNr.caption()), QString::number(N));
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < 2; ++r)
                verdict.expectEqual(QStringLiteral("cell %1,%2").arg(c).arg(r), QString::fromStdString(window.tstatistik.cell(c, r)),
                                    QString::fromStdString(cells_[static_cast<std::size_t>(r * kColumns + c)]));
        // Kept texts are saved cars in their columns, at most one per car.
        const std::vector<frame::DrawnText> drawn = form.surface()->texts();
        if (drawn.size() > cars_.size())
            verdict.fail(QStringLiteral("%1 drawn texts for %2 cars").arg(drawn.size()).arg(cars_.size()));
        for (const frame::DrawnText& text : drawn) {
            const int i = (text.position.x() - upersonen::ListeX(0)) / (upersonen::ListeX(1) - upersonen::ListeX(0));
            if (text.position != QPoint(upersonen::ListeX(i), upersonen::kListeY) || i < 1 || i > static_cast<int>(cars_.size()) ||
                text.text != QString::fromStdString(IntegerToText(cars_[static_cast<std::size_t>(i - 1)])))
                verdict.fail(QStringLiteral("drawn text %1 at %2,%3 is no saved car")
                                 .arg(text.text).arg(text.position.x()).arg(text.position.y()));
        }
        if (cars_.size() == std::size_t{upersonen::kPlaetze}) filled_ = true;
    }

    std::size_t drawnTextBound() const override { return upersonen::kPlaetze; }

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
    // Car i (from 1) in slot i: N is the slot after the last car.
    static Integer slot(std::size_t i) { return static_cast<Integer>(i) + 1; }

    std::vector<Integer> cars_;       // the persons of each car saved, in saving order
    std::vector<std::string> cells_;  // the grid, row by row, as the last statistics left it
    bool filled_ = false, refusedFull_ = false;
};

}  // namespace

std::unique_ptr<monkey::Program> monkey::MakeProgram() { return std::make_unique<Belegzaehler>(); }
