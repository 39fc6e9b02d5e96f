// SPDX-License-Identifier: GPL-3.0-or-later
// Long clicks: the progress dialog, "Abbrechen" and Escape putting the window
// back as it was, closing the window during a click, quick clicks unchanged.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "clickprogress.h"
#include "langsam.h"
#include "testsupport.h"

using frame::Form;
using testsupport::DrawnTexts;

namespace {

// Counts the progress dialogs that were shown, over the whole application.
class ShownDialogs : public QObject {
public:
    ShownDialogs() { qApp->installEventFilter(this); }
    ~ShownDialogs() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched)) ++count;
        return false;
    }
};

// Waits, from inside the running click, until the window shows its progress
// dialog, and then runs `act` once on it. Polled by a timer, as the click
// runs the event loop only in its own slices.
class WhenDialogShows : public QObject {
public:
    WhenDialogShows(QWidget& window, std::function<void(QProgressDialog&)> act) : window_(window), act_(std::move(act)) {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }
    bool acted = false;

private:
    void poll() {
        QProgressDialog* dialog = window_.findChild<QProgressDialog*>();
        if (!dialog || !dialog->isVisible() || acted) return;
        // The bar of a known end has moved before the test goes on.
        auto* bar = dialog->findChild<QProgressBar*>();
        if (bar && bar->maximum() > 0 && bar->value() <= 0 && ++polls_ < 100) return;
        acted = true;
        timer_.stop();
        act_(*dialog);
    }

    QWidget& window_;
    std::function<void(QProgressDialog&)> act_;
    QTimer timer_;
    int polls_ = 0;
};

struct WindowState {
    QString dauer, aus, stand, zelle;
    QStringList drawn;
    bool operator==(const WindowState&) const = default;
};

WindowState stateOf(TLangsam& form) {
    return {QString::fromStdString(form.edauer.text()), QString::fromStdString(form.eaus.text()),
            QString::fromStdString(form.lstand.caption()), QString::fromStdString(form.tgitter.cell(1, 1)),
            DrawnTexts(form)};
}

char* toString(const WindowState& state) {
    return QTest::toString(QStringList{state.dauer, state.aus, state.stand, state.zelle, state.drawn.join(u'|')}.join(u' '));
}

// A window with earlier results in place: a field, a caption, a cell and drawn texts.
void prepare(TLangsam& form, const QString& dauer, const QString& gesamt) {
    QVERIFY(testsupport::ShowAndActivate(form));
    testsupport::Type(form, "edauer", dauer);
    testsupport::Type(form, "egesamt", gesamt);
    form.eaus.setText("42");
    form.lstand.setCaption("Stand: alt");
    form.tgitter.setCell(1, 1, "alt");
    form.PutText(10, 200, "alt");
    form.PutText(300, 150, "auch alt");
}

}  // namespace

class ProgressWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName("langsam");
    }

    // A long click shows the dialog: the program's name, the text, a bar
    // (busy where the end is unknown) and "Abbrechen", in front of the
    // window, which takes no input while it shows: keys typed into a field,
    // a click on a button, the close button and its access key all come to
    // nothing.
    void longClickShowsDialog_data() {
        QTest::addColumn<QString>("gesamt");
        QTest::addColumn<bool>("busy");
        QTest::newRow("end unknown: busy bar") << "0" << true;
        QTest::newRow("end known: moving bar") << "100000" << false;
    }
    void longClickShowsDialog() {
        QFETCH(QString, gesamt);
        QFETCH(bool, busy);
        testsupport::ErrorRecorder errors;
        TLangsam form;
        prepare(form, "30000", gesamt);
        QString title, text, button;
        bool dialogActive = false;
        QString typed;
        bool closed = true;
        int maximum = -1, value = -1;
        WhenDialogShows check(form, [&](QProgressDialog& dialog) {
            title = dialog.windowTitle();
            text = dialog.labelText();
            dialogActive = QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }, testsupport::kPatienceMs);
            QWidget* field = form.control("egesamt");
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClicks(field, "77");
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::mouseClick(form.button("bstart"), Qt::LeftButton);
            QTest::keyClick(&form, Qt::Key_C, Qt::AltModifier);
            QTest::mouseClick(form.button("BitBtn1"), Qt::LeftButton);
            typed = QString::fromStdString(form.egesamt.text());
            closed = !form.isVisible();
            const auto buttons = dialog.findChildren<QPushButton*>();
            if (buttons.size() == 1) button = buttons.front()->text();
            if (auto* bar = dialog.findChild<QProgressBar*>()) {
                maximum = bar->maximum();
                value = bar->value();
            }
            dialog.cancel();
        });
        testsupport::Click(form, "bstart");
        QVERIFY(check.acted);
        QCOMPARE(title, QStringLiteral("langsam"));
        QCOMPARE(text, QStringLiteral("Berechnung läuft …"));
        QCOMPARE(button, QStringLiteral("Abbrechen"));
        QVERIFY(dialogActive);
        QCOMPARE(typed, gesamt);
        QVERIFY(!closed);
        if (busy) {
            QCOMPARE(maximum, 0);
        } else {
            QVERIFY(maximum > 0);
            QVERIFY2(value > 0 && value < maximum, qPrintable(QString::number(value)));
        }
        QCOMPARE(form.finished, 0);
        QVERIFY(errors.reports().isEmpty());
    }

    // Every way to cancel ends the click with the window exactly as before
    // it, and no report; the dialog is gone and the window takes input again.
    void cancelPutsWindowBack_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Abbrechen clicked") << 0;
        QTest::newRow("Abbrechen by space") << 1;
        QTest::newRow("Escape") << 2;
        QTest::newRow("dialog's close button") << 3;
    }
    void cancelPutsWindowBack() {
        QFETCH(int, way);
        testsupport::ErrorRecorder errors;
        TLangsam form;
        prepare(form, "20000", "0");
        const WindowState before = stateOf(form);
        WhenDialogShows cancel(form, [&](QProgressDialog& dialog) {
            QPushButton* abbrechen = dialog.findChild<QPushButton*>();
            switch (way) {
                case 0: QTest::mouseClick(abbrechen, Qt::LeftButton); break;
                case 1: QTest::keyClick(abbrechen, Qt::Key_Space); break;
                case 2: QTest::keyClick(&dialog, Qt::Key_Escape); break;
                default: dialog.close(); break;
            }
        });
        testsupport::Click(form, "bstart");  // a loop of 20 s, unless cancelled
        QVERIFY(cancel.acted);
        QCOMPARE(form.finished, 0);
        QCOMPARE(stateOf(form), before);
        QVERIFY(errors.reports().isEmpty());
        QVERIFY(form.findChildren<QProgressDialog*>().isEmpty());
        // The window has the keyboard back, on the button clicked, as after a quick click.
        QTRY_VERIFY_WITH_TIMEOUT(form.isActiveWindow(), testsupport::kPatienceMs);
        QCOMPARE(QApplication::focusWidget(), form.button("bstart"));

        // The next click runs as any other.
        testsupport::Type(form, "edauer", "0");
        testsupport::Click(form, "bstart");
        QCOMPARE(form.finished, 1);
        QCOMPARE(QString::fromStdString(form.eaus.text()), QStringLiteral("fertig"));
    }

    // A failure after a long run is reported as ever, once the progress
    // dialog is gone; what the click changed stays.
    void failureAfterLongRunIsReported() {
        TLangsam form;
        prepare(form, "2000", "0");  // well beyond the dialog's delay, also on a busy machine
        testsupport::Type(form, "efehler", "1");
        QStringList reports;
        int dialogsAtReport = -1;
        const frame::ScopedErrorReporter recording([&](QWidget& window, const QString& text) {
            reports << text;
            dialogsAtReport = static_cast<int>(window.findChildren<QProgressDialog*>().size());
        });
        ShownDialogs shown;
        testsupport::Click(form, "bstart");
        QCOMPARE(shown.count, 1);
        QCOMPARE(reports, QStringList{QStringLiteral("Gleitkommaüberlauf.")});
        QCOMPARE(dialogsAtReport, 0);
        QCOMPARE(QString::fromStdString(form.eaus.text()), QStringLiteral("läuft"));
        QCOMPARE(DrawnTexts(form), (QStringList{"10,200:neu", "40,220:auch neu"}));
    }

    // Closing the window during a long click ends it: the loop stops, the
    // window is closed, nothing is reported.
    void closingWindowEndsClick_data() {
        QTest::addColumn<bool>("dialogShown");
        QTest::newRow("before the dialog shows") << false;
        QTest::newRow("while the dialog shows") << true;
    }
    void closingWindowEndsClick() {
        QFETCH(bool, dialogShown);
        testsupport::ErrorRecorder errors;
        TLangsam form;
        prepare(form, "20000", "0");
        std::unique_ptr<WhenDialogShows> whenShown;
        if (dialogShown)
            whenShown = std::make_unique<WhenDialogShows>(form, [&](QProgressDialog&) { form.close(); });
        else
            QTimer::singleShot(50, &form, [&] { form.close(); });
        testsupport::Click(form, "bstart");
        QCOMPARE(form.finished, 0);
        QVERIFY(!form.isVisible());
        QVERIFY(errors.reports().isEmpty());
        QVERIFY(form.findChildren<QProgressDialog*>().isEmpty());
    }

    // Quick clicks, reporting progress or not, show no dialog and give their result.
    void quickClickShowsNoDialog_data() {
        QTest::addColumn<QString>("dauer");
        QTest::newRow("no report") << "0";
        QTest::newRow("reports for 100 ms") << "100";
    }
    void quickClickShowsNoDialog() {
        QFETCH(QString, dauer);
        testsupport::ErrorRecorder errors;
        TLangsam form;
        prepare(form, dauer, "0");
        ShownDialogs shown;
        QElapsedTimer clock;
        clock.start();
        testsupport::Click(form, "bstart");
        const qint64 took = clock.elapsed();
        QCOMPARE(form.finished, 1);
        // A machine too busy to end the click well within the dialog's delay
        // (a coarse timer may fire up to 5 % early) says nothing about it.
        if (took >= frame::ClickProgress::kShowAfterMs * 9 / 10)
            QSKIP(qPrintable(QStringLiteral("the click took %1 ms on this busy machine").arg(took)));
        QCOMPARE(shown.count, 0);
        QCOMPARE(QString::fromStdString(form.eaus.text()), QStringLiteral("fertig"));
        QVERIFY(errors.reports().isEmpty());
    }

    // Outside a click the progress watches nothing and never cancels.
    void progressOutsideClickIsUnwatched() {
        TLangsam form;
        QCOMPARE(&form.clickProgress(), &progress::Unwatched());
    }

private:
    // Every test of the class reads and writes numbers with the German marks.
    testsupport::GermanMarks germanMarks_;
};

QTEST_MAIN(ProgressWindowTest)
#include "progress_window_test.moc"
