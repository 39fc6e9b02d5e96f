// SPDX-License-Identifier: GPL-3.0-or-later
// risikowahl under the monkey: the risk shown is the core's for the two
// answers in the fields at the click, or the click reports why there is none.
#include "krebsrisiko.h"
#include "monkey.h"
#include "numtext.h"
#include "uraucher.h"

using namespace numtext;

namespace {

class Risikowahl : public monkey::OneResult<Tfraucher> {
public:
    Risikowahl()
        : OneResult("risikowahl", "ekrebs", [](const Tfraucher& window) {
              const Integer r = TextToInteger(window.eraucher.text());
              const Integer s = TextToInteger(window.esportler.text());
              return std::string(krebsrisiko::Krebsrisiko(r, s));
          }) {}

    // Mostly the answers asked for, yes = 1 and no = 0.
    QString text(monkey::Random& random, const std::string& field) override {
        if (field == "ekrebs" || random.chance(0.4)) return monkey::AnyText(random);
        return random.chance(0.8) ? monkey::WholeNumber(random, 0, 1) : monkey::WholeNumber(random, -2, 3);
    }

    monkey::Mix mix() const override { return {.fields = {{"eraucher", 2}, {"esportler", 2}}}; }
};

}  // namespace

std::unique_ptr<monkey::Program> monkey::MakeProgram() { return std::make_unique<Risikowahl>(); }
