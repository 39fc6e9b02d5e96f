// kalenderpruefer under the monkey: the sentence shown is the core's for the
// year in the field at the click, or the click reports why there is none.
#include "monkey.h"
#include "numtext.h"
#include "schaltjahr.h"
#include "uschaltjahr.h"

using namespace numtext;

namespace {

class Kalenderpruefer : public monkey::Program {
public:
    const char* name() const override { return "kalenderpruefer"; }

    std::unique_ptr<frame::Form> open() override {
        auto form = std::make_unique<Tfschaltjahr>();
        form->Create();
        return form;
    }

    std::vector<std::string> outputs(const std::string&) const override { return {"eergebnis"}; }

    void clicked(frame::Form& form, const std::string&, const QStringList& reports, monkey::Verdict& verdict) override {
        const auto& window = static_cast<const Tfschaltjahr&>(form);
        std::string sentence;
        if (verdict.expectOutcome(reports, [&] { sentence = uschaltjahr::Schaltjahrtext(TextToInteger(window.ejz.text())); }))
            verdict.expectText(form, "eergebnis", sentence);
        else
            verdict.expectUnchanged(form, "eergebnis");
    }

    void check(const frame::Form&, monkey::Verdict&) override {}

    std::size_t drawnTextBound() const override { return 0; }

    // Half the years plain, with the centuries among them.
    QString text(monkey::Random& random, const std::string& field) override {
        if (field == "eergebnis" || random.chance(0.5)) return monkey::AnyText(random);
        return random.chance(0.5) ? monkey::WholeNumber(random, -3000, 3000) : monkey::WholeNumber(random, -30, 30) + "00";
    }

    monkey::Mix mix() const override { return {.fields = {{"ejz", 3}}}; }
};

}  // namespace

std::unique_ptr<monkey::Program> monkey::MakeProgram() { return std::make_unique<Kalenderpruefer>(); }
