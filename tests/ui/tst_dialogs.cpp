// The dialogs the program opens, for real: the file dialogs are its own and read-only for the
// file system (their context menu offers no rename, delete or new folder); the message,
// question, error and input boxes show what came from outside (a name typed at the till, a
// mail server's reply) as the characters it is made of, never as markup.

#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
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
    void fileDialogsAreReadOnly_data();
    void fileDialogsAreReadOnly();
    void outsideTextIsShownAsTyped_data();
    void outsideTextIsShownAsTyped();
};

void TestDialogs::fileDialogsAreReadOnly_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("open") << int(dialogs::Kind::OpenFile);
    QTest::newRow("save") << int(dialogs::Kind::SaveFile);
    QTest::newRow("folder") << int(dialogs::Kind::Folder);
}

void TestDialogs::fileDialogsAreReadOnly() {
    QFETCH(int, kind);
    QTemporaryDir folder;
    bool seen = false;
    bool readOnly = false;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        readOnly = dialog->testOption(QFileDialog::ReadOnly) &&
                   dialog->testOption(QFileDialog::DontUseNativeDialog);
        dialog->reject();
    });
    poll.start();
    std::optional<QString> chosen;
    switch (dialogs::Kind(kind)) {
    case dialogs::Kind::OpenFile:
        chosen = dialogs::openFile(nullptr, "Otevřít", folder.path(), "Vše (*)", {});
        break;
    case dialogs::Kind::SaveFile:
        chosen = dialogs::saveFile(nullptr, "Uložit", folder.path(), "Vše (*)", "txt");
        break;
    default:
        chosen = dialogs::folder(nullptr, "Složka", folder.path());
        break;
    }
    QVERIFY(seen);
    QVERIFY(readOnly);
    QVERIFY(!chosen);
}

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
    dialogs::setResponder({});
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
