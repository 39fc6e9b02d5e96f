// SPDX-License-Identifier: GPL-3.0-or-later
// The one test of a monkey executable: its program under random events.
#include <QTest>

#include "monkey.h"
#include "scopedmarks.h"

class MonkeyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        program_ = monkey::MakeProgram();
        QCoreApplication::setApplicationName(program_->name());
    }

    void randomEvents() {
        const QString failure = monkey::Run(*program_, monkey::OptionsFromEnvironment(20240611));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void cleanupTestCase() { program_.reset(); }

private:
    std::unique_ptr<monkey::Program> program_;
    // Every test of the class reads and writes numbers with the German marks.
    testsupport::GermanMarks germanMarks_;
};

QTEST_MAIN(MonkeyTest)
#include "monkey_main.moc"
