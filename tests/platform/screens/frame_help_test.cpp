#include "platform/desktop.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/ui.h"
#include "platform/files.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct HelpFolder {
    QTemporaryDir dir;
    QStringList opened;
    HelpFolder() {
        help::reset();
        files::setProgramFolder(dir.path());
        for (const char* f : {"Mhelp.chm", "Jhelp.chm", "Chelp.chm"}) {
            QFile file(dir.filePath(QString::fromLatin1(f)));
            file.open(QIODevice::WriteOnly);
        }
        desktop::setOpener([this](const QString& path) {
            opened << QFileInfo(path).fileName();
            return true;
        });
    }
    ~HelpFolder() {
        desktop::setOpener(nullptr);
        help::reset();
    }
};
}  // namespace

TEST(Help, ClosesTheOtherFilesOnlyWhenTheAreaChanges) {
    HelpFolder h;
    ui::ScriptedHandler script;
    help::showTopic(nullptr, help::HelpArea::Personnel, 3028);
    EXPECT_EQ(help::log(), (QStringList{"close:Mhelp.chm", "close:Shelp.chm", "close:Hhelp.chm", "close:Chelp.chm",
                                        "open:Jhelp.chm#3028"}));
    EXPECT_EQ(help::currentArea(), QStringLiteral("jin"));
    help::log().clear();
    help::showTopic(nullptr, help::HelpArea::Personnel, 3028);
    EXPECT_EQ(help::log(), (QStringList{"open:Jhelp.chm#3028"}));
    help::log().clear();
    help::showTopic(nullptr, help::HelpArea::Wage, 4001);
    EXPECT_EQ(help::log(), (QStringList{"close:Mhelp.chm", "close:Jhelp.chm", "close:Shelp.chm", "close:Hhelp.chm",
                                        "open:Chelp.chm#4001"}));
    // The company selection's variant closes always and records nothing.
    help::log().clear();
    help::showTopicUnrecorded(help::HelpArea::Personnel, 3);
    EXPECT_EQ(help::log().size(), 5);
    EXPECT_EQ(help::currentArea(), QStringLiteral("chin"));
    help::log().clear();
    help::showTopic(nullptr, help::HelpArea::Wage, 4002);
    EXPECT_EQ(help::log(), (QStringList{"open:Chelp.chm#4002"}));
    EXPECT_EQ(h.opened, (QStringList{"Jhelp.chm", "Jhelp.chm", "Chelp.chm", "Jhelp.chm", "Chelp.chm"}));
    EXPECT_TRUE(script.messages().empty());
}

TEST(Help, AMissingFileIsReported) {
    HelpFolder h;
    QFile::remove(h.dir.filePath(QStringLiteral("Mhelp.chm")));
    ui::ScriptedHandler script;
    help::showContents(help::HelpArea::Menu);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.last().text.startsWith(QStringLiteral("ヘルプファイル「Mhelp.chm」が見つかりません。")));
    EXPECT_TRUE(h.opened.isEmpty());
}

TEST(Frame, DocksBelowTheMainWindowAndFollowsIt) {
    QMainWindow main;
    main.setGeometry(100, 80, 800, 573);
    main.show();
    frame::setMainWindow(&main);
    QDialog form;
    frame::install(&form);
    form.show();
    QApplication::processEvents();
    const QPoint origin = main.frameGeometry().topLeft();
    EXPECT_EQ(form.pos(), origin + QPoint(3, 40));  // 45 and 600 twips
    frame::parkOffScreen(&form);
    EXPECT_EQ(form.pos(), origin + QPoint(2666, 2666));
    main.move(300, 200);
    frame::dockToMainWindow(&form);
    EXPECT_EQ(form.pos(), main.frameGeometry().topLeft() + QPoint(3, 40));
    frame::setMenuSize(&form);
    EXPECT_EQ(form.size(), QSize(518, 318));
    frame::setMainWindow(nullptr);
}
