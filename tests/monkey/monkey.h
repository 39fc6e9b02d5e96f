// SPDX-License-Identifier: GPL-3.0-or-later
// A monkey for the program windows: thousands of random but repeatable
// events (texts typed into the edit fields, clicks, Tab, Shift+Tab, Space,
// Return, Escape), with the program's rules checked after every one.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "form.h"
#include "program.h"

namespace monkey {

// A repeatable source of choices (splitmix64), the same on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    int below(int n);  // 0 to n - 1
    int between(int lo, int hi);  // lo to hi
    bool chance(double p);
    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

private:
    std::uint64_t state_;
};

// What pupils type: numbers good and bad of every kind, blanks, signs,
// hexadecimal forms, both decimal marks, huge exponents, long digit strings,
// letters beyond ASCII and empty texts.
QString AnyText(Random& random);
// A whole number from lo to hi, as digits.
QString WholeNumber(Random& random, int lo, int hi);

// The findings of one event. The program's checks read the field texts from
// the start of the event and record what breaks its rules.
class Verdict {
public:
    void fail(const QString& problem) { problems_ << problem; }
    const QStringList& problems() const { return problems_; }
    void clear() { problems_.clear(); }

    void setBefore(std::map<std::string, std::string> texts) { before_ = std::move(texts); }
    const std::string& before(const std::string& field) const { return before_.at(field); }

    // A field's text against the one the rules give.
    void expectText(const frame::Form& form, const std::string& field, const std::string& expected);
    // A field as it was at the start of the event.
    void expectUnchanged(const frame::Form& form, const std::string& field);
    // Any two values that must agree.
    void expectEqual(const QString& what, const QString& actual, const QString& expected);

    // Runs the program's own computation of a click. A failure of the number
    // texts or of the arithmetic is the one report the click must have
    // made; a success, no report. True when the computation succeeded.
    bool expectOutcome(const QStringList& reports, const std::function<void()>& compute);
    // A click whose handler writes one field: the text computed, or after a
    // failure the field as it was.
    void expectResult(const QStringList& reports, const frame::Form& form, const std::string& field,
                      const std::function<std::string()>& compute);

private:
    QStringList problems_;
    std::map<std::string, std::string> before_;
};

// The frame's drawn texts of a window, as "x,y:text" in drawing order.
QStringList Drawn(const frame::Form& form);
// What a window keeps of the texts `draw` puts (x, y, text), in the same
// form: each text but the empty ones and those whose box, as wide as the
// window font writes the text and one line high, a later box covers
// completely. Worked out from the font's metrics; nothing is painted.
// Example: "#" at 210,190, then "1.000,00" at 150,190 wide enough to reach
// past 218 → only "150,190:1.000,00" is kept.
QStringList Kept(const std::function<void(const std::function<void(int, int, const std::string&)>&)>& draw);

// How often each kind of event comes, in parts.
struct Mix {
    int type = 50;
    int click = 35;
    int key = 15;
    // Of the clicks, the share on the close button.
    double close = 0.01;
    // Space or Return that would reach the close button: the share sent as
    // drawn; the others become Tab, so that windows live long enough.
    double closeByKey = 0.2;
    // Relative weights; a name not listed weighs 1.
    std::map<std::string, int> fields;
    std::map<std::string, int> buttons;
};

// One program for the monkey: its window, its rules and its event mix.
class Program {
public:
    virtual ~Program() = default;
    virtual const char* name() const = 0;
    // A new window, its creation handler run, as the program starts one.
    virtual std::unique_ptr<frame::Form> open() = 0;
    // The edit fields a button's handler may write.
    virtual std::vector<std::string> outputs(const std::string& button) const = 0;
    // The click on `button` has just run its handler, with `reports` the
    // failure reports it made: its results against the program's rules.
    virtual void clicked(frame::Form& form, const std::string& button, const QStringList& reports, Verdict& verdict) = 0;
    // What holds after every event, beyond the fields' rules.
    virtual void check(const frame::Form& form, Verdict& verdict) {
        (void)form;
        (void)verdict;
    }
    // The most drawn texts the frame may keep for the window; none for a
    // window that draws nothing.
    virtual std::size_t drawnTextBound() const { return 0; }
    // A text to type into a field.
    virtual QString text(Random& random, const std::string& field) {
        (void)field;
        return AnyText(random);
    }
    virtual Mix mix() const { return {}; }
    // After the run: what the events ought to have reached and did not.
    virtual QStringList unreached() const { return {}; }
};

// The processor time of the event-loop thread one event may use before the
// run ends as a hang, in seconds. The slowest click the programs allow,
// 2^31 plain years of renditor's loop, uses about 15 s of a core in an
// optimised build and about four times that under the sanitizers; the limit
// is twice that again. The monkey's own checks are not counted.
inline constexpr double kHangSeconds = 120;

struct Options {
    std::uint64_t seed;
    int events;
    double hangSeconds;  // processor time, see kHangSeconds
};
// The defaults, or MONKEY_SEED, MONKEY_EVENTS and MONKEY_HANG_SECONDS from
// the environment. MONKEY_SHOT names a PNG file for a picture of the window
// after the last event.
Options OptionsFromEnvironment(std::uint64_t seed);

// A window whose one button writes one field, computed from the window's
// inputs (read in the handler's order), and draws nothing.
template <class F>
class OneResult : public Program {
public:
    OneResult(const char* name, std::string field, std::function<std::string(const F&)> result)
        : name_(name), field_(std::move(field)), result_(std::move(result)) {}

    const char* name() const override { return name_; }
    std::unique_ptr<frame::Form> open() override { return frame::MakeWindow<F>(); }
    std::vector<std::string> outputs(const std::string&) const override { return {field_}; }
    void clicked(frame::Form& form, const std::string&, const QStringList& reports, Verdict& verdict) override {
        verdict.expectResult(reports, form, field_, [&] { return result_(static_cast<const F&>(form)); });
    }

private:
    const char* name_;
    std::string field_;
    std::function<std::string(const F&)> result_;
};

// The program under test: each test defines it.
std::unique_ptr<Program> MakeProgram();

// Runs the events on the program's window. Empty when every rule held, else
// what broke, with the seed and the events that led there. Prints the
// figures of the run (slowest event and click with their inputs, the longest
// stall of the event loop, clicks and reports per button, most drawn texts kept).
QString Run(Program& program, const Options& options);

}  // namespace monkey
