/*
 * Checks the path a workbook takes from cells in memory to a saved .xlsx and on to the program
 * that opens it. The early tests look at the cells, sheet names and file names alone; the next
 * ones save a book and read the zip parts or the cells back. The rest go through saveAndOpen,
 * which asks a save dialog for the path, writes the book and hands the file to the opener, while a
 * ScriptedHandler collects the messages and runs callbacks on forms. The dialog and the opener are
 * hooks shared by all tests here, so a test that replaces one puts nullptr back before it ends.
 */
#include "platform/spreadsheet.h"

#include "platform/desktop.h"
#include "platform/screens/spreadsheetSave.h"
#include "platform/screens/ui.h"

#include "fixtures/openerScript.h"
#include "fixtures/xlsxCells.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <map>
#include <gtest/gtest.h>

namespace {

using fixtures::readCells;
using fixtures::zipMember;

// Replaces the save dialog and the opener for one test and records what they were asked.
struct Desk {
    std::optional<QString> answer;
    QStringList suggested;
    QStringList opened;
    bool openSucceeds = true;
    Desk() {
        // Both hooks capture this, so they must not outlive the object. They read answer and
        // openSucceeds at the time of the call, which lets a test change them between two saves.
        spreadsheet::setSaveDialog([this](const QString& path) {
            suggested << path;
            return answer;
        });
        desktop::setOpener([this](const QString& path) {
            opened << path;
            return openSucceeds;
        });
    }
    ~Desk() {
        // Takes away the lambdas that point into this object; a later test counts on the real save
        // dialog being back.
        spreadsheet::setSaveDialog(nullptr);
        desktop::setOpener(nullptr);
    }
};

// The tests look for these cells by position: A2 is a code with leading zeros, B2 a name with a
// full-width space, C2 an amount.
spreadsheet::Workbook sampleBook() {
    spreadsheet::Workbook book;
    spreadsheet::Sheet& s = book.addSheet(QStringLiteral("社員台帳"));
    s.setText(1, 1, QStringLiteral("社員Code"));
    s.setText(1, 2, QStringLiteral("氏名"));
    s.setText(1, 3, QStringLiteral("基本給"));
    s.setText(2, 1, QStringLiteral("000123"));
    s.setText(2, 2, QStringLiteral("山田　太郎"));
    s.setMoney(2, 3, Money::yen(250000));
    s.setBold(1, 1);
    return book;
}

}  // namespace

TEST(Spreadsheet, CellsKeepTheirTypes) {
    spreadsheet::Workbook book;
    spreadsheet::Sheet& s = book.addSheet();
    s.setText(1, 1, QStringLiteral("000123"));
    // Raw money counts ten-thousandths of a yen: 12345678 / 10000 = 1234.5678.
    s.setMoney(1, 2, Money::fromRaw(12345678));  // 1,234.5678 yen
    s.setNumber(1, 3, 0.25, QStringLiteral("0.00%"));
    s.setDate(1, 4, QDate(2018, 12, 10));
    ASSERT_TRUE(s.cell(1, 1)->isText());
    EXPECT_EQ(s.text(1, 1), QStringLiteral("000123"));
    ASSERT_TRUE(s.cell(1, 2)->isNumber());
    EXPECT_DOUBLE_EQ(s.cell(1, 2)->value.toDouble(), 1234.5678);
    // The format shows whole yen only, while the value checked above keeps its four decimals.
    EXPECT_EQ(s.cell(1, 2)->numberFormat, QStringLiteral("#,##0"));
    EXPECT_EQ(s.cell(1, 3)->numberFormat, QStringLiteral("0.00%"));
    ASSERT_TRUE(s.cell(1, 4)->isDate());
    EXPECT_EQ(s.text(1, 4), QStringLiteral("2018/12/10"));
    EXPECT_EQ(s.cell(1, 4)->numberFormat, QStringLiteral("yyyy/m/d"));

    // Values as the database returns them.
    struct Case {
        QVariant value;
        // With empty set, cell() must return null, and the remaining fields are not looked at.
        bool empty, text, number, date;
        QString shown;
    };
    // A null string and a null of a typed column count as empty just like an invalid QVariant. A
    // text that reads like a number or a date stays text; only a real QDate becomes a date cell,
    // shown without padding zeros.
    const std::vector<Case> cases = {
        {QVariant(), true, false, false, false, {}},
        {QString(), true, false, false, false, {}},
        {QVariant(QMetaType(QMetaType::LongLong)), true, false, false, false, {}},
        {QStringLiteral("0012"), false, true, false, false, QStringLiteral("0012")},
        {QStringLiteral("1985年4月1日"), false, true, false, false, QStringLiteral("1985年4月1日")},
        {qlonglong(250000), false, false, true, false, QStringLiteral("250000")},
        {1500.5, false, false, true, false, QStringLiteral("1500.5")},
        {QDate(1985, 4, 1), false, false, false, true, QStringLiteral("1985/4/1")},
    };
    // Row 1 is taken by the cells above. The counter goes up before each case, so the eight cases
    // fill rows 2 to 9.
    int row = 1;
    for (const Case& c : cases) {
        ++row;
        // Gives an empty value something to remove: a setValue that merely ignored nulls would
        // leave this text and fail the null check.
        s.setText(row, 1, QStringLiteral("before"));
        s.setValue(row, 1, c.value);
        const spreadsheet::Cell* cell = s.cell(row, 1);
        EXPECT_EQ(cell == nullptr, c.empty) << row;
        if (!cell) continue;
        EXPECT_EQ(cell->isText(), c.text) << row;
        EXPECT_EQ(cell->isNumber(), c.number) << row;
        EXPECT_EQ(cell->isDate(), c.date) << row;
        EXPECT_EQ(s.text(row, 1), c.shown) << row;
    }
    // The last case is not empty, so the last used row is 9; the four columns come from row 1.
    EXPECT_EQ(s.rowCount(), row);
    EXPECT_EQ(s.columnCount(), 4);
    // Rows count from 1, so 0 is refused. The xlsx format ends at column 16384 (XFD), and 16385 is
    // the first one past it.
    EXPECT_THROW(s.setText(0, 1, QStringLiteral("x")), Error);
    EXPECT_THROW(s.setText(1, 16385, QStringLiteral("x")), Error);
}

TEST(Spreadsheet, SheetNamesAreMadeValidAndUnique) {
    spreadsheet::Workbook book;
    EXPECT_EQ(book.addSheet().name(), QStringLiteral("Sheet1"));
    EXPECT_EQ(book.addSheet(QStringLiteral("2018/4/1 [設計]")).name(), QStringLiteral("2018_4_1 _設計_"));
    // Names are compared without regard to case, so this one collides with the Sheet1 made first.
    EXPECT_EQ(book.addSheet(QStringLiteral("sheet1")).name(), QStringLiteral("sheet1 (2)"));
    // Three characters twelve times make 36, over the 31 a sheet name may have.
    const QString longName = QStringLiteral("賃金表").repeated(12);
    EXPECT_EQ(book.addSheet(longName).name().size(), 31);
    // The suffix has to fit inside the limit too: 27 characters kept and 4 for " (2)" make 31.
    EXPECT_EQ(book.addSheet(longName).name(), longName.left(27) + QStringLiteral(" (2)"));
    // The number comes from the sheet's position, not from the last default name: five sheets
    // exist, so this is the sixth.
    EXPECT_EQ(book.addSheet().name(), QStringLiteral("Sheet6"));
}

TEST(Spreadsheet, FileNamesAreMadeSafe) {
    // Separators, control characters and reserved characters each become one underscore, and
    // leading dots go: "../secret" loses its dots and keeps "_secret". An extension already there
    // is not doubled, whatever its case. A name with nothing left becomes Book1, and a long one is
    // cut to 80 characters before the extension.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("社員台帳"), QStringLiteral("社員台帳.xlsx")},
        {QStringLiteral("賃金表 2018/4/1"), QStringLiteral("賃金表 2018_4_1.xlsx")},
        {QStringLiteral("../secret"), QStringLiteral("_secret.xlsx")},
        {QStringLiteral("a\tb\nc:d*e?f\"g<h>i|j\\k"), QStringLiteral("a_b_c_d_e_f_g_h_i_j_k.xlsx")},
        {QStringLiteral(".hidden"), QStringLiteral("hidden.xlsx")},
        {QStringLiteral("表.XLSX"), QStringLiteral("表.xlsx")},
        {QStringLiteral("  "), QStringLiteral("Book1.xlsx")},
        {QStringLiteral("..."), QStringLiteral("Book1.xlsx")},
        {QStringLiteral("あ").repeated(200), QStringLiteral("あ").repeated(80) + QStringLiteral(".xlsx")},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(spreadsheet::safeFileName(name), safe) << name.toStdString();
}

TEST(Spreadsheet, TheXlsxHoldsTheCells) {
    QTemporaryDir dir;
    spreadsheet::Workbook book = sampleBook();
    // A sheet without cells must still be listed in the workbook.
    book.addSheet(QStringLiteral("家族"));
    const QString path = dir.filePath(QStringLiteral("社員台帳.xlsx"));
    book.save(path);

    const QString workbook = zipMember(path, QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"社員台帳\"")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"家族\"")));
    const QString sheet = zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString strings = zipMember(path, QStringLiteral("xl/sharedStrings.xml"));
    ASSERT_FALSE(sheet.isEmpty());
    // The code is a shared text, so it keeps its zeros; the amount is a number.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"A2\"")));
    // t="s" means the cell's value is an index into sharedStrings.xml, so the text itself is
    // looked for there.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A2\"[^>]* t=\"s\""))));
    EXPECT_TRUE(strings.contains(QStringLiteral("<t>000123</t>")));
    EXPECT_TRUE(strings.contains(QStringLiteral("山田　太郎")));
    // The amount stands directly in the cell; the pattern lets other attributes, such as the
    // style, come before the value.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"C2\"[^>]*><v>250000</v></c>"))));
    EXPECT_TRUE(zipMember(path, QStringLiteral("xl/styles.xml")).contains(QStringLiteral("formatCode=\"#,##0\"")));

    // Saving again replaces the file and leaves nothing else in the folder.
    book.sheet(0).setText(2, 1, QStringLiteral("000456"));
    book.save(path);
    EXPECT_TRUE(zipMember(path, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("<t>000456</t>")));
    // Hidden files are listed as well, so a leftover temporary file with a leading dot would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("社員台帳.xlsx")});
}

TEST(Spreadsheet, CodesAndNamesReadBackUnchanged) {
    QString ideographs;  // the ideographs that CJK fonts share with radicals: 一 丨 丶 ... 龠
    // Compatibility normalization turns each radical into the ordinary ideograph, U+2F00 into
    // U+4E00 for one, which gives 214 characters.
    for (char16_t radical = 0x2F00; radical <= 0x2FD5; ++radical)
        ideographs += QString(QChar(radical)).normalized(QString::NormalizationForm_KC);
    // Each text is one that a writer or reader could change: codes that look like numbers,
    // exponents or dates, a character outside the 16-bit range, half-width kana, spaces at the
    // ends, XML's special characters, a line break and a formula. "_x0041_" is the format's own
    // escape for "A", so unless it is escaped in turn it reads back as that letter.
    const QStringList texts = {
        QStringLiteral("000123"), QStringLiteral("0001"), QStringLiteral("1E5"), QStringLiteral("12-3"), QStringLiteral("0.50"),
        QStringLiteral("山田　太郎"), QStringLiteral("髙橋　𠮷男"), QStringLiteral("ﾊﾟｽﾜｰﾄﾞ"), QStringLiteral("4月～6月 ￥1,000 ―￣・"),
        QStringLiteral(" 前の空白"), QStringLiteral("後の空白　 "), QStringLiteral("A&B <株> \"名\" 'x'"),
        QStringLiteral("一行目\n二行目"), QStringLiteral("社員_x0041_"), QStringLiteral("=SUM(A1)"), ideographs,
    };
    spreadsheet::Workbook book;
    spreadsheet::Sheet& sheet = book.addSheet(QStringLiteral("社員"));
    for (int i = 0; i < texts.size(); ++i) {
        sheet.setText(i + 1, 1, texts[i]);
        sheet.setValue(i + 1, 2, texts[i]);  // as the database returns a text
        // A different amount in each row, so that a shifted row shows.
        sheet.setMoney(i + 1, 3, Money::yen(250000 + i));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("社員.xlsx"));
    book.save(path);

    const auto cells = readCells(path);
    // Three cells to a row and no others.
    EXPECT_EQ(cells.size(), size_t(texts.size() * 3));
    for (int i = 0; i < texts.size(); ++i) {
        for (int column : {1, 2}) {
            const auto it = cells.find({i + 1, column});
            ASSERT_NE(it, cells.end()) << i;
            EXPECT_EQ(it->second, texts[i]);
        }
        EXPECT_EQ(cells.at({i + 1, 3}), QString::number(250000 + i));
    }
}

TEST(Spreadsheet, SavesWhereTheUserSaysAndOpensTheFile) {
    ui::ScriptedHandler script;
    QTemporaryDir dir;
    Desk desk;
    desk.answer = dir.filePath(QStringLiteral("出力"));  // the extension is added
    const QString written = spreadsheet::saveAndOpen(sampleBook(), QStringLiteral("社員台帳 2018/12/10"));
    ASSERT_EQ(desk.suggested.size(), 1);
    EXPECT_TRUE(desk.suggested[0].endsWith(QStringLiteral("/社員台帳 2018_12_10.xlsx")));
    // The returned path is that of the file written, with its extension, not the bare answer of
    // the dialog.
    EXPECT_EQ(written, dir.filePath(QStringLiteral("出力.xlsx")));
    EXPECT_TRUE(QFile::exists(written));
    EXPECT_EQ(desk.opened, QStringList{written});
    EXPECT_TRUE(script.messages().empty());
}

TEST(Spreadsheet, CancellingWritesNothing) {
    ui::ScriptedHandler script;
    Desk desk;
    desk.answer = std::nullopt;
    // An empty path comes back after a failed write too; what marks a cancel is that no message is
    // shown.
    EXPECT_TRUE(spreadsheet::saveAndOpen(sampleBook(), QStringLiteral("x")).isEmpty());
    EXPECT_TRUE(desk.opened.isEmpty());
    EXPECT_TRUE(script.messages().empty());
}

TEST(Spreadsheet, FailuresToWriteOrOpenAreTold) {
    ui::ScriptedHandler script;
    QTemporaryDir dir;
    Desk desk;
    // A folder that does not exist.
    desk.answer = dir.filePath(QStringLiteral("無い/社員台帳.xlsx"));
    EXPECT_TRUE(spreadsheet::saveAndOpen(sampleBook(), QStringLiteral("社員台帳")).isEmpty());
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(script.last().text.startsWith(QStringLiteral("ファイルを保存できませんでした。")));
    EXPECT_TRUE(desk.opened.isEmpty());

    // A folder in the place of the file.
    QDir(dir.path()).mkdir(QStringLiteral("社員台帳.xlsx"));
    desk.answer = dir.filePath(QStringLiteral("社員台帳.xlsx"));
    EXPECT_TRUE(spreadsheet::saveAndOpen(sampleBook(), QStringLiteral("社員台帳")).isEmpty());
    // Messages add up over the three failures, hence 1, 2 and 3.
    EXPECT_EQ(script.messages().size(), 2u);

    // Written, but no program opens it.
    desk.answer = dir.filePath(QStringLiteral("ok.xlsx"));
    desk.openSucceeds = false;
    // The path is returned although opening failed, because the file is there; the message is
    // accordingly a warning and not critical.
    EXPECT_EQ(spreadsheet::saveAndOpen(sampleBook(), QStringLiteral("ok")), dir.filePath(QStringLiteral("ok.xlsx")));
    ASSERT_EQ(script.messages().size(), 3u);
    EXPECT_EQ(script.last().icon, ui::Icon::Warning);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("ok.xlsx"))));
}

// Where the desktop has no program for the workbook, its opener starts and fails: the workbook
// is written and the user is told to open it himself.
TEST(Spreadsheet, AWorkbookNoProgramOpensIsToldWithItsPath) {
    ui::ScriptedHandler script;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("賃金一覧表.xlsx"));
    // Only the dialog is replaced, not the opener as Desk would do, so that the script below is
    // really started.
    spreadsheet::setSaveDialog([&](const QString&) { return path; });
    {
        fixtures::OpenerScript opener(QStringLiteral("exit 3"));
        // The path is returned before the script's exit code is known; the message follows while
        // events are processed.
        EXPECT_EQ(spreadsheet::saveAndOpen(sampleBook(), QStringLiteral("賃金一覧表")), path);
        // Told when the opener ends, while the form goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !script.messages().empty(); }, 10000));
        EXPECT_EQ(opener.arguments(), QStringList{path});
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().text, QStringLiteral("保存したファイルを開けませんでした。\n%1\n表計算ソフトから開いてください。")
                                          .arg(QDir::toNativeSeparators(path)));
        EXPECT_EQ(script.last().title, QStringLiteral("ファイルを開く"));
        EXPECT_EQ(script.last().icon, ui::Icon::Warning);
        EXPECT_EQ(fixtures::readCells(path)[std::pair(2, 2)], QStringLiteral("山田　太郎"));
    }
    script.clear();
    fixtures::OpenerScript opener(QStringLiteral("exit 0"));
    EXPECT_EQ(spreadsheet::saveAndOpen(sampleBook(), QStringLiteral("賃金一覧表")), path);
    // The absence of a message cannot be waited for, so the script gets a fixed time to end.
    QTest::qWait(500);
    EXPECT_TRUE(script.messages().empty());
    spreadsheet::setSaveDialog(nullptr);
}

TEST(Spreadsheet, TheSaveDialogIsAModalForm) {
    ui::ScriptedHandler script;
    QTemporaryDir dir;
    QStringList opened;
    // Only the opener is replaced; the save dialog is the program's own.
    desktop::setOpener([&](const QString& p) {
        opened << p;
        return true;
    });
    const QString target = dir.filePath(QStringLiteral("一覧.xlsx"));
    script.onNextForm([&](QDialog& d) {
        // The cast to a reference throws if the form shown is anything but a file dialog.
        auto& files = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
        files.selectFile(target);
        d.accept();  // the dialog's own accept, as its save button
    });
    EXPECT_EQ(spreadsheet::saveAndOpen(sampleBook(), QStringLiteral("一覧")), target);
    EXPECT_EQ(opened, QStringList{target});
    desktop::setOpener(nullptr);
    EXPECT_TRUE(script.unexpected().isEmpty());
}

// The save dialog shows over the form the workbook comes from, whichever window the window
// system has made active: none of the program's (as after a question over the form, until the
// window manager gives the form the keyboard back), or another one.
TEST(Spreadsheet, TheSaveDialogBelongsToTheFormWhicheverWindowIsActive) {
    ui::ScriptedHandler script;
    desktop::setOpener([](const QString&) { return true; });
    for (const bool noneActive : {true, false}) {
        SCOPED_TRACE(noneActive ? "no window active" : "another window active");
        QDialog form;
        const QWidget* owner = nullptr;
        // Runs while showModal(form) below is in progress, so the form is open when the workbook
        // is saved.
        script.onNextForm([&](QDialog&) {
            QWidget other(&form, Qt::Window);  // a window of its own, not blocked by the form
            other.show();
            QApplication::setActiveWindow(noneActive ? nullptr : &other);
            // The parent is read here because the dialog is there only while it is shown. It is
            // not accepted, so the save counts as cancelled and returns an empty path.
            script.onNextForm([&](QDialog& d) { owner = d.parentWidget(); });
            EXPECT_TRUE(spreadsheet::saveAndOpen(sampleBook(), QStringLiteral("一覧")).isEmpty());
        });
        ui::showModal(form);
        // Stays null, and so fails, if the save dialog was never shown.
        EXPECT_EQ(owner, &form);
    }
    desktop::setOpener(nullptr);
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(QLatin1Char('\n')).toStdString();
}
