// risikowahl under the monkey: the risk shown is the core's for the two
// answers in the fields at the click, or the click reports why there is none.
#include "krebsrisiko.h"
#include "monkey.h"
#include "numtext.h"
#include "uraucher.h"

using namespace numtext;

namespace {

class Risikowahl : public monkey::Program {
public:
    const char* name() const override { return "risikowahl"; }

    std::unique_ptr<frame::Form> open() override {
        auto form = std::make_unique<Tfraucher>();
        form->Create();
        return form;
    }

    std::vector<std::string> outputs(const std::string&) const override { return {"ekrebs"}; }

    void clicked(frame::Form& form, const std::string&, const QStringList& reports, monkey::Verdict& verdict) override {
        const auto& window = static_cast<const Tfraucher&>(form);
        std::string risk;
        const bool done = verdict.expectOutcome(reports, [&] {
            const Integer r = TextToInteger(window.eraucher.text());
            const Integer s = TextToInteger(window.esportler.text());
            risk = uraucher::Krebsrisiko(r, s);
        });
        if (done)
            verdict.expectText(form, "ekrebs", risk);
        else
            verdict.expectUnchanged(form, "ekrebs");
    }

    void check(const frame::Form&, monkey::Verdict&) override {}

    std::size_t drawnTextBound() const override { return 0; }

    // Mostly the answers asked for, yes = 1 and no = 0.
    QString text(monkey::Random& random, const std::string& field) override {
        if (field == "ekrebs" || random.chance(0.4)) return monkey::AnyText(random);
        return random.chance(0.8) ? monkey::WholeNumber(random, 0, 1) : monkey::WholeNumber(random, -2, 3);
    }

    monkey::Mix mix() const override { return {.fields = {{"eraucher", 2}, {"esportler", 2}}}; }
};

}  // namespace

std::unique_ptr<monkey::Program> monkey::MakeProgram() { return std::make_unique<Risikowahl>(); }
