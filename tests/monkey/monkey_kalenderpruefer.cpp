// SPDX-License-Identifier: GPL-3.0-or-later
// kalenderpruefer under the monkey: the sentence shown is the core's for the
// year in the field at the click, or the click reports why there is none.
#include "monkey.h"
#include "numtext.h"
#include "schaltjahr.h"
#include "uschaltjahr.h"

using namespace numtext;

namespace {

class Kalenderpruefer : public monkey::OneResult<Tfschaltjahr> {
public:
    Kalenderpruefer()
        : OneResult("kalenderpruefer", "eergebnis", [](const Tfschaltjahr& window) {
              return std::string(schaltjahr::Schaltjahrtext(TextToInteger(window.ejz.text())));
          }) {}

    // Half the years plain, with the centuries among them.
    QString text(monkey::Random& random, const std::string& field) override {
        if (field == "eergebnis" || random.chance(0.5)) return monkey::AnyText(random);
        return random.chance(0.5) ? monkey::WholeNumber(random, -3000, 3000) : monkey::WholeNumber(random, -30, 30) + "00";
    }

    monkey::Mix mix() const override { return {.fields = {{"ejz", 3}}}; }
};

}  // namespace

std::unique_ptr<monkey::Program> monkey::MakeProgram() { return std::make_unique<Kalenderpruefer>(); }
