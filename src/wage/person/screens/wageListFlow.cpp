#include "wage/person/screens/wageListFlow.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/mainWindowState.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/spreadsheetSave.h"
#include "platform/screens/ui.h"
#include "wage/person/wageListReport.h"

#include <algorithm>
#include <optional>

namespace wage::person {
namespace {

const QString kTitle = QStringLiteral("個人別賃金一覧表");

// The list, or nothing when it could not be built (the failure has been reported, after the
// hourglass went).
std::optional<WageList> build(const QDate& referenceDate, const WageListFilter& filter, ui::BusyCursor& busy) {
    std::optional<WageList> list;
    ui::attempt([&] { list = buildWageList(company::connection(), referenceDate, filter); }, &busy);
    return list;
}

bool hasPersonsWithoutData(const WageList& list) {
    return std::any_of(list.rows.begin(), list.rows.end(), [](const WageListRow& row) { return !row.hasDecision; });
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

void previewWageList(const QDate& referenceDate, const WageListFilter& filter, const QString& scopeCaption) {
    // Over the whole program from the key to the preview shown: the list of a large company takes
    // its time before the preview's own wait.
    std::optional<ui::BusyCursor> busy(std::in_place);
    const std::optional<WageList> list = build(referenceDate, filter, *busy);
    if (!list) return;
    if (filter.scope != WageListScope::PayPattern && hasPersonsWithoutData(*list)) {
        busy.reset();  // the notices show with the ordinary pointer
        noticePersonsWithoutData(*list);
        busy.emplace();
    }
    ui::attempt([&] { report::show(wageListReport(*list, scopeCaption, referenceDate, mainWindow::companyName()), &*busy); },
                &*busy);
}

void sendWageListToSpreadsheet(QWidget* form, const QDate& referenceDate) {
    ui::BusyCursor busy(form);
    const std::optional<WageList> list = build(referenceDate, WageListFilter::allEmployees(), busy);
    if (!list) return;
    busy.release();
    noticePersonsWithoutData(*list);
    spreadsheet::saveAndOpen(wageListWorkbook(*list), kTitle);
}

}  // namespace wage::person
