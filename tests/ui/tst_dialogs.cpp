// The real message, question, error and input boxes: their texts often carry what came from
// outside (a name typed at the till, a mail server's reply), so markup in them is shown as
// the characters it is made of, never rendered.

#include "Dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// What the box that opened showed: its text and whether every label in it shows plain text.
struct Seen {
    bool found = false;
    QStringList labelTexts;
    bool allPlain = true;
    int boxFormat = -1; // QMessageBox::textFormat(), -1 for a box of another kind
};

// Looks at the first modal box that opens, then closes it (Cancel, or "No" for a question).
void inspectNextBox(Seen& seen) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &seen] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        seen.found = true;
        for (QLabel* label : modal->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisible())
                continue;
            seen.labelTexts << label->text();
            seen.allPlain = seen.allPlain && label->textFormat() == Qt::PlainText;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            seen.boxFormat = box->textFormat();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        timer->deleteLater();
    });
    timer->start();
}

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void init() { dialogs::setResponder({}); }
    void outsideTextIsShownAsTyped_data();
    void outsideTextIsShownAsTyped();
};

void TestDialogs::outsideTextIsShownAsTyped_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    const QStringList texts{"<b>x</b>", "<img src=\"file:///etc/passwd\">",
                            "Server: 535 <a href=\"http://evil\">přihlásit</a>"};
    for (const QString entry : {"message", "ask", "error", "input"})
        for (const QString& text : texts)
            QTest::newRow(qPrintable(entry + ": " + text)) << entry << text;
}

void TestDialogs::outsideTextIsShownAsTyped() {
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QWidget parent;
    parent.show();
    Seen seen;
    inspectNextBox(seen);
    if (entry == "message")
        dialogs::message(&parent, text);
    else if (entry == "ask")
        QVERIFY(!dialogs::ask(&parent, text));
    else if (entry == "error")
        dialogs::error(&parent, text);
    else
        QVERIFY(!dialogs::input(&parent, "Účet", text, "Stůl 1"));
    dialogs::takeShown();
    QVERIFY(seen.found);
    QVERIFY2(seen.labelTexts.contains(text), qPrintable(seen.labelTexts.join(" | ")));
    QVERIFY2(seen.allPlain, qPrintable(seen.labelTexts.join(" | ")));
    if (entry != "input")
        QCOMPARE(seen.boxFormat, int(Qt::PlainText));
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
