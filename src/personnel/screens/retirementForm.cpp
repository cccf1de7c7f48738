/*
 * Marks one employee as retired on the date the user types. The constructor builds the controls
 * and then load() reads the employee into employee_, enabling the retirement button just for
 * someone not yet retired. retire() checks the date, asks, stores and closes the dialog as
 * accepted; the question and the update both use the employee as read at the start.
 */
#include "personnel/screens/retirementForm.h"

#include "company/companyState.h"
#include "personnel/screens/formParts.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using frame::twips;
using personnel::named;

namespace {
const QString kRetirementDateFault = QStringLiteral("日付の入力が正しくありません。");
// The form in which a date already held for the employee appears in the box, such as 2000年3月31日.
// retire() parses the box again, so dates::parse must be able to read this form too.
const QString kStoredDate = QStringLiteral("yyyy年M月d日");
}  // namespace

// load() writes to the labels and the button, so it has to follow setupUi().
RetirementForm::RetirementForm(const QString& employeeCode, QWidget* parent) : QDialog(parent) {
    setupUi();
    validator_->onClick(retireButton, [this] { retire(); });
    connect(cancelButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &RetirementForm::showHelp);
    frame::install(this);
    load(employeeCode);
}

void RetirementForm::setupUi() {
    setObjectName(QStringLiteral("frmJinjiTaisyokusyori"));
    setWindowTitle(QStringLiteral("退職処理"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7650), twips(4365));
    validator_ = new fields::Validator(this);

    auto text = [&](const QString& name, const QString& words, int left, int top, int width) {
        auto* l = named(new QLabel(words, this), name);
        l->setGeometry(twips(left), twips(top), twips(width), twips(285));
        return l;
    };
    auto caption = [&](const QString& name, const QString& words, int top) {
        named(personnel::captionLabel(this, words, 840, top, 1320), name);
    };
    text(QStringLiteral("Label3"), QStringLiteral("退職日を入力して「退職処理」ボタンを押してください。"), 360, 360, 6300);
    caption(QStringLiteral("Label1(0)"), QStringLiteral("社員Code:"), 1080);
    codeLabel = text(QStringLiteral("Label4"), QString(), 2280, 1080, 2400);
    caption(QStringLiteral("Label1(1)"), QStringLiteral("氏名:"), 1560);
    nameLabel = text(QStringLiteral("Label5"), QString(), 2280, 1560, 3000);
    caption(QStringLiteral("Label1(2)"), QStringLiteral("退職日:"), 2040);
    dateEdit = named(new QLineEdit(this), QStringLiteral("Text1"));
    dateEdit->setGeometry(twips(2280), twips(2040), twips(1800), twips(285));
    fields::dateBox(dateEdit);
    fields::selectAllOnFocus(dateEdit);
    validator_->add(dateEdit, [this] { return checkDate(); });
    text(QStringLiteral("Label2"), QStringLiteral("入力例： 2000/3/31"), 4200, 2040, 2400);

    auto button = [&](const QString& name, const QString& words, int left) {
        return named(menus::makeButton(this, words, left, 3000, 1455, 735, menus::kGrey, QStyle::SP_CustomBase), name);
    };
    retireButton = button(QStringLiteral("Command1"), QStringLiteral("退職処理(&T)"), 2280);
    // Disabled until load() has found an employee who can be retired; a failed load and a retired
    // employee both leave it so.
    retireButton->setEnabled(false);
    cancelButton = button(QStringLiteral("Command2"), QStringLiteral("キャンセル(&C)"), 3960);
    // The user must be able to leave without a valid date, which checkDate() would refuse.
    fields::Validator::noValidation(cancelButton);
    helpButton = named(menus::makeHelpButton(this, 6840, 120, 675, 675), QStringLiteral("Command3"));
    fields::enterMovesOn(this);
}

void RetirementForm::load(const QString& employeeCode) {
    // After a failed read the dialog still opens, with empty labels and the retirement button
    // disabled.
    if (!ui::attempt([&] { employee_ = personnel::retirement::load(company::connection(), employeeCode); })) return;
    codeLabel->setText(employee_.code);
    nameLabel->setText(employee_.name);
    // A date may be present although the employee is not marked as retired; it then serves as a
    // proposal the user can change. The retired flag alone decides what follows.
    if (employee_.retirementDate.isValid()) dateEdit->setText(employee_.retirementDate.toString(kStoredDate));
    if (employee_.retired) {
        ui::message(personnel::retirement::alreadyRetiredText(employee_.name), QStringLiteral("退職処理済データ"),
                    ui::Icon::Information);
        dateEdit->setReadOnly(true);
        return;
    }
    retireButton->setEnabled(true);
}

// Checks without rewriting the box, so the question in retire() shows the date as it was typed.
bool RetirementForm::checkDate() { return dates::parse(dateEdit->text()) ? true : personnel::refuseField(kRetirementDateFault); }

void RetirementForm::retire() {
    // Checked again here: the box may never have had the focus.
    const auto date = dates::parse(dateEdit->text());
    if (!date) {
        personnel::refuseField(kRetirementDateFault);
        dateEdit->setFocus();
        return;
    }
    // The question quotes the text of the box, whereas the update below stores the date parsed
    // from it.
    if (!ui::ask(personnel::retirement::retireQuestion(employee_.name, dateEdit->text()), QStringLiteral("更新の確認")))
        return;
    const bool done = ui::attempt([&] {
        ui::BusyCursor busy(this);
        personnel::retirement::retire(company::connection(), employee_.code, *date);
    });
    // After a failure the dialog stays open with its date, so the user can try again or cancel.
    if (!done) return;
    ui::message(QStringLiteral("処理が終了しました。"), QStringLiteral("処理終了確認"), ui::Icon::Information);
    // The accepted result sets a completed retirement apart from the cancel button's rejection.
    accept();
}

void RetirementForm::showHelp() { help::showTopic(this, help::HelpArea::Personnel, 3007); }
