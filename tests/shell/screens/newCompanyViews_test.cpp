// Every form, in each of its views, on a company just made as File → 新規作成 makes it and
// opened as the company selection opens it. A view speaks only where the program itself says
// that there is nothing to show: the messages below. A view whose form the program opens only on
// something the company cannot hold yet (an employee, a design) goes the user's way to it, and
// the step before it says so; the form is not opened.
#include "company/companyFolders.h"
#include "company/companyOpen.h"
#include "company/companyState.h"
#include "fixtures/company.h"
#include "listedViews.h"
#include "platform/files.h"
#include "platform/screens/ui.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>

namespace {

struct NoData {
    QString title;
    QString text;
    bool opens = true;  // false: the step before the form says it, and the form is not opened
};

const QString kSearchResult = QStringLiteral("検索結果");
const QString kNoEmployee = QStringLiteral("該当する社員データはありません。");

// What each view says on a new company; a view not named here says nothing and opens.
const std::map<QString, NoData>& noDataMessages() {
    static const std::map<QString, NoData> messages = [] {
        const NoData nobodyFound{kSearchResult, kNoEmployee};
        const NoData nobodyToOpen{kSearchResult, kNoEmployee, false};
        const NoData noTableInCatalogue{QStringLiteral("基本給指定の確認"), QStringLiteral("基本給を指定してください。"), false};
        return std::map<QString, NoData>{
            {"PersonnelSearchForm-found", nobodyFound},
            {"RetireeSearchForm-found", nobodyFound},
            {"RetirementForm", nobodyToOpen},       // the retirement search
            {"PerPersonWageForm", nobodyToOpen},    // the person selection's 次へ
            {"PreviousWageEntryForm", nobodyToOpen},  // the previous-wage employee search
            {"StatisticRegistrationForm", {kSearchResult, QStringLiteral("該当する統計賃金データはありません。")}},
            {"GradeTableForm", noTableInCatalogue},  // the catalogue's 表示 or Excel button, nothing listed
            {"GradeTableForm-cumulativeEvaluation", noTableInCatalogue},
            {"GradeTableForm-evaluationPitch", noTableInCatalogue},
            {"GradeTableForm-export", noTableInCatalogue},
            {"GradeTableForm-exportEvaluationPitch", noTableInCatalogue},
        };
    }();
    return messages;
}

class NewCompanyView : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        files::setProgramFolder(dir.path());
        fixtures::resetState();
        company::createCompany(company::dataFolder(), QStringLiteral("新しい会社"));
        const company::OpenOutcome opened = company::openCompany(QStringLiteral("新しい会社"));
        ASSERT_EQ(opened.result, company::OpenResult::Opened) << opened.text.toStdString();
    }
    void TearDown() override {
        company::close();
        fixtures::resetState();
    }
    QTemporaryDir dir;
};

TEST_P(NewCompanyView, OpensSayingOnlyThatThereIsNoData) {
    const formviews::View view = listedViews()[size_t(GetParam())];
    ui::ScriptedHandler script;
    const std::unique_ptr<QWidget> form = view.open();

    QStringList said, expected;
    for (const ui::Message& m : script.messages()) said << m.title + QStringLiteral(" | ") + m.text;
    const auto known = noDataMessages().find(view.name());
    const bool opens = known == noDataMessages().end() || known->second.opens;
    if (known != noDataMessages().end()) expected << known->second.title + QStringLiteral(" | ") + known->second.text;
    EXPECT_EQ(said, expected) << view.name().toStdString();
    EXPECT_EQ(form != nullptr, opens) << view.name().toStdString();
    EXPECT_EQ(script.unexpected(), QStringList()) << view.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Forms, NewCompanyView, ::testing::Range(0, int(listedViews().size())),
                         [](const ::testing::TestParamInfo<int>& info) { return listedViewTestName(info); });

// Every view named above exists, so that a renamed view cannot slip out of the check.
TEST(NewCompanyViews, EveryViewWithAMessageIsAView) {
    QStringList names;
    for (const formviews::View& v : listedViews()) names << v.name();
    for (const auto& [name, message] : noDataMessages()) EXPECT_TRUE(names.contains(name)) << name.toStdString();
}

}  // namespace
