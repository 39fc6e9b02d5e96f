// SPDX-License-Identifier: GPL-3.0-or-later
#include "monkey.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <pthread.h>
#include <time.h>
#include <thread>

#include "errorbox.h"
#include "fonts.h"
#include "numtext.h"
#include "surface.h"
#include "testsupport.h"

namespace monkey {

std::uint64_t Random::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

int Random::below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

int Random::between(int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(std::int64_t{hi} - lo + 1);
    return static_cast<int>(lo + static_cast<std::int64_t>(next() % span));
}

bool Random::chance(double p) { return static_cast<double>(next() >> 11) * 0x1p-53 < p; }

// ---------------------------------------------------------------- texts

namespace {

QString digits(Random& random, int count) {
    QString s;
    for (int i = 0; i < count; ++i) s += QChar(u'0' + random.below(10));
    return s;
}

QString sign(Random& random) {
    const int s = random.below(5);
    return s == 0 ? QStringLiteral("-") : s == 1 ? QStringLiteral("+") : QString();
}

QString mark(Random& random) { return random.chance(0.7) ? QStringLiteral(",") : QStringLiteral("."); }

QString decimal(Random& random) {
    return sign(random) + digits(random, random.below(5)) + mark(random) + digits(random, random.below(5));
}

QString exponentForm(Random& random) {
    static const std::vector<int> exponents = {0, 1, 2, 5, 9, 38, 300, 307, 308, 309, 310, 320, 323, 324, 330, 400, 5000, 99999};
    QString mantissa = random.chance(0.5) ? digits(random, random.between(1, 3)) : decimal(random);
    const QString e = random.chance(0.8) ? QStringLiteral("e") : QStringLiteral("E");
    const int s = random.below(3);
    const QString esign = s == 0 ? QStringLiteral("-") : s == 1 ? QStringLiteral("+") : QString();
    if (random.chance(0.05)) return mantissa + e + esign;  // no exponent digits
    return mantissa + e + esign + QString::number(random.pick(exponents));
}

QString hexForm(Random& random) {
    static const std::vector<QString> prefixes = {"$", "$", "0x", "0X", "x", "X", "-$", "$-", "+$", "-0x"};
    static const QString hexDigits = QStringLiteral("0123456789abcdefABCDEF");
    QString s = random.pick(prefixes);
    const int count = random.chance(0.2) ? random.between(9, 20) : random.below(9);
    for (int i = 0; i < count; ++i) s += hexDigits[random.below(static_cast<int>(hexDigits.size()))];
    return s;
}

QString longDigits(Random& random) {
    QString s = sign(random) + digits(random, random.between(20, 400));
    if (random.chance(0.3)) s.insert(random.between(1, static_cast<int>(s.size())), mark(random));
    if (random.chance(0.2)) s += QStringLiteral("e-") + digits(random, random.between(1, 4));
    return s;
}

QString soup(Random& random) {
    static const std::vector<QString> pieces = {"0", "1", "5", "9", "+", "-", ",", ".", "e", "E", "$", "x", "X",
                                                " ", "a", "F", "ü", "ß", "€", "😀", "\u00A0"};
    QString s;
    const int count = random.between(1, 12);
    for (int i = 0; i < count; ++i) s += random.pick(pieces);
    return s;
}

}  // namespace

QString WholeNumber(Random& random, int lo, int hi) { return QString::number(random.between(lo, hi)); }

QString AnyText(Random& random) {
    static const std::vector<QString> edges = {"2147483647", "-2147483648", "2147483648", "-2147483649", "4294967295",
                                               "4294967296", "0", "-0", "+0", "000000000000000000042", "1.7976931348623157e308",
                                               "4,9e-324", "2,2250738585072014e-308"};
    static const std::vector<QString> blanks = {"", " ", "   ", " 12", "12 ", "1 2", "\u00A0", "1\u00A0000", " , ", " -1"};
    static const std::vector<QString> signs = {"+", "-", "--1", "+-3", "-+", "++5", "-,", "+e", "-$", ",", ".", "e"};
    static const std::vector<QString> letters = {"ü", "ß", "€", "😀", "１２", "٣", "grün", "Grün", "1€", "½", "²",
                                                 "Ⅷ", "12😀", "ｅ", "\u22125", "3,5€", "Straße", "рот", "👍🏽"};
    static const std::vector<QString> grouped = {"1.000", "1.000,5", "1,000.5", "1.234.567", "12.5", "1,5,5", "1..5", ",,"};
    switch (random.below(13)) {
        case 0: return WholeNumber(random, -20, 20);
        case 1: {
            const auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(random.next())) >> random.below(32);
            return (v >= 0 && random.chance(0.2) ? QStringLiteral("+") : QString()) + QString::number(v);
        }
        case 2: return random.pick(edges);
        case 3: return decimal(random);
        case 4: return exponentForm(random);
        case 5: return hexForm(random);
        case 6: return random.pick(blanks);
        case 7: return random.pick(signs);
        case 8: return longDigits(random);
        case 9: return random.pick(letters);
        case 10: return soup(random);
        case 11: return QString();
        default: return random.pick(grouped);
    }
}

// ---------------------------------------------------------------- verdicts

namespace {

QString quoted(const std::string& text) {
    QString q = QString::fromStdString(text);
    if (q.size() > 80) q = q.left(77) + QStringLiteral("...");
    return u'"' + q + u'"';
}

QString quoted(const QString& text) { return quoted(text.toStdString()); }

}  // namespace

void Verdict::expectText(const frame::Form& form, const std::string& field, const std::string& expected) {
    const std::string actual = form.edit(field).text();
    if (actual != expected)
        fail(QStringLiteral("%1 shows %2, the rules give %3")
                 .arg(QString::fromStdString(field), quoted(actual), quoted(expected)));
}

void Verdict::expectUnchanged(const frame::Form& form, const std::string& field) {
    const std::string actual = form.edit(field).text();
    if (actual != before(field))
        fail(QStringLiteral("%1 changed from %2 to %3 by a failed click")
                 .arg(QString::fromStdString(field), quoted(before(field)), quoted(actual)));
}

void Verdict::expectEqual(const QString& what, const QString& actual, const QString& expected) {
    if (actual != expected) fail(QStringLiteral("%1: %2, expected %3").arg(what, quoted(actual), quoted(expected)));
}

bool Verdict::expectOutcome(const QStringList& reports, const std::function<void()>& compute) {
    QStringList expected;
    if (const std::optional<std::string> failure = testsupport::FailureMessage(compute))
        expected << frame::ErrorText(*failure);
    if (reports != expected)
        fail(QStringLiteral("reports [%1], expected [%2]").arg(reports.join(" | "), expected.join(" | ")));
    return expected.isEmpty();
}

void Verdict::expectResult(const QStringList& reports, const frame::Form& form, const std::string& field,
                           const std::function<std::string()>& compute) {
    std::string result;
    if (expectOutcome(reports, [&] { result = compute(); }))
        expectText(form, field, result);
    else
        expectUnchanged(form, field);
}

QStringList Drawn(const frame::Form& form) { return testsupport::DrawnTexts(form); }

QStringList Kept(const std::function<void(const std::function<void(int, int, const std::string&)>&)>& draw) {
    struct Box {
        int left, top, right;  // right: one past the text's advance
        QString text;
    };
    const QFontMetrics metrics(frame::WindowFont());
    std::vector<Box> boxes;
    draw([&](int x, int y, const std::string& text) {
        if (text.empty()) return;
        const QString q = QString::fromStdString(text);
        boxes.push_back({x, y, x + metrics.horizontalAdvance(q), q});
    });
    // All boxes are one line high, so one covers another only where both
    // start on the same y.
    std::map<int, std::vector<std::size_t>> byTop;
    for (std::size_t i = 0; i < boxes.size(); ++i) byTop[boxes[i].top].push_back(i);
    std::vector<bool> covered(boxes.size());
    for (const auto& [top, line] : byTop)
        for (std::size_t a = 0; a < line.size(); ++a)
            for (std::size_t b = a + 1; b < line.size(); ++b) {
                const Box &earlier = boxes[line[a]], &later = boxes[line[b]];
                if (later.left <= earlier.left && later.right >= earlier.right) {
                    covered[line[a]] = true;
                    break;
                }
            }
    QStringList out;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (!covered[i]) out << QStringLiteral("%1,%2:%3").arg(boxes[i].left).arg(boxes[i].top).arg(boxes[i].text);
    return out;
}

// ---------------------------------------------------------------- options

Options OptionsFromEnvironment(std::uint64_t seed) {
    Options options{seed, 10000, kHangSeconds};
    bool ok = false;
    if (const auto s = qEnvironmentVariable("MONKEY_SEED").toULongLong(&ok); ok) options.seed = s;
    if (const int n = qEnvironmentVariableIntValue("MONKEY_EVENTS", &ok); ok && n > 0) options.events = n;
    if (const double h = qEnvironmentVariable("MONKEY_HANG_SECONDS").toDouble(&ok); ok && h > 0) options.hangSeconds = h;
    return options;
}

// ---------------------------------------------------------------- the run

namespace {

using Clock = std::chrono::steady_clock;

// The processor time a thread has used, readable from any other thread.
class ThreadClock {
public:
    // The calling thread's clock.
    ThreadClock() {
        if (pthread_getcpuclockid(pthread_self(), &id_) != 0) id_ = CLOCK_THREAD_CPUTIME_ID;
    }
    std::chrono::duration<double> now() const {
        timespec t{};
        clock_gettime(id_, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }

private:
    clockid_t id_{};
};

// Aborts the process when the handling of one event has used more processor
// time of the event-loop thread than the limit: a timer of that thread
// cannot fire while a click still runs, so another thread watches. The
// monkey's own checks within the event are paused out, and time the thread
// waits for its turn on a busy machine is no processor time of its own.
class Watchdog {
public:
    explicit Watchdog(double seconds)
        : limit_(std::chrono::duration<double>(seconds)), thread_([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void begin(const QString& event) {
        std::lock_guard lock(mutex_);
        event_ = event.toStdString();
        spent_ = {};
        since_ = eventLoop_.now();
        running_ = true;
    }
    void pause() {
        std::lock_guard lock(mutex_);
        if (!running_) return;
        spent_ += eventLoop_.now() - since_;
        running_ = false;
        paused_ = true;
    }
    void resume() {
        std::lock_guard lock(mutex_);
        if (!paused_) return;
        paused_ = false;
        since_ = eventLoop_.now();
        running_ = true;
    }
    void end() {
        std::lock_guard lock(mutex_);
        running_ = paused_ = false;
    }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            wake_.wait_for(lock, std::chrono::milliseconds(500));
            if (running_ && spent_ + (eventLoop_.now() - since_) > limit_) {
                std::fprintf(stderr, "HANG: one event has used more than %g s of processor time: %s\n", limit_.count(),
                             event_.c_str());
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    const ThreadClock eventLoop_;  // made on the thread that makes the watchdog
    const std::chrono::duration<double> limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false, running_ = false, paused_ = false;
    std::string event_;
    std::chrono::duration<double> spent_{}, since_{};
    std::thread thread_;
};

// The longest time the event loop went without an iteration while an
// event was performed, a click's handler included: a posted event comes back
// at every iteration of the loop (a handler's processEvents too), and the
// gaps between its arrivals are the stalls. No timer is involved.
class StallMeter : public QObject {
public:
    void begin() {
        active_ = true;
        longest_ = 0;
        last_ = Clock::now();
        if (!posted_) post();
    }
    // An input event of the monkey's own, sent straight to its widget: a
    // user's would come through an iteration of the loop, so this counts as one.
    void input() {
        if (active_) note();
    }
    // The monkey's own checks within an event are no stall of the window.
    void pause() {
        input();
        paused_ = active_;
        active_ = false;
    }
    void resume() {
        if (!paused_) return;
        paused_ = false;
        active_ = true;
        last_ = Clock::now();
        if (!posted_) post();
    }
    // The event's longest stall, in ms.
    double end() {
        note();
        active_ = false;
        return longest_;
    }

protected:
    void customEvent(QEvent* event) override {
        if (event->type() != QEvent::User) return;
        posted_ = false;
        if (!active_) return;
        note();
        post();
    }

private:
    void note() {
        const auto now = Clock::now();
        longest_ = std::max(longest_, std::chrono::duration<double, std::milli>(now - last_).count());
        last_ = now;
    }
    void post() {
        posted_ = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

    bool active_ = false, posted_ = false, paused_ = false;
    double longest_ = 0;
    Clock::time_point last_;
};

enum class EventKind { Type, Click, Key };

struct Event {
    EventKind kind;
    std::string target;  // field, button, or the focused control for a key
    QString text;        // typed text
    int key = 0;
};

QString keyName(int key) {
    switch (key) {
        case Qt::Key_Tab: return QStringLiteral("Tab");
        case Qt::Key_Backtab: return QStringLiteral("Shift+Tab");
        case Qt::Key_Space: return QStringLiteral("Space");
        case Qt::Key_Return: return QStringLiteral("Return");
        default: return QStringLiteral("Escape");
    }
}

struct ButtonFigures {
    int clicks = 0, failed = 0;
};

class Runner {
public:
    Runner(Program& program, const Options& options)
        : program_(program), options_(options), random_(options.seed), mix_(program.mix()) {}

    QString run();

private:
    void open();
    void connectButtons();
    void onClicked(const std::string& button);
    Event draw();
    void perform(const Event& event);
    void typeInto(QLineEdit* field, const QString& text);
    QString describe(const Event& event) const;
    QString inputs() const;
    void checkAfter(const Event& event);
    QString failure(int index) const;
    const std::string& weighted(const std::vector<std::string>& names, const std::map<std::string, int>& weights);

    Program& program_;
    const Options options_;
    Random random_;
    const Mix mix_;
    testsupport::ErrorRecorder errors_;
    std::unique_ptr<frame::Form> form_;
    std::vector<std::string> fields_, buttons_;
    std::string closeButton_;
    Verdict verdict_;

    // The event under way.
    std::vector<std::string> clicked_;
    bool closedByButton_ = false;
    qsizetype reportsSeen_ = 0;
    Clock::time_point released_;
    double clickMs_ = 0;  // from the button's release to the end of its handler

    // Figures.
    std::deque<QString> recent_;
    std::map<std::string, ButtonFigures> buttonFigures_;
    int counts_[3] = {0, 0, 0};
    int windows_ = 0;
    std::size_t mostDrawn_ = 0;
    double slowest_ = -1, slowestClick_ = -1, longestStall_ = -1;
    QString slowestEvent_, slowestClickEvent_, longestStallEvent_;
    StallMeter stalls_;
    std::unique_ptr<Watchdog> watchdog_;
    QString clickInputs_;
};

const std::string& Runner::weighted(const std::vector<std::string>& names, const std::map<std::string, int>& weights) {
    auto weight = [&](const std::string& name) {
        const auto found = weights.find(name);
        return found == weights.end() ? 1 : found->second;
    };
    int total = 0;
    for (const auto& name : names) total += weight(name);
    int r = random_.below(total);
    for (const auto& name : names) {
        r -= weight(name);
        if (r < 0) return name;
    }
    return names.back();
}

void Runner::open() {
    form_ = program_.open();
    ++windows_;
    fields_.clear();
    buttons_.clear();
    closeButton_.clear();
    for (const frame::Control& control : form_->description().controls) {
        if (control.kind == frame::Kind::Edit) fields_.push_back(control.name);
        if (control.kind == frame::Kind::Button) buttons_.push_back(control.name);
        if (control.kind == frame::Kind::CloseButton) closeButton_ = control.name;
    }
    connectButtons();
    if (!testsupport::ShowAndActivate(*form_)) verdict_.fail(QStringLiteral("the window did not become active"));
}

// The frame's handler is connected first, so these run once it has finished;
// a button is released just before its click, which times the handler.
void Runner::connectButtons() {
    for (const std::string& name : buttons_) {
        QPushButton* button = form_->button(name);
        QObject::connect(button, &QPushButton::released, form_.get(), [this] { released_ = Clock::now(); });
        QObject::connect(button, &QPushButton::clicked, form_.get(), [this, name] { onClicked(name); });
    }
    if (!closeButton_.empty())
        QObject::connect(form_->button(closeButton_), &QPushButton::clicked, form_.get(), [this] { closedByButton_ = true; });
}

void Runner::onClicked(const std::string& button) {
    const QStringList& all = errors_.reports();
    const QStringList reports = all.mid(reportsSeen_);
    reportsSeen_ = all.size();
    clicked_.push_back(button);
    clickMs_ = std::chrono::duration<double, std::milli>(Clock::now() - released_).count();
    ButtonFigures& figures = buttonFigures_[button];
    ++figures.clicks;
    if (!reports.isEmpty()) ++figures.failed;
    watchdog_->pause();
    stalls_.pause();
    program_.clicked(*form_, button, reports, verdict_);
    stalls_.resume();
    watchdog_->resume();
}

Event Runner::draw() {
    const int r = random_.below(mix_.type + mix_.click + mix_.key);
    if (r < mix_.type) {
        const std::string& field = weighted(fields_, mix_.fields);
        return {EventKind::Type, field, program_.text(random_, field)};
    }
    if (r < mix_.type + mix_.click) {
        if (!closeButton_.empty() && random_.chance(mix_.close)) return {EventKind::Click, closeButton_, {}};
        return {EventKind::Click, weighted(buttons_, mix_.buttons), {}};
    }
    static const std::vector<int> keys = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape};
    int key = random_.pick(keys);
    const QWidget* focus = QApplication::focusWidget();
    const std::string target = focus ? focus->objectName().toStdString() : std::string();
    if ((key == Qt::Key_Space || key == Qt::Key_Return) && !target.empty() && target == closeButton_ &&
        !random_.chance(mix_.closeByKey))
        key = Qt::Key_Tab;
    return {EventKind::Key, target, {}, key};
}

void Runner::typeInto(QLineEdit* field, const QString& text) {
    testsupport::Type(field, text, [this] { stalls_.input(); });
}

void Runner::perform(const Event& event) {
    switch (event.kind) {
        case EventKind::Type: typeInto(form_->edit(event.target).widget(), event.text); break;
        case EventKind::Click: QTest::mouseClick(form_->button(event.target), Qt::LeftButton); break;
        case EventKind::Key: {
            QWidget* focus = QApplication::focusWidget();
            if (!focus) focus = form_.get();
            const auto modifiers = event.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
            QTest::keyClick(focus, static_cast<Qt::Key>(event.key), modifiers);
            // Return on a button clicks it a moment later, as the button
            // shows itself pressed first: wait for that click.
            if (auto* button = qobject_cast<QPushButton*>(focus)) {
                QPointer<QPushButton> guard(button);
                if (!QTest::qWaitFor([&] { return !guard || !guard->isDown(); }, testsupport::kPatienceMs))
                    verdict_.fail(QStringLiteral("%1 stayed pressed after %2").arg(button->objectName(), keyName(event.key)));
            }
            break;
        }
    }
    QCoreApplication::processEvents();
}

QString Runner::inputs() const {
    QStringList parts;
    for (const std::string& field : fields_) parts << QString::fromStdString(field) + u'=' + quoted(form_->edit(field).text());
    return parts.join(u' ');
}

QString Runner::describe(const Event& event) const {
    switch (event.kind) {
        case EventKind::Type: return QStringLiteral("type %1 into %2").arg(quoted(event.text), QString::fromStdString(event.target));
        case EventKind::Click: return QStringLiteral("click %1").arg(QString::fromStdString(event.target));
        default:
            return QStringLiteral("key %1 on %2")
                .arg(keyName(event.key), event.target.empty() ? QStringLiteral("(no focus)") : QString::fromStdString(event.target));
    }
}

void Runner::checkAfter(const Event& event) {
    if (errors_.reports().size() != reportsSeen_) {
        verdict_.fail(QStringLiteral("a report outside any click: %1").arg(errors_.reports().mid(reportsSeen_).join(" | ")));
        reportsSeen_ = errors_.reports().size();
    }
    if (!form_->isVisible()) {
        if (!closedByButton_) verdict_.fail(QStringLiteral("the window closed without its close button"));
        return;  // a closed window is done with
    }
    if (closedByButton_) verdict_.fail(QStringLiteral("the close button left the window open"));

    // Edit fields change only by typing into them or as a clicked button's result.
    const QWidget* focus = QApplication::focusWidget();
    for (const std::string& field : fields_) {
        QLineEdit* widget = form_->edit(field).widget();
        const std::string now = widget->text().toStdString();
        const bool typed = event.kind == EventKind::Type && event.target == field;
        if (typed && !widget->isReadOnly() && widget->text() != event.text)
            verdict_.fail(QStringLiteral("%1 holds %2 after typing %3").arg(QString::fromStdString(field), quoted(now), quoted(event.text)));
        if (now == verdict_.before(field)) continue;
        bool allowed = !widget->isReadOnly() && (typed || (event.kind == EventKind::Key && event.key == Qt::Key_Space &&
                                                          event.target == field && focus == widget));
        for (const std::string& button : clicked_) {
            const auto outputs = program_.outputs(button);
            if (std::find(outputs.begin(), outputs.end(), field) != outputs.end()) allowed = true;
        }
        if (!allowed)
            verdict_.fail(QStringLiteral("%1 changed from %2 to %3 though no rule lets it")
                              .arg(QString::fromStdString(field), quoted(verdict_.before(field)), quoted(now)));
    }

    const std::size_t drawn = form_->surface()->count();
    mostDrawn_ = std::max(mostDrawn_, drawn);
    if (drawn > program_.drawnTextBound())
        verdict_.fail(QStringLiteral("%1 drawn texts kept, more than the %2 the window can show").arg(drawn).arg(program_.drawnTextBound()));
    program_.check(*form_, verdict_);
}

QString Runner::failure(int index) const {
    QString text = QStringLiteral("%1: event %2 of seed %3 broke the rules:\n  %4\nthe events before it, last one first:\n")
                       .arg(program_.name())
                       .arg(index)
                       .arg(options_.seed)
                       .arg(verdict_.problems().join("\n  "));
    for (auto it = recent_.rbegin(); it != recent_.rend(); ++it) text += QStringLiteral("  %1\n").arg(*it);
    text += QStringLiteral("repeat with MONKEY_SEED=%1 MONKEY_EVENTS=%2").arg(options_.seed).arg(index + 1);
    return text;
}

QString Runner::run() {
    std::printf("monkey %s: seed %llu, %d events (MONKEY_SEED, MONKEY_EVENTS to change)\n", program_.name(),
                static_cast<unsigned long long>(options_.seed), options_.events);
    std::fflush(stdout);
    watchdog_ = std::make_unique<Watchdog>(options_.hangSeconds);
    open();
    if (!verdict_.problems().isEmpty()) return failure(-1);

    for (int i = 0; i < options_.events; ++i) {
        const Event event = draw();
        std::map<std::string, std::string> before;
        for (const std::string& field : fields_) before[field] = form_->edit(field).text();
        verdict_.setBefore(std::move(before));
        clicked_.clear();
        closedByButton_ = false;
        const QString description = describe(event);
        const QString atClick = event.kind == EventKind::Type ? QString() : inputs();

        watchdog_->begin(atClick.isEmpty() ? description : description + QStringLiteral(" with ") + atClick);
        const auto start = Clock::now();
        stalls_.begin();
        perform(event);
        const double stall = stalls_.end();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        watchdog_->end();
        if (stall > longestStall_) {
            longestStall_ = stall;
            longestStallEvent_ = QStringLiteral("#%1 %2").arg(i).arg(atClick.isEmpty() ? description : description + QStringLiteral(" with ") + atClick);
        }

        ++counts_[static_cast<int>(event.kind)];
        recent_.push_back(QStringLiteral("#%1 %2").arg(i).arg(description));
        if (recent_.size() > 12) recent_.pop_front();
        if (ms > slowest_) {
            slowest_ = ms;
            slowestEvent_ = QStringLiteral("#%1 %2").arg(i).arg(description);
        }
        if (!clicked_.empty() && clickMs_ > slowestClick_) {
            slowestClick_ = clickMs_;
            slowestClickEvent_ = QStringLiteral("#%1 %2 with %3").arg(i).arg(description, atClick);
        }

        checkAfter(event);
        if (!verdict_.problems().isEmpty()) return failure(i);
        if (!form_->isVisible()) {
            open();
            if (!verdict_.problems().isEmpty()) return failure(i);
        }
    }

    // MONKEY_SHOT=file.png keeps a picture of the window as the last event left it.
    if (const QString shot = qEnvironmentVariable("MONKEY_SHOT"); !shot.isEmpty()) form_->grab().save(shot);

    std::printf("  events: %d typed, %d clicks, %d keys; %d windows opened\n", counts_[0], counts_[1], counts_[2], windows_);
    for (const auto& [button, figures] : buttonFigures_)
        std::printf("  %s: %d clicks, %d reported a failure\n", button.c_str(), figures.clicks, figures.failed);
    std::printf("  most drawn texts kept: %zu (bound %zu)\n", mostDrawn_, program_.drawnTextBound());
    std::printf("  slowest event: %.1f ms, %s\n", slowest_, qPrintable(slowestEvent_));
    std::printf("  slowest click: %.1f ms, %s\n", slowestClick_, qPrintable(slowestClickEvent_));
    std::printf("  longest stall of the event loop: %.1f ms, %s\n", longestStall_, qPrintable(longestStallEvent_));
    std::fflush(stdout);

    QStringList unreached = program_.unreached();
    for (const std::string& button : buttons_) {
        const ButtonFigures& figures = buttonFigures_[button];
        if (figures.clicks == figures.failed)
            unreached << QStringLiteral("no click on %1 succeeded").arg(QString::fromStdString(button));
    }
    if (!unreached.isEmpty())
        return QStringLiteral("%1, seed %2: the events did not reach: %3").arg(program_.name()).arg(options_.seed).arg(unreached.join("; "));
    return {};
}

}  // namespace

QString Run(Program& program, const Options& options) { return Runner(program, options).run(); }

}  // namespace monkey
