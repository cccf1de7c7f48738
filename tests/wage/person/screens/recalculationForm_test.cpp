// The recalculation screen as the user meets it: opened from the per-person menu with the
// reference date, the question before the run, the end after the commit, the stop through the
// progress dialog and a failure, each leaving the rows as the run left them.
#include "fixtures/company.h"
#include "fixtures/fileLimits.h"
#include "../pricingRows.h"
#include "platform/screens/ui.h"
#include "wage/intake/wageState.h"
#include "wage/person/screens/perPersonMenuForm.h"
#include "wage/person/screens/recalculationForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

using namespace wage::person;
using namespace pricingrows;
using fixtures::rowsOf;

const QDate kRecalculationDate(2019, 4, 1);

// Three employees decided at 2018/4/1 on a flat item now paid 12,000.
class RecalculationFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        setting(db(), PaySide::BasicPay, "01", "基本給", "01");
        flat(db(), PaySide::BasicPay, "01", "2018-04-01", 10000);
        flat(db(), PaySide::BasicPay, "01", "2019-04-01", 12000);
        for (const char* code : {"000001", "000002", "000003"}) {
            SnapshotPerson p;
            p.code = code;
            person(db(), p);
            saved(db(), PaySide::BasicPay, code, "2018-04-01", "01", {}, 10000);
        }
    }
    QSqlDatabase db() const { return company.db(); }
    QStringList amountsAtDate() const {
        return rowsOf(db(), "SELECT 社員Code, 個人別金額 FROM C新賃金体系基本給 WHERE 基準日 = '2019-04-01' ORDER BY 社員Code");
    }

    fixtures::TempCompany company;
    ui::ScriptedHandler script;
};

TEST_F(RecalculationFormTest, TheMenuOpensItAndTheRunIsReportedAfterTheCommit) {
    wage::work().referenceDate = kRecalculationDate;
    PerPersonMenuForm menu;
    script.onNextForm([&](QDialog& d) {
        auto& form = static_cast<RecalculationForm&>(d);
        EXPECT_EQ(form.windowTitle(), "個人別賃金再計算");
        script.answerNo();
        form.updateButton->click();
        EXPECT_TRUE(amountsAtDate().isEmpty());
        script.answerYes();
        form.updateButton->click();
        EXPECT_TRUE(form.isVisible());  // the screen stays open
    });
    menu.recalculationButton->click();
    EXPECT_EQ(script.formsShown(), QStringList{"RecalculationForm"});
    ASSERT_EQ(script.messages().size(), 3u);
    EXPECT_EQ(script.messages()[0].title, "処理続行");
    EXPECT_EQ(script.last().text, "処理が終了しました。");
    EXPECT_EQ(script.last().title, "処理終了確認");
    EXPECT_EQ(amountsAtDate(), (QStringList{"000001|12000", "000002|12000", "000003|12000"}));
    EXPECT_TRUE(script.unexpected().isEmpty());
}

// Employees promoted without a pay step, on an item by grade and step: after the commit, before
// the end, one message names the item, what to enter where, the first five of them and how many
// more, and lists every one with his name in its details.
class EmptyPayStepNotice : public RecalculationFormTest, public ::testing::WithParamInterface<int> {};

TEST_P(EmptyPayStepNotice, IsToldBeforeTheEndWithEveryEmployeeInItsDetails) {
    const int promoted = GetParam();
    setting(db(), PaySide::BasicPay, "02", "職能給", "20");
    gradeRow(db(), 1, "02", "2018-04-01", "5", "1", {}, 125000);
    QStringList codes, listed;
    for (int i = 4; i < 4 + promoted; ++i) {
        SnapshotPerson p;
        p.code = QStringLiteral("%1").arg(i, 6, 10, QChar(u'0'));
        p.name = QStringLiteral("社員%1").arg(i);
        p.grade = "5";
        p.step = "";
        person(db(), p);
        saved(db(), PaySide::BasicPay, p.code, "2018-04-01", "02", {}, 116500);
        codes << p.code;
        listed << p.code + "　" + p.name;
    }
    RecalculationForm form(kRecalculationDate);
    script.answerYes();
    form.updateButton->click();
    ASSERT_EQ(script.messages().size(), 3u);
    const ui::Message& told = script.messages()[1];
    EXPECT_EQ(told.title, "未入力の確認");
    const QString more = promoted > 5 ? QStringLiteral(" ほか%1人").arg(promoted - 5) : QString();
    EXPECT_EQ(told.text, "号俸が未入力のため、職能給を0円としました。\n"
                         "個人別賃金決定メニューの「個人別処理」で社員を選び、個人別賃金の号俸を入力してください。\n\n"
                         "対象社員Code：" + codes.mid(0, 5).join("、") + more + "\n"
                         "（社員Codeと氏名の一覧は「詳細を表示」にあります）");
    EXPECT_EQ(told.details, listed.join("\n"));
    EXPECT_EQ(told.icon, ui::Icon::Information);
    EXPECT_EQ(script.last().text, "処理が終了しました。");
    EXPECT_EQ(rowsOf(db(), "SELECT count(*) FROM C新賃金体系基本給 WHERE 基準日 = '2019-04-01' AND 基本給 = '02'"
                           " AND 個人別金額 = 0"),
              QStringList{QString::number(promoted)});
}

INSTANTIATE_TEST_SUITE_P(OneFiveAndSix, EmptyPayStepNotice, ::testing::Values(1, 5, 6));

TEST_F(RecalculationFormTest, StoppingThroughTheProgressDialogLeavesEveryRow) {
    RecalculationForm form(kRecalculationDate);
    form.show();
    QStringList seen;
    // Stops once the first employee is done, while the run goes on.
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        QProgressDialog* p = form.progressDialog();
        if (!p || p->value() < 1) return;
        seen << p->labelText();
        p->cancel();
    });
    stopper.start(0);
    script.answerYes();
    form.updateButton->click();
    EXPECT_EQ(seen.value(0), "個人別賃金を再計算しています…（1／3人）");
    EXPECT_EQ(script.last().title, "中止");
    EXPECT_TRUE(amountsAtDate().isEmpty());
    EXPECT_EQ(fixtures::count(db(), "C新賃金体系基本給"), 3);
    EXPECT_EQ(form.progressDialog(), nullptr);
}

TEST_F(RecalculationFormTest, AFailureNamesTheEmployeeAndRollsBack) {
    saved(db(), PaySide::Allowance, "000003", "2018-04-01", "7", {}, 500);
    RecalculationForm form(kRecalculationDate);
    script.answerYes();
    form.updateButton->click();
    EXPECT_EQ(script.last().title, "取消");
    EXPECT_TRUE(script.last().text.startsWith("処理中にエラーが発生しました。処理を取り消します。"));
    EXPECT_TRUE(script.last().text.contains("000003"));
    EXPECT_TRUE(script.last().text.contains(QStringLiteral("手当「7」")));
    EXPECT_TRUE(amountsAtDate().isEmpty());
}

// Where the company's files refuse the run (its folder made read-only, the disk full), the
// message names the folder or file and not the employee whose rows were being written.
TEST_F(RecalculationFormTest, AFailureOfTheCompanysFilesNamesTheFilesNotTheEmployee) {
    const QByteArray folder = QFile::encodeName(company.folder());
    const struct {
        const char* why;
        QString named;
        std::function<std::shared_ptr<void>()> make;
    } cases[] = {
        {"read-only folder", QStringLiteral("フォルダ「%1」は読み取り専用です").arg(QDir::toNativeSeparators(company.folder())),
         [&] {
             auto user = std::make_shared<fixtures::WithoutRootRights>();
             ::chmod(folder.constData(), 0500);
             return std::shared_ptr<void>(new int, [user, folder](int* p) {
                 ::chmod(folder.constData(), 0700);
                 delete p;
             });
         }},
        {"full disk", QStringLiteral("ファイル「%1」を処理できませんでした").arg(QDir::toNativeSeparators(company.wagePath())),
         [] { return std::shared_ptr<void>(std::make_shared<fixtures::FileSizeLimit>(4096)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        script.clear();
        RecalculationForm form(kRecalculationDate);
        script.answerYes();
        {
            const std::shared_ptr<void> standing = c.make();
            form.updateButton->click();
        }
        EXPECT_EQ(script.last().title, "取消");
        EXPECT_TRUE(script.last().text.contains(c.named)) << script.last().text.toStdString();
        EXPECT_FALSE(script.last().text.contains(QStringLiteral("社員Code"))) << script.last().text.toStdString();
        EXPECT_TRUE(amountsAtDate().isEmpty());
    }
}

}  // namespace
