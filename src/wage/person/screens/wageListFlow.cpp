#include "wage/person/screens/wageListFlow.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/mainWindowState.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/spreadsheetSave.h"
#include "platform/screens/ui.h"
#include "wage/person/wageListReport.h"

#include <optional>

namespace wage::person {
namespace {

const QString kTitle = QStringLiteral("個人別賃金一覧表");

// The list, or nothing when it could not be built (the failure has been reported).
std::optional<WageList> build(QWidget* form, const QDate& referenceDate, const WageListFilter& filter) {
    ui::BusyCursor busy(form);
    try {
        return buildWageList(company::connection(), referenceDate, filter);
    } catch (const Error& e) {
        busy.release();
        ui::reportFailure(e);
        return std::nullopt;
    }
}

}  // namespace

void noticePersonsWithoutData(const WageList& list) {
    for (const WageListRow& row : list.rows) {
        if (row.hasDecision) continue;
        const bool again = ui::ask(row.name() + QStringLiteral("の賃金データがありません。金額を0円で表示します。\n"
                                                             "以後、他に該当者がいる場合にこのメッセージを出しますか？"),
                                   QStringLiteral("メッセージの省略"), ui::Icon::Information);
        if (!again) return;
    }
}

void previewWageList(QWidget* form, const QDate& referenceDate, const WageListFilter& filter,
                     const QString& scopeCaption) {
    const std::optional<WageList> list = build(form, referenceDate, filter);
    if (!list) return;
    if (filter.scope != WageListScope::PayPattern) noticePersonsWithoutData(*list);
    ui::attempt([&] { report::show(wageListReport(*list, scopeCaption, referenceDate, mainWindow::companyName())); });
}

void sendWageListToSpreadsheet(QWidget* form, const QDate& referenceDate) {
    const std::optional<WageList> list = build(form, referenceDate, WageListFilter::allEmployees());
    if (!list) return;
    noticePersonsWithoutData(*list);
    spreadsheet::saveAndOpen(wageListWorkbook(*list), kTitle);
}

}  // namespace wage::person
