// SPDX-License-Identifier: GPL-3.0-or-later
// renditor under the monkey: the years shown are the core's for the capital
// and rate in the fields at the click, or the click reports why not.
#include "monkey.h"
#include "numtext.h"
#include "udoppel.h"
#include "verdopplung.h"

using namespace numtext;

namespace {

class Renditor : public monkey::OneResult<TForm1> {
public:
    Renditor()
        : OneResult("renditor", "eanzahl", [](const TForm1& window) {
              const double K = TextToReal(window.ekapital.text());
              const double p = TextToReal(window.ezinssatz.text());
              return IntegerToText(verdopplung::Verdopplungsjahre(K, p));
          }) {}

    // Half the capitals and rates plain numbers, so that many clicks count years.
    QString text(monkey::Random& random, const std::string& field) override {
        if (field == "eanzahl" || random.chance(0.5)) return monkey::AnyText(random);
        if (field == "ekapital") return monkey::WholeNumber(random, -100, 100000);
        return random.chance(0.7) ? monkey::WholeNumber(random, -300, 100)
                                  : monkey::WholeNumber(random, 0, 20) + "," + monkey::WholeNumber(random, 0, 99);
    }

    monkey::Mix mix() const override { return {.fields = {{"ekapital", 2}, {"ezinssatz", 2}}}; }
};

}  // namespace

std::unique_ptr<monkey::Program> monkey::MakeProgram() { return std::make_unique<Renditor>(); }
