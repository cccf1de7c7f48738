// What the user meets when the company's files refuse a write: a record, a master row or a
// per-person wage stored into a company that can no longer be written, and a disk that fills
// during a long write. The message is Japanese and names the cause and the file or folder it
// lies in, never the statement or the engine's English text (those are in its details), and
// nothing is left half written.
#include "company/companyOpen.h"
#include "company/companyState.h"
#include "fixtures/company.h"
#include "fixtures/fileLimits.h"
#include "listedViews.h"
#include "platform/db.h"
#include "platform/screens/recordForm.h"
#include "platform/screens/ui.h"
#include "wage/person/screens/perPersonWageForm.h"
#include "wage/person/screens/recalculationForm.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <vector>

namespace {

const QRegularExpression& latin() {
    static const QRegularExpression re(QStringLiteral("[A-Za-z]"));
    return re;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : QByteArray();
}

// Both company files' bytes.
QByteArray companyBytes(const fixtures::TempCompany& company) {
    return bytesOf(company.wagePath()) + bytesOf(company.personnelPath());
}

std::unique_ptr<QWidget> openView(const QString& className) {
    for (const formviews::View& v : listedViews())
        if (v.className == className && v.view.isEmpty()) return v.open();
    ADD_FAILURE() << "no view " << className.toStdString();
    return nullptr;
}

// The message of a write the company refused: the undoing or the failure, then the cause and
// the company's file or folder it lies in, in Japanese but for the path.
void expectTheCauseInJapanese(const ui::ScriptedHandler& script, const fixtures::TempCompany& company, const char* cause) {
    ASSERT_FALSE(script.messages().empty());
    const ui::Message& m = script.last();
    EXPECT_TRUE(m.text.contains(QString::fromUtf8(cause))) << m.text.toStdString();
    QString rest = m.text;
    for (const QString& path : {company.wagePath(), company.personnelPath(), company.folder()})
        rest.remove(QStringLiteral("「%1」").arg(QDir::toNativeSeparators(path)));
    EXPECT_NE(rest, m.text) << "no file named: " << m.text.toStdString();
    EXPECT_FALSE(rest.contains(latin())) << m.text.toStdString();
    EXPECT_FALSE(m.details.isEmpty());
}

}  // namespace

// Every record form (the employee record and its sub-forms, the masters, the settings): the
// store of the record shown, into a company whose files refuse every write.
TEST(DatabaseFailures, AWriteTheCompanyRefusesIsToldWithItsCauseInEveryRecordForm) {
    // The record forms that open browsing a record they can edit.
    std::vector<size_t> recordForms;
    {
        fixtures::SampleCompany company;
        ui::ScriptedHandler script;
        for (size_t i = 0; i < listedViews().size(); ++i) {
            if (!listedViews()[i].view.isEmpty()) continue;
            std::unique_ptr<QWidget> opened = listedViews()[i].open();
            const auto* form = dynamic_cast<RecordFormBase*>(opened.get());
            if (form && !form->isEditing && !form->isAdding && form->editButton->isEnabled()) recordForms.push_back(i);
        }
    }
    EXPECT_GE(recordForms.size(), 5u);
    for (const size_t i : recordForms) {
        fixtures::SampleCompany company;
        ui::ScriptedHandler script;
        std::unique_ptr<QWidget> opened = listedViews()[i].open();
        auto* form = static_cast<RecordFormBase*>(opened.get());
        SCOPED_TRACE(listedViews()[i].name().toStdString());
        const QByteArray before = companyBytes(company);
        sql::exec(company.db(), QStringLiteral("PRAGMA query_only = 1"));
        script.clear();
        form->editButton->click();
        form->updateButton->click();
        expectTheCauseInJapanese(script, company, "読み取り専用");
        sql::exec(company.db(), QStringLiteral("PRAGMA query_only = 0"));
        EXPECT_EQ(companyBytes(company), before);
    }
}

// The per-person wage: its update writes the decision in one transaction, all undone.
TEST(DatabaseFailures, APerPersonWageTheCompanyRefusesIsUndoneAndToldWithItsCause) {
    fixtures::SampleCompany company;
    ui::ScriptedHandler script;
    std::unique_ptr<QWidget> opened = openView(QStringLiteral("PerPersonWageForm"));
    auto* form = dynamic_cast<PerPersonWageForm*>(opened.get());
    ASSERT_TRUE(form);
    const QByteArray before = companyBytes(company);
    sql::exec(company.db(), QStringLiteral("PRAGMA query_only = 1"));
    script.clear();
    form->updateButton->click();
    ASSERT_FALSE(script.messages().empty());
    EXPECT_TRUE(script.last().text.startsWith(QStringLiteral("処理中にエラーが発生しました。処理を取り消します。\n\n")));
    EXPECT_EQ(script.last().title, QStringLiteral("取消"));
    expectTheCauseInJapanese(script, company, "読み取り専用");
    sql::exec(company.db(), QStringLiteral("PRAGMA query_only = 0"));
    EXPECT_EQ(companyBytes(company), before);
}

// The recalculation of every employee's wage with no room left part-way (no file of the
// process may grow past 64 KiB: the journal fills, or the commit's writes fail): one message
// names the cause, nothing of the run is kept, and the company opens again as it was.
TEST(DatabaseFailures, ADiskFillingDuringTheRecalculationUndoesItAndTheCompanyOpensAgainIntact) {
    fixtures::SampleCompany company;
    ui::ScriptedHandler script;
    // The per-person work at the sample's reference date, its employees taken in.
    openView(QStringLiteral("PerPersonWageForm")).reset();
    const QByteArray before = companyBytes(company);
    script.clear();
    {
        RecalculationForm form(QDate(2024, 4, 1));
        form.show();
        script.answerYes();
        const fixtures::FileSizeLimit full(64 * 1024);
        form.updateButton->click();
    }
    ASSERT_FALSE(script.messages().empty());
    EXPECT_FALSE(script.texts().contains(QStringLiteral("処理が終了しました。")));
    EXPECT_EQ(script.last().title, QStringLiteral("取消"));
    EXPECT_TRUE(script.last().text.startsWith(QStringLiteral("処理中にエラーが発生しました。処理を取り消します。\n\n")));
    expectTheCauseInJapanese(script, company, "空き容量");

    company.closeConnection();
    ASSERT_EQ(company::openCompany(company.folderName()).result, company::OpenResult::Opened);
    company::close();
    EXPECT_EQ(companyBytes(company), before);
}
