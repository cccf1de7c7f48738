#pragma once
// The wage list as the screens produce it: built, the persons without data told about, then
// previewed as the report or saved as a spreadsheet. Failures are reported; an incomplete list
// is never shown.
#include "wage/person/wageList.h"

#include <QDate>
#include <QString>

class QWidget;

namespace wage::person {

// Tells the user, one after another, of the persons of the list without a decision header,
// until the user answers No ("メッセージの省略").
void noticePersonsWithoutData(const WageList& list);

// Builds the list of the filter at the date, gives the notices (except for a pattern's list)
// and previews the report with the scope line under its title, with the hourglass over the whole
// program from the start to the preview shown (but for the notices).
void previewWageList(const QDate& referenceDate, const WageListFilter& filter, const QString& scopeCaption);

// Builds the list of all employees, gives the notices and saves it as a spreadsheet, which
// then opens.
void sendWageListToSpreadsheet(QWidget* form, const QDate& referenceDate);

}  // namespace wage::person
