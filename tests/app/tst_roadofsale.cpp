// The road of one sale through the whole wired program: log in on the keypad, open the
// accounts from the main window, put goods on a table, pay it, and look at the files.

#include "AccountsScreen.h"
#include "Announcer.h"
#include "Application.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "LineList.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "PayScreen.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "TestSupport.h"

#include <QDir>
#include <QLCDNumber>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using testsupport::TempDir;

class TestRoadOfSale : public QObject {
    Q_OBJECT

private slots:
    void init() { dialogs::setResponder({[](dialogs::Kind, const QString&) { return true; }, {}}); }
    void cleanup() { dialogs::setResponder({}); }
    void nothingOpensBeforeLogin();
    void loginOpenAddPay();
};

namespace {

struct Program {
    explicit Program(const QString& dir) {
        QDir::setCurrent(dir);
        announcer.stopFlushTimer();
        screens = std::make_unique<ScreenRegistry>(session, announcer);
        main()->Timer1Timer();
    }
    MainWindow* main() const { return screens->mainWindow(); }
    template <class W> W* window(const char* form) const { return qobject_cast<W*>(screens->byForm(form)); }
    void click(QWidget* w, const char* name) {
        auto* b = w->findChild<QAbstractButton*>(name);
        QVERIFY2(b, name);
        QVERIFY2(b->isEnabled(), name);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    Session session;
    Announcer announcer;
    std::unique_ptr<ScreenRegistry> screens;
};

void copyDemo(const QString& to) {
    QCOMPARE(QProcess::execute("cp", {"-r", testsupport::sourceDir() + "/data/demo/.", to}), 0);
}

} // namespace

void TestRoadOfSale::nothingOpensBeforeLogin() {
    TempDir dir;
    copyDemo(dir.path());
    Program p(dir.path());
    p.main()->show();
    QWidget* notice = p.screens->byForm("TForm19");
    for (QPushButton* b : {p.main()->UcetBut, p.main()->SkladBut, p.main()->StatistikyBut, p.main()->ZrcadloBut,
                           p.main()->DiarBut, p.main()->NastaveniBut}) {
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY2(notice->isVisible(), qPrintable(b->objectName()));
        notice->hide();
        QVERIFY(p.main()->isVisible());
    }
}

void TestRoadOfSale::loginOpenAddPay() {
    TempDir dir;
    copyDemo(dir.path());
    Program p(dir.path());
    p.main()->show();

    // Login as ADMIN on the keypad.
    QTest::mouseClick(p.main()->loginbut, Qt::LeftButton);
    auto* login = p.window<LoginWindow>("TForm15");
    QVERIFY(login->isVisible());
    for (const char* key : {"butA", "butD", "butM", "butI", "butN"})
        p.click(login, key);
    login->PIN->setFocus(); // the password field, in lower case
    p.click(login, "capslock");
    for (const char* key : {"butV", "butE", "butM", "butL", "butO"})
        p.click(login, key);
    p.click(login, "okbut");
    QCOMPARE(p.session.currentUser(), QString("ADMIN"));

    // Accounts from the main window; Stůl 1 by its guest button, two beers and a coffee.
    p.main()->show();
    QTest::mouseClick(p.main()->UcetBut, Qt::LeftButton);
    auto* accounts = p.screens->accounts();
    QVERIFY(accounts->isVisible());
    QVERIFY(!p.main()->isVisible());
    QPushButton* table = nullptr;
    for (QPushButton* b : accounts->hosts)
        if (b && b->text() == QString("Stůl 1"))
            table = b;
    QVERIFY(table);
    QTest::mouseClick(table, Qt::LeftButton);
    QCOMPARE(accounts->currentAccount(), QString("Stůl 1"));
    QTest::mouseClick(accounts->categoryButtons[0], Qt::LeftButton);
    const QString beer = accounts->catalog().codeAt(1);
    QTest::mouseClick(accounts->presets[0], Qt::LeftButton);
    QTest::mouseClick(accounts->presets[0], Qt::LeftButton);
    QCOMPARE(accounts->Ucet->count(), 2);
    const IniFile before(dir.file("orvconfig.cfg"));
    const int price = before.readInteger("Catalog", beer + "_Price", 0);
    QVERIFY(price > 0);
    QCOMPARE(accounts->LEDUhrada->value(), double(2 * price));

    // Pay it.
    QTest::mouseClick(accounts->zaplatitbut, Qt::LeftButton);
    auto* pay = p.window<PayScreen>("TForm3");
    QVERIFY(pay->isVisible());
    QCOMPARE(pay->LEDUhradit->value(), double(2 * price));
    QTest::mouseClick(pay->ZaplacenoBut, Qt::LeftButton);

    const IniFile journal(dir.file("orvsold.dat"));
    const int a = journal.readInteger("Day1", "Accounts", 0);
    QCOMPARE(a, 3); // the demo day already holds two settled accounts
    QCOMPARE(journal.readString("Day1", "Account3_Client", {}), QString("Stůl 1"));
    QCOMPARE(journal.readInteger("Day1", "Account3_Items", 0), 2);
    QCOMPARE(journal.readString("Day1", "Account3_Item2", {}), beer);
    QCOMPARE(linelist::load(dir.file("orvclients.dat")), (QStringList{"Stůl 2", "Terasa 1"}));
    QVERIFY(!IniFile(dir.file("orvconfig.cfg")).hasSection("Client_Stůl 1"));

    // Back on the main window the counters show the two demo accounts still open.
    p.main()->show();
    p.main()->FormActivate();
    QCOMPARE(p.main()->hostuted->value(), 2.0);
    QCOMPARE(p.main()->otevreno->value(), 761.0);
}

int main(int argc, char** argv) {
    Application app(argc, argv);
    TestRoadOfSale t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_roadofsale.moc"
