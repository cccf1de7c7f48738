/*
 * Tests the main window, the start-up steps around it and the about box. Window tests begin with a
 * Shell, which resets the process-wide state, points the program folder at a temporary one and
 * records exit codes instead of ending the process; it is declared before the window so that it
 * outlives it. The window mirrors shared state that the tests change directly, and a
 * ScriptedHandler answers its questions. The start-up tests call the shell functions directly,
 * mostly with environments built by hand, so their results do not depend on the desktop they run
 * on.
 */
#include "shell/screens/resetState.h"
#include "shell/screens/aboutForm.h"
#include "shell/screens/mainWindow.h"
#include "shell/screens/startup.h"
#include "platform/screens/help.h"
#include "platform/screens/ui.h"
#include "company/backup.h"
#include "company/companyState.h"
#include "platform/files.h"
#include "platform/mainWindowState.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QPushButton>
#include <QTranslator>
#include <QLabel>
#include <QLockFile>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {
// Not to be copied or moved: the program ender it installs holds a pointer to this object.
struct Shell {
    QTemporaryDir dir;
    std::vector<int> ended;
    Shell() {
        shell::resetAllState();
        files::setProgramFolder(dir.path());
        // Choosing exit would otherwise end the test binary; here the code is only noted, so a
        // test can check both that the program ended and with what code.
        ui::setProgramEnder([this](int code) { ended.push_back(code); });
    }
    ~Shell() {
        // Removed before the members go, since the callback writes to the list of exit codes in
        // this object.
        ui::setProgramEnder(nullptr);
        shell::resetAllState();
    }
};
}  // namespace

// The second half changes the shared state after the window was built, which proves that the
// panels are updated on each change and not only filled at construction.
TEST(MainWindow, StartsWithThePromptAndTheMenuButtonDisabled) {
    Shell s;
    MainWindow w;
    w.show();
    EXPECT_EQ(w.companyNamePanel->text(), QStringLiteral("処理する会社を指定してください"));
    EXPECT_EQ(w.referencePanel->text(), QString());
    EXPECT_EQ(w.folderPanel->text(), QString());
    EXPECT_FALSE(w.menuButton->isEnabled());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ミナルカヴィオン"));
    // The panels follow the shell's state.
    mainWindow::setReferenceCaption(QStringLiteral("賃金診断基準日: 2018年12月10日"));
    EXPECT_EQ(w.referencePanel->text(), QStringLiteral("賃金診断基準日: 2018年12月10日"));
    mainWindow::setMenuButtonEnabled(true);
    EXPECT_TRUE(w.menuButton->isEnabled());
}

// Closing the window and the exit action are both covered: the first is answered with no and must
// leave the window open, the second with yes.
TEST(MainWindow, ExitAsksAndEndsOnlyOnYes) {
    Shell s;
    MainWindow w;
    w.show();
    ui::ScriptedHandler script;
    script.answerNo();
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(s.ended.empty());
    // An assertion rather than an expectation, because the lines after it read the last message.
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().text, QStringLiteral("終了しますか？"));
    EXPECT_EQ(script.last().title, QStringLiteral("終了の確認"));
    EXPECT_EQ(script.last().buttons, ui::Buttons::YesNo);

    // Emptied here so that the log compared below holds only what the confirmed exit did.
    help::log().clear();
    script.answerYes();
    w.exitAction->trigger();
    // Ended exactly once, with code 0; the earlier refusal added nothing.
    EXPECT_EQ(s.ended, std::vector<int>{0});
    EXPECT_EQ(help::log(), (QStringList{"close:Hhelp.chm", "close:Chelp.chm", "close:Mhelp.chm", "close:Jhelp.chm",
                                        "close:Shelp.chm"}));
}

TEST(MainWindow, CompanySelectionAsksOnlyWhenACompanyIsOpen) {
    Shell s;
    MainWindow w;
    ui::ScriptedHandler script;
    // No company open: no question (the selection itself shows whatever it shows).
    w.selectCompanyAction->trigger();
    // Only the title of the closing question is ruled out, so other messages from the selection do
    // not fail the test.
    for (const ui::Message& m : script.messages()) EXPECT_NE(m.title, QStringLiteral("データ指定の確認"));
    script.clear();

    // Being open is a matter of state here: a default connection is enough, since the test reads
    // no company data. The caption and folder are set separately because marking a company open is
    // not relied on to fill them.
    company::markOpen(QStringLiteral("Sample"), QSqlDatabase());
    mainWindow::setCompanyName(QStringLiteral("株式会社サンプル"));
    mainWindow::setFolderName(QStringLiteral("Sample"));
    mainWindow::setMenuButtonEnabled(true);
    // On no, the selection stops before touching the open company, so its state and the menu
    // button stay as they were.
    script.answerNo();
    w.selectCompanyAction->trigger();
    ASSERT_GE(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, QStringLiteral("『株式会社サンプル』を閉じて、別の会社を指定しますか？"));
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("データ指定の確認"));
    EXPECT_TRUE(company::isOpen());
    EXPECT_TRUE(w.menuButton->isEnabled());

    script.clear();
    script.answerYes();
    w.selectCompanyAction->trigger();
    EXPECT_FALSE(company::isOpen());
    EXPECT_EQ(w.companyNamePanel->text(), QStringLiteral("処理する会社を指定してください"));
    // Closing a company resets the name panel to the prompt and disables the menu button, but the
    // folder panel goes on showing the last folder.
    EXPECT_EQ(w.folderPanel->text(), QStringLiteral("Sample"));
    EXPECT_FALSE(w.menuButton->isEnabled());
}

TEST(MainWindow, KeepsItsSmallestSizeAndTheMenuButtonAtTheRight) {
    Shell s;
    MainWindow w;
    w.show();
    // Far below the minimum, so the window must hold itself at 768 by 536 or more.
    w.resize(100, 100);
    QApplication::processEvents();
    EXPECT_GE(w.width(), 768);
    EXPECT_GE(w.height(), 536);
    w.resize(1000, 700);
    // Lets the resize reach the layout code before positions are read.
    QApplication::processEvents();
    // The button keeps a fixed distance from the right edge: in a central widget 1000 wide its
    // left side is at 908.
    EXPECT_EQ(w.menuButton->x(), w.centralWidget()->width() - 92);
}

// A company whose file is lost is told to put its backup back, naming the File menu's backup item
// as the main window shows it.
TEST(MainWindow, TheWayBackFromABackupNamesTheBackupItemOfTheFileMenu) {
    Shell s;
    MainWindow w;
    // Turns a caption into what a reader sees: both the access key in brackets and the trailing
    // dots are removed, so X(&B)... becomes X. The caption is taken by value because remove works
    // in place.
    const auto shown = [](QString caption) {
        static const QRegularExpression accessKeyAndDots(QStringLiteral("\\(&.\\)|\\.\\.\\.$"));
        return caption.remove(accessKeyAndDots);
    };
    const auto* fileMenu = w.findChild<QMenu*>(QStringLiteral("mnuFile"));
    ASSERT_TRUE(fileMenu);
    ASSERT_TRUE(fileMenu->actions().contains(w.backupAction));
    // Built from the live captions, so renaming the menu or the item without changing the advice
    // makes this test fail.
    const QString named = QStringLiteral("「%1」メニューの「%2」").arg(shown(fileMenu->title()), shown(w.backupAction->text()));
    const QString advice = company::restoreAdvice(QStringLiteral("Sample"));
    EXPECT_TRUE(advice.contains(named)) << named.toStdString() << " / " << advice.toStdString();
}

TEST(Startup, ASecondInstanceIsRefused) {
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("instance.lock"));
    ui::ScriptedHandler script;
    // The returned pointer owns the lock, and the instance counts as running for as long as it is
    // kept. Refusal is a null pointer together with a message.
    auto first = shell::acquireSingleInstance(lock);
    ASSERT_TRUE(first);
    EXPECT_TRUE(script.messages().empty());
    auto second = shell::acquireSingleInstance(lock);
    EXPECT_FALSE(second);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().text, QStringLiteral("すでに起動されています。"));
    EXPECT_EQ(script.last().title, QStringLiteral("二重起動"));
    EXPECT_EQ(script.last().icon, ui::Icon::Information);
    // The first instance keeps its lock; once it ends, a new start succeeds.
    EXPECT_TRUE(first->isLocked());
    first.reset();
    EXPECT_TRUE(shell::acquireSingleInstance(lock));
}

// The instance lock lies in the program folder: a start with another runtime folder, or none
// (another login, a scheduled job), is refused as well; another program folder is another
// program.
TEST(Startup, OneInstancePerProgramFolderWhateverTheRuntimeFolder) {
    QTemporaryDir program, runtimeA, runtimeB, otherProgram;
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    // Needed besides the saved value, because qgetenv gives an empty array both for an unset
    // variable and for an empty one.
    const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    files::setProgramFolder(program.path());
    ui::ScriptedHandler script;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeA.path()));
    auto first = shell::acquireSingleInstance();
    ASSERT_TRUE(first);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeB.path()));
    EXPECT_FALSE(shell::acquireSingleInstance());
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(shell::acquireSingleInstance());
    // One message for each of the two refusals; the start from the other program folder below must
    // succeed.
    EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("すでに起動されています。"), QStringLiteral("すでに起動されています。")}));
    files::setProgramFolder(otherProgram.path());
    EXPECT_TRUE(shell::acquireSingleInstance());
    // The environment belongs to the whole process, so it is put back for the tests that follow,
    // as unset if it was unset.
    if (hadRuntime)
        qputenv("XDG_RUNTIME_DIR", saved);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

// The window system: the session's X server whenever there is one, also on a Wayland desktop
// (its XWayland), unless the user named a platform; with no X server Qt chooses, unprompted.
TEST(Startup, TheProgramRunsThroughTheSessionsXServerWheneverOneIsThere) {
    // An empty result means that no platform is chosen for Qt. A variable that is present but
    // empty counts as absent, for DISPLAY as well as for QT_QPA_PLATFORM.
    const struct {
        const char* session;
        QStringList variables;  // NAME=value
        QByteArray chosen;
    } cases[] = {
        {"a Wayland desktop with XWayland", {"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "XDG_SESSION_TYPE=wayland"}, "xcb"},
        {"an X desktop", {"DISPLAY=:1", "XDG_SESSION_TYPE=x11"}, "xcb"},
        {"a Wayland desktop without XWayland", {"WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE=wayland"}, ""},
        {"no desktop", {}, ""},
        {"an empty DISPLAY", {"WAYLAND_DISPLAY=wayland-0", "DISPLAY="}, ""},
        {"the user's choice of Wayland", {"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "QT_QPA_PLATFORM=wayland"}, ""},
        {"the user's choice of offscreen", {"DISPLAY=:0", "QT_QPA_PLATFORM=offscreen"}, ""},
        {"an empty QT_QPA_PLATFORM", {"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "QT_QPA_PLATFORM="}, "xcb"},
    };
    for (const auto& c : cases) {
        // Starts out empty, not as a copy of the system's environment, so only the variables of
        // the case count.
        QProcessEnvironment environment;
        // Splits at the first equals sign: DISPLAY=:0 gives the value :0, and DISPLAY= inserts the
        // name with an empty value instead of leaving it out.
        for (const QString& v : c.variables) environment.insert(v.section(u'=', 0, 0), v.section(u'=', 1));
        EXPECT_EQ(shell::windowSystemFor(environment), c.chosen) << c.session;
    }
}

// The whole argument list handed to Qt: the program's name, the session's window system, then
// the user's arguments as given, so that a "-platform" of the user's is the last and wins.
TEST(Startup, TheUsersOwnArgumentsComeAfterTheSessionsWindowSystem) {
    using List = QList<QByteArray>;
    QProcessEnvironment x;
    x.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
    x.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    const QProcessEnvironment none;
    // The cases refer to the environments above without copying them, so those must be declared
    // first and outlive the table. The option pair goes in right after the first argument; with an
    // empty list it stands alone.
    const struct {
        const char* start;
        const QProcessEnvironment& environment;
        List given, handed;
    } cases[] = {
        {"no arguments", x, {"chingin"}, {"chingin", "-platform", "xcb"}},
        {"the user's -platform", x, {"chingin", "-platform", "wayland"}, {"chingin", "-platform", "xcb", "-platform", "wayland"}},
        {"the user's --platform among others", x, {"chingin", "-style", "fusion", "--platform", "offscreen", "-reverse"},
         {"chingin", "-platform", "xcb", "-style", "fusion", "--platform", "offscreen", "-reverse"}},
        {"no X server", none, {"chingin", "-platform", "offscreen"}, {"chingin", "-platform", "offscreen"}},
        {"no program name", x, {}, {"-platform", "xcb"}},
    };
    for (const auto& c : cases) EXPECT_EQ(shell::argumentsForQt(c.given, c.environment), c.handed) << c.start;
}

// What main() hands to QApplication from its argc and argv: every argument, the program's own
// name first (Qt takes the first as the name and reads its options after it: a "-platform
// offscreen" of the user's read as the name would leave Qt on the session's X server).
TEST(Startup, QtIsHandedTheProgramsNameAndEveryArgument) {
    QProcessEnvironment x;
    x.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
    const struct {
        const char* start;
        std::vector<const char*> argv;
        QList<QByteArray> handed;
    } cases[] = {
        {"the program alone", {"/opt/chingin/chingin"}, {"/opt/chingin/chingin", "-platform", "xcb"}},
        {"the user's -platform offscreen", {"chingin", "-platform", "offscreen"},
         {"chingin", "-platform", "xcb", "-platform", "offscreen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        // Writable copies, since argv is an array of char* and the literals are constant.
        std::vector<QByteArray> texts(c.argv.begin(), c.argv.end());
        std::vector<char*> argv;
        // By reference, so that the pointers lead into the arrays kept in texts and not into
        // copies gone after each pass.
        for (QByteArray& t : texts) argv.push_back(t.data());
        // The list ends with a null pointer as main's argv does, and the count passed below leaves
        // it out.
        argv.push_back(nullptr);
        shell::QtArguments arguments(int(c.argv.size()), argv.data(), x);
        texts.clear();  // Qt refers to the texts handed to it, not to main()'s
        QList<QByteArray> handed;
        for (int i = 0; i < arguments.count(); ++i) handed << QByteArray(arguments.values()[i]);
        EXPECT_EQ(handed, c.handed);
        // The null after the last argument must survive the insertion: three arguments given
        // become five, and the entry at index 5 is null.
        EXPECT_EQ(arguments.values()[arguments.count()], nullptr);
    }
}

TEST(AboutForm, ShowsTheTitleAndClosesWithEnterAndEscape) {
    Shell s;
    MainWindow w;
    ui::ScriptedHandler script;
    // Registered before the action is triggered, as the about box is handled within that call. The
    // keys go to the dialog itself, and its closing is checked inside the callback, while the
    // dialog still exists.
    script.onNextForm([](QDialog& d) {
        auto& about = static_cast<AboutForm&>(d);
        EXPECT_EQ(about.titleLabel->text(), QStringLiteral("ミナルカヴィオン賃金体系ZETOのVersion2.5.1に基づいています"));
        EXPECT_EQ(about.windowTitle(), QStringLiteral("ミナルカヴィオン【賃金体系ZETO】のﾊﾞｰｼﾞｮﾝ情報"));
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    w.aboutAction->trigger();
    // A callback serves one form only, so the second opening needs its own. Return must close the
    // box as accepted.
    script.onNextForm([](QDialog& d) {
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    w.aboutAction->trigger();
    EXPECT_EQ(script.formsShown(), (QStringList{"AboutForm", "AboutForm"}));
    EXPECT_TRUE(script.unexpected().isEmpty());
}

// Qt's own dialogs and menus speak Japanese, whatever the system's language.
TEST(Startup, QtsOwnTextsAreJapanese) {
    const std::unique_ptr<QTranslator> texts = shell::japaneseQtTexts();
    ASSERT_NE(texts, nullptr) << "qt6-translations-l10n is not installed";
    // Installed before the widgets below are made, because they fetch their texts when they are
    // created.
    QCoreApplication::installTranslator(texts.get());  // removed again with the translator
    QLineEdit box;
    // The caller owns the menu that createStandardContextMenu returns, hence the smart pointer.
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList items;
    // Separators carry no text and are skipped. An item's text may hold its shortcut after a tab,
    // so only the part before it is compared.
    for (const QAction* a : menu->actions())
        if (!a->isSeparator()) items << a->text().section(QLatin1Char('\t'), 0, 0);
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    items << buttons.button(QDialogButtonBox::Save)->text() << buttons.button(QDialogButtonBox::Cancel)->text();
    EXPECT_EQ(items, (QStringList{"元に戻す(&U)", "やり直す(&R)", "切り取り(&T)", "コピー(&C)", "貼り付け(&P)", "削除",
                                  "すべてを選択", "保存", "キャンセル"}));
}
