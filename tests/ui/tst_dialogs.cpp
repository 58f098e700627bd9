// The file dialogs the program opens are its own and read-only for the file system: their
// context menu offers no rename, delete or new folder.

#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void fileDialogsAreReadOnly_data();
    void fileDialogsAreReadOnly();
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

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
