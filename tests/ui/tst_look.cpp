// The LED displays: a value is shown whole or not at all, whatever the display was made for.

#include "Look.h"

#include <QLCDNumber>
#include <QTest>

class TestLook : public QObject {
    Q_OBJECT
private slots:
    void displayShowsTheWholeValue_data();
    void displayShowsTheWholeValue();
};

void TestLook::displayShowsTheWholeValue_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("digits");
    QTest::newRow("fits") << "999999" << 6;
    QTest::newRow("one digit too many") << "1234567" << 7;
    QTest::newRow("negative, wider than the display") << "-12345678" << 9;
    QTest::newRow("the largest stored number") << "2147483647" << 10;
    QTest::newRow("a clock") << "00:00:00" << 8;
}

void TestLook::displayShowsTheWholeValue() {
    QFETCH(QString, shown);
    QFETCH(int, digits);
    QWidget parent;
    QLCDNumber* led = look::makeLed(6, &parent, "led");
    look::showOnLed(led, 42);
    // As text and as a number: QLCDNumber alone cuts the text and keeps old digits for the
    // number.
    for (bool asNumber : {false, true}) {
        bool isNumber = false;
        const qint64 value = shown.toLongLong(&isNumber);
        if (asNumber && !isNumber)
            continue;
        if (asNumber)
            look::showOnLed(led, value);
        else
            look::showOnLed(led, shown);
        QCOMPARE(led->digitCount(), digits);
        if (isNumber) {
            QCOMPARE(qint64(led->value()), value);
            QVERIFY(!led->checkOverflow(double(value)));
        }
    }
    // A short value again: the display's own width.
    look::showOnLed(led, 7);
    QCOMPARE(led->digitCount(), 6);
    QCOMPARE(led->intValue(), 7);
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
