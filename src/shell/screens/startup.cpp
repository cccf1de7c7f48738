#include "shell/screens/startup.h"

#include "shell/screens/mainWindow.h"
#include "shell/screens/splashForm.h"
#include "shell/screens/shellActions.h"
#include "company/backup.h"
#include "company/companyFolders.h"
#include "company/companyState.h"
#include "platform/screens/ui.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/screens/frame.h"
#include "platform/screens/programStyle.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QTranslator>

#include <cstdlib>

namespace shell {

std::unique_ptr<files::FileLock> acquireSingleInstance(const QString& lockPath) {
    // In the program folder, so that every start of this folder's program sees it, whatever
    // its user, session or runtime folder; readable by all, so that another user's start is
    // refused too.
    const QString path =
        lockPath.isEmpty() ? QDir(files::programFolder()).filePath(QStringLiteral(".instance.lock")) : lockPath;
    QString error;
    auto lock = files::FileLock::tryTake(path, nullptr, &error, 0644);
    if (lock) return lock;
    if (error.isEmpty())
        ui::message(QStringLiteral("すでに起動されています。"), QStringLiteral("二重起動"), ui::Icon::Information);
    else
        ui::message(QStringLiteral("二重起動を防ぐためのファイル「%1」を作成できないため、起動できません。\n%2")
                        .arg(QDir::toNativeSeparators(path), error),
                    QStringLiteral("起動エラー"), ui::Icon::Critical);
    return nullptr;
}

void setScreenScaling() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

QByteArray windowSystemFor(const QProcessEnvironment& environment) {
    if (!environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty()) return {};
    if (environment.value(QStringLiteral("DISPLAY")).isEmpty()) return {};
    return QByteArrayLiteral("xcb");
}

QList<QByteArray> argumentsForQt(const QList<QByteArray>& given, const QProcessEnvironment& environment) {
    QList<QByteArray> out = given.mid(0, 1);
    if (const QByteArray platform = windowSystemFor(environment); !platform.isEmpty())
        out << QByteArrayLiteral("-platform") << platform;
    return out + given.mid(1);
}

QtArguments::QtArguments(int argc, char** argv, const QProcessEnvironment& environment) {
    QList<QByteArray> given;
    for (int i = 0; i < argc; ++i) given << QByteArray(argv[i]);
    arguments_ = argumentsForQt(given, environment);
    for (QByteArray& a : arguments_) pointers_.push_back(a.data());
    count_ = int(pointers_.size());
    pointers_.push_back(nullptr);
}

void setProgramFont(double scale) {
    QFont font(fonts::face(QStringLiteral("ＭＳ Ｐゴシック")));  // the forms' font
    font.setPointSizeF(10 * scale);
    QApplication::setFont(font);
    frame::fitToFont();
}

std::unique_ptr<QTranslator> japaneseQtTexts() {
    auto t = std::make_unique<QTranslator>();
    // The "qt" catalogue names the catalogues of every module the program uses.
    if (!t->load(QStringLiteral("qt_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return nullptr;
    return t;
}

void setProgramNames() {
    QApplication::setApplicationName(QStringLiteral("minarukavion-chingin"));
    // No display name: the window system adds it to every window's title (" — ミナルカヴィオン"),
    // and each window carries the title it is given (the main window's is the program's name, a
    // message without a title of its own gets it, ui::programName).
}

int runProgram(QApplication& application) {
    setProgramNames();
    programStyle::apply();
    const std::unique_ptr<QTranslator> qtTexts = japaneseQtTexts();
    if (qtTexts) QCoreApplication::installTranslator(qtTexts.get());
    setProgramFont();

    files::setProgramFolder(QCoreApplication::applicationDirPath());
    const std::unique_ptr<files::FileLock> instance = acquireSingleInstance();
    if (!instance) return 1;

    // What a killed or cut-short run left is finished or removed before any list shows it.
    const QStringList left = company::finishCutShortWork(company::dataFolder(), company::backupDbFolder());
    if (!left.isEmpty())
        ui::message(QStringLiteral("前回中断された処理の後片付けができませんでした。\n") + left.join(QLatin1Char('\n')),
                    QStringLiteral("起動"), ui::Icon::Warning);
    registerScreens();

    auto splash = std::make_unique<SplashForm>();
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();
    {
        ui::BusyCursor busy;
        splash->closeAfterWait();
        splash.reset();
    }

    MainWindow window;
    window.show();
    return application.exec();
}

}  // namespace shell
