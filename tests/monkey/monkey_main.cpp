// SPDX-License-Identifier: GPL-3.0-or-later
// The one test of a monkey executable: its program under random events.
#include <QTest>

#include "monkey.h"
#include "numtext.h"

class MonkeyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        program_ = monkey::MakeProgram();
        QCoreApplication::setApplicationName(program_->name());
        numtext::SetMarks(",", ".");
    }

    void randomEvents() {
        const QString failure = monkey::Run(*program_, monkey::OptionsFromEnvironment(20240611));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void cleanupTestCase() { program_.reset(); }

private:
    std::unique_ptr<monkey::Program> program_;
};

QTEST_MAIN(MonkeyTest)
#include "monkey_main.moc"
