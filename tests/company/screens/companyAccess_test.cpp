// A company that cannot be worked on is not opened: one message names the company, the file or
// folder, the cause and what to do, and nothing of the company changes.
#include "company/companyFolders.h"
#include "company/companyOpen.h"
#include "company/companyState.h"
#include "company/screens/companySelectionForm.h"
#include "fixtures/company.h"
#include "fixtures/fileLimits.h"
#include "fixtures/screens/screenState.h"
#include "platform/db.h"
#include "platform/files.h"
#include "platform/mainWindowState.h"
#include "platform/screens/navigation.h"
#include "platform/screens/ui.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

// Every file in a folder (hidden ones too) by relative path: its bytes and its modification
// time to the nanosecond.
QMap<QString, QByteArray> filesOf(const QString& folder) {
    // A QMap is ordered by key and compares by content, so two snapshots are equal whatever order
    // the iterator visits the files in.
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Zeroed first, so a file that stat cannot reach gets the time 0.0 instead of stray
        // memory.
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        QFile f(path);
        // A file that cannot be read still gets an entry, so its appearing or vanishing shows in
        // the comparison.
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
        // The value is the hex hash, a blank, then seconds and nanoseconds, so a rewrite with the
        // same bytes still differs by its time. The nanoseconds are not padded (5 s and 7 ns give
        // "5.7"): the text is for comparing for equality, not for reading as a number.
        out[QDir(folder).relativeFilePath(path)] =
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex() + ' ' +
            QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' + QByteArray::number(qint64(st.st_mtim.tv_nsec));
    }
    return out;
}

void setMode(const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0); }

// ReadWrite keeps the existing contents, where WriteOnly alone would truncate the file. Only the
// bytes from `at` on are replaced, and they reach the disk when `f` is destroyed at the return.
void overwrite(const QString& path, qint64 at, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(at));
    f.write(bytes);
}

// Gives each test a program folder of its own in a temporary directory, with no company open and
// the main window showing the prompt that the tests later compare with.
class CompanyAccess : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        files::setProgramFolder(dir.path());
        fixtures::resetState();
        mainWindow::setCompanyName(mainWindow::noCompanyPrompt());
        QDir().mkpath(company::dataFolder());
    }
    void TearDown() override {
        // Closed here because `dir` deletes the folder only when the fixture is destroyed, after
        // TearDown, and no connection should still be using the files then.
        company::close();
        fixtures::resetState();
    }
    QTemporaryDir dir;
};

// What stands in the way, made on the company `name`; what it returns lives while the company
// is opened (a guard, another program's connection), and `undo` takes it away again.
struct Case {
    const char* why;
    const char* suffix;  // the file named ("" : the folder)
    const char* cause;   // what the message says of it
    // The shared_ptr<void> hides the type but keeps the right deleter, so a guard and a connection
    // can be returned alike. It is null when the obstacle is only a change on the disk.
    std::function<std::shared_ptr<void>(const QString& name)> make;
    std::function<void(const QString& name)> undo;
};

QString fileOf(const QString& name, const char* suffix) { return company::companyFile(name, QString::fromUtf8(suffix)); }

// Another program's write held open on the file (its journal is in the folder meanwhile).
std::shared_ptr<void> heldWrite(const QString& path) {
    const QString name = QStringLiteral("other-program");
    // The deleter keeps the order Qt needs: close, destroy the last QSqlDatabase handle, then
    // remove the connection by name. The name is fixed, so only one such connection can be held at
    // a time.
    auto db = std::shared_ptr<QSqlDatabase>(new QSqlDatabase(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name)),
                                            [name](QSqlDatabase* d) {
                                                d->close();
                                                delete d;
                                                QSqlDatabase::removeDatabase(name);
                                            });
    db->setDatabaseName(path);
    db->open();
    // IMMEDIATE takes the write lock at once instead of at the first write.
    sql::exec(*db, QStringLiteral("BEGIN IMMEDIATE"));
    // Never committed: closing the connection rolls the change back, which is why this case has an
    // empty `undo`.
    sql::exec(*db, QStringLiteral("UPDATE 会社テーブル SET 会社名 = '他のプログラム'"));
    return db;
}

// A row's position becomes part of its company's name, so the first row works on 会社0 and the last
// on 会社6.
const Case kCases[] = {
    {"read-only folder", "", "は読み取り専用です",
     [](const QString& name) {
         // Mode bits do not stop root, so the guard has to outlive this function and last through
         // the opening.
         auto user = std::make_shared<fixtures::WithoutRootRights>();
         // 0500 still lets the folder be listed and entered, but no file can be created in it, a
         // journal included.
         setMode(company::companyFolder(name), 0500);
         return std::shared_ptr<void>(user);
     },
     [](const QString& name) { setMode(company::companyFolder(name), 0700); }},
    {"read-only wage file", "賃金db", "は読み取り専用です",
     [](const QString& name) {
         auto user = std::make_shared<fixtures::WithoutRootRights>();
         setMode(fileOf(name, "賃金db"), 0400);
         return std::shared_ptr<void>(user);
     },
     [](const QString& name) { setMode(fileOf(name, "賃金db"), 0600); }},
    {"read-only personnel file", "基本db", "は読み取り専用です",
     [](const QString& name) {
         auto user = std::make_shared<fixtures::WithoutRootRights>();
         setMode(fileOf(name, "基本db"), 0400);
         return std::shared_ptr<void>(user);
     },
     [](const QString& name) { setMode(fileOf(name, "基本db"), 0600); }},
    {"missing wage file", "賃金db", "が見つかりません",
     [](const QString& name) {
         QFile::rename(fileOf(name, "賃金db"), fileOf(name, "賃金db") + QStringLiteral(".away"));
         return std::shared_ptr<void>();
     },
     [](const QString& name) { QFile::rename(fileOf(name, "賃金db") + QStringLiteral(".away"), fileOf(name, "賃金db")); }},
    {"not a database", "賃金db", "はデータベースではありません",
     [](const QString& name) {
         QFile::rename(fileOf(name, "賃金db"), fileOf(name, "賃金db") + QStringLiteral(".away"));
         QFile f(fileOf(name, "賃金db"));
         f.open(QIODevice::WriteOnly);
         f.write(QByteArray(4096, 'x'));
         // Readable and writable by the owner, so that the contents are the cause of the refusal
         // and not the permissions.
         f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
         return std::shared_ptr<void>();
     },
     [](const QString& name) {
         QFile::remove(fileOf(name, "賃金db"));
         QFile::rename(fileOf(name, "賃金db") + QStringLiteral(".away"), fileOf(name, "賃金db"));
     }},
    {"damaged", "基本db", "は壊れています",
     [](const QString& name) {
         // A copy is put aside rather than the file itself, since the damage is done in place and
         // needs the rest of the real database around it.
         QFile::copy(fileOf(name, "基本db"), fileOf(name, "基本db") + QStringLiteral(".away"));
         // An SQLite file starts with a 100-byte header, so offset 100 is the first byte after it.
         // The header stays whole and the file still passes for a database; the fault shows when
         // the schema is read.
         overwrite(fileOf(name, "基本db"), 100, QByteArray(1, '\x7f'));  // the schema page's type
         return std::shared_ptr<void>();
     },
     [](const QString& name) {
         QFile::remove(fileOf(name, "基本db"));
         QFile::rename(fileOf(name, "基本db") + QStringLiteral(".away"), fileOf(name, "基本db"));
     }},
    {"locked by a second connection", "基本db", "はほかのプログラムが使用中です",
     [](const QString& name) { return heldWrite(fileOf(name, "基本db")); }, [](const QString&) {}},
};

}  // namespace

// Each case runs on a new company: put the obstacle up, take a snapshot, try to open, compare,
// then take the obstacle away and open for real. The second opening shows that the obstacle alone
// caused the refusal.
TEST_F(CompanyAccess, ACompanyThatCannotBeWrittenIsNotOpenedAndNothingOfItChanges) {
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        // The name has no Latin letter, so it cannot disturb the language check below.
        const QString name = QStringLiteral("会社%1").arg(int(&c - kCases));
        company::createCompany(company::dataFolder(), name);
        const QString named = *c.suffix ? fileOf(name, c.suffix) : company::companyFolder(name);
        {
            // Held in a block of its own, so the guard or connection is released before `undo` and
            // the second opening.
            const std::shared_ptr<void> standing = c.make(name);
            // Taken after `make`, so its own traces, such as an .away file or a journal, belong to
            // the expected state.
            const QMap<QString, QByteArray> before = filesOf(company::companyFolder(name));
            const company::OpenOutcome outcome = company::openCompany(name);
            EXPECT_EQ(outcome.result, company::OpenResult::Failed) << outcome.text.toStdString();
            EXPECT_FALSE(company::isOpen());
            EXPECT_EQ(mainWindow::companyName(), mainWindow::noCompanyPrompt());
            // The company, the file or folder, the cause, what to do; in Japanese but for the path.
            const QString shown = QDir::toNativeSeparators(named);
            EXPECT_TRUE(outcome.text.startsWith(QStringLiteral("『%1』を開けません。\n").arg(name))) << outcome.text.toStdString();
            EXPECT_TRUE(outcome.text.contains(QStringLiteral("「%1」%2").arg(shown, QString::fromUtf8(c.cause))))
                << outcome.text.toStdString();
            // Two line breaks mean at least three lines: the company, the cause and the advice.
            EXPECT_GE(outcome.text.count(QLatin1Char('\n')), 2) << "no advice: " << outcome.text.toStdString();
            // The path is cut from a copy first, because folder and file names may hold Latin
            // letters.
            EXPECT_FALSE(QString(outcome.text).remove(shown).contains(latin)) << outcome.text.toStdString();
            EXPECT_EQ(filesOf(company::companyFolder(name)), before);
        }
        // Put right, the company opens.
        c.undo(name);
        const company::OpenOutcome again = company::openCompany(name);
        EXPECT_EQ(again.result, company::OpenResult::Opened) << again.text.toStdString();
        // Closed before the next round, which expects no company to be open after its refusal.
        company::close();
    }
}

// Through the company selection: the message under the program's name, with a warning icon
// and the engine's text, if any, only in its details; the form stays for another choice.
TEST_F(CompanyAccess, TheSelectionTellsTheRefusalAndStaysOpen) {
    company::createCompany(company::dataFolder(), QStringLiteral("壊れた会社"));
    overwrite(company::companyFile(QStringLiteral("壊れた会社"), QStringLiteral("賃金db")), 100, QByteArray(1, '\x7f'));
    // An opener that does nothing, so no real main menu is shown if the company should open.
    navigation::setOpener(navigation::Screen::MainMenu, [](QWidget*, const QVariant&) {});
    ui::ScriptedHandler script;
    script.answerYes();
    // Registered before showForm, which runs it on the form.
    script.onNextForm([&](QDialog& d) {
        auto& form = dynamic_cast<CompanySelectionForm&>(d);
        form.companyList->setCurrentItem(form.companyList->findItems(QStringLiteral("壊れた会社"), Qt::MatchExactly).first());
        form.chooseButton->click();
        // Checked after the click has returned, when the refusal has already been answered.
        EXPECT_TRUE(form.isVisible());
    });
    fixtures::showForm<CompanySelectionForm>();
    // The confirmation answered Yes, then the refusal, which is therefore the last one.
    ASSERT_EQ(script.messages().size(), 2u);
    const ui::Message& m = script.last();
    EXPECT_TRUE(m.text.contains(QStringLiteral("は壊れています"))) << m.text.toStdString();
    EXPECT_EQ(m.title, ui::programName());
    EXPECT_EQ(m.icon, ui::Icon::Warning);
    // The word comes from SQLite's own English error text.
    EXPECT_TRUE(m.details.contains(QStringLiteral("malformed"))) << m.details.toStdString();
    EXPECT_FALSE(company::isOpen());
}
