// The template editor of the settings (tab "Tisk účtenek") through its buttons and file
// dialogs: it opens and saves only receipt templates of the Templates folder. Whatever path
// the dialog returns (a data file, a file outside the data directory, a symbolic link, a
// detour through ".." or through a linked folder) the editor neither shows nor writes
// anything but a template, says why in the error box, and every file stays byte-identical.

#include "Announcer.h"
#include "Autostart.h"
#include "IniFile.h"
#include "PrintTab.h"
#include "ScreenTestSupport.h"
#include "SettingsScreen.h"
#include "TestSupport.h"
#include "UserInput.h"
#include "UserService.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using testsupport::crlfLines;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

const QStringList DefaultTemplate{"[Global]", "Lines=1", "Title=Bar"};

// The settings screen over a data directory with its users and templates, a folder outside
// it, and the links of the cases: Templates/odkaz.tpl leads to security.dat, Templates/ven to
// the outside folder. File dialogs answer `chosenFile`.
struct Fixture {
    TempDir dir;
    TempDir outside;
    TempDir autostartDir;
    Session session;
    Announcer announcer;
    Context context{session, announcer, {}};
    Autostart autostart{autostartDir.path(), QStringLiteral("/opt/orvana/bin/orvana")};
    std::unique_ptr<SettingsScreen> screen;
    std::optional<QString> chosenFile;

    Fixture() {
        announcer.stopFlushTimer();
        session.setDataDir(DataDir(dir.path()));
        UserService(session).writeDefaultFileIfMissing();
        writeFile(dir.file("orvconfig.cfg"), crlfLines({"[Global]", "EncodeTest=OK"}));
        writeFile(dir.file("Templates/default.tpl"), crlfLines(DefaultTemplate));
        writeFile(dir.file("Templates/jine.tpl"), crlfLines({"[Global]", "Title=Kavárna"}));
        writeFile(outside.file(".profile"), "export PATH=/usr/bin\n");
        QFile::link(dir.file("security.dat"), dir.file("Templates/odkaz.tpl"));
        QFile::link(outside.path(), dir.file("Templates/ven"));
        testsupport::answerDialogsInCzech();
        dialogs::setFileResponder([this](dialogs::Kind, const QString&) { return chosenFile; });
        screen = std::make_unique<SettingsScreen>(context, autostart);
    }
    ~Fixture() {
        testsupport::restoreDialogs();
        dialogs::setFileResponder({});
    }
    // Shows the screen and brings the template editor's tab to the front.
    void open() {
        screen->hide();
        screen->show();
        QApplication::setActiveWindow(screen.get());
        QTabWidget* tabs = screen->PageControl1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(editor()))
                testsupport::chooseTab(tabs, i);
        announcer.flush();
        dialogs::takeShown();
    }
    QPlainTextEdit* editor() const { return screen->findChild<QPlainTextEdit*>("Sablona"); }
    QAbstractButton* button(const char* name) const {
        return screen->findChild<QAbstractButton*>(name);
    }
    // Every file of the data directory and of the outside folder, links as where they lead.
    QMap<QString, QByteArray> files() const {
        QMap<QString, QByteArray> all;
        for (const QString& root : {dir.path(), outside.path()}) {
            QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QFileInfo info(path);
                all.insert(path, info.isSymLink() ? "-> " + info.symLinkTarget().toUtf8()
                                                  : readFile(path));
            }
        }
        return all;
    }
};

} // namespace

class TestTemplateEditor : public QObject {
    Q_OBJECT
private slots:
    void openAndSave_data();
    void openAndSave();
    void aRememberedFileThatIsNoTemplateIsNotShown();
};

void TestTemplateEditor::openAndSave_data() {
    QTest::addColumn<QString>("button"); // "OtevritBut" or "UlozitSablonuBut"
    // Relative to the data directory; "<outside>" is the folder outside it.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("allowed");
    const QString open = "OtevritBut";
    const QString save = "UlozitSablonuBut";
    QTest::newRow("open a template") << open << "Templates/jine.tpl" << true;
    QTest::newRow("open security.dat") << open << "security.dat" << false;
    QTest::newRow("open orvconfig.cfg") << open << "orvconfig.cfg" << false;
    QTest::newRow("open a file outside") << open << "<outside>/.profile" << false;
    QTest::newRow("open a link to security.dat") << open << "Templates/odkaz.tpl" << false;
    QTest::newRow("open Templates/../security.dat") << open << "Templates/../security.dat" << false;
    QTest::newRow("save a new template") << save << "Templates/novy.tpl" << true;
    QTest::newRow("save over a template") << save << "Templates/jine.tpl" << true;
    QTest::newRow("save over security.dat") << save << "security.dat" << false;
    QTest::newRow("save over a file outside") << save << "<outside>/.profile" << false;
    QTest::newRow("save over a link to security.dat") << save << "Templates/odkaz.tpl" << false;
    QTest::newRow("save through a linked folder") << save << "Templates/ven/novy.tpl" << false;
    QTest::newRow("save Templates/../security.dat") << save << "Templates/../security.dat" << false;
    QTest::newRow("save a template outside Templates") << save << "novy.tpl" << false;
}

// Each row: the editor shows default.tpl, an edited text for a save; the button, the dialog
// answering the path. Allowed: the file is loaded, or written with the editor's lines and
// remembered as LastTemplate. Refused: the error box says why, the editor keeps its text and
// no file anywhere changes.
void TestTemplateEditor::openAndSave() {
    QFETCH(QString, button);
    QFETCH(QString, path);
    QFETCH(bool, allowed);
    Fixture f;
    path = path.startsWith("<outside>") ? path.replace("<outside>", f.outside.path())
                                        : f.dir.file(path);
    f.open();
    QCOMPARE(f.editor()->toPlainText(), DefaultTemplate.join('\n'));
    const bool saving = button == "UlozitSablonuBut";
    const QString edited = "[Global]\nLines=1\nTitle=Kavárna U Mostu";
    if (saving)
        testsupport::typeInto(f.editor(), edited);
    const auto before = f.files();

    f.chosenFile = path;
    testsupport::click(f.button(qPrintable(button)));
    QStringList shown = dialogs::takeShown();
    shown.removeIf([](const QString& s) { return s.startsWith("file: "); }); // the dialog itself
    if (allowed) {
        QCOMPARE(shown, QStringList{});
        if (saving)
            QCOMPARE(readFile(path), crlfLines(edited.split('\n')));
        else
            QCOMPARE(f.editor()->toPlainText(), QString("[Global]\nTitle=Kavárna"));
        IniFile::forgetLoadedFiles();
        QCOMPARE(IniFile(f.dir.file("orvconfig.cfg")).readString("Global", "LastTemplate", {}),
                 path);
        return;
    }
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: Šablon") &&
                 shown[0].contains("jen soubory .tpl ve složce Templates"),
             qPrintable(shown[0]));
    QCOMPARE(f.editor()->toPlainText(), saving ? edited : DefaultTemplate.join('\n'));
    QCOMPARE(f.files(), before);
}

// LastTemplate naming security.dat (left by an older version, or written by hand) does not
// bring the users file into the editor when the screen is shown.
void TestTemplateEditor::aRememberedFileThatIsNoTemplateIsNotShown() {
    Fixture f;
    {
        IniFile ini(f.dir.file("orvconfig.cfg"));
        ini.writeString("Global", "LastTemplate", f.dir.file("security.dat"));
        ini.commit();
    }
    f.open();
    QVERIFY(!f.editor()->toPlainText().contains("ADMIN"));
    QCOMPARE(dialogs::takeShown(), QStringList{});

    IniFile::forgetLoadedFiles();
    {
        IniFile ini(f.dir.file("orvconfig.cfg"));
        ini.writeString("Global", "LastTemplate", f.dir.file("Templates/jine.tpl"));
        ini.commit();
    }
    f.open();
    QCOMPARE(f.editor()->toPlainText(), QString("[Global]\nTitle=Kavárna"));
}

QTEST_MAIN(TestTemplateEditor)
#include "tst_templateeditor.moc"
