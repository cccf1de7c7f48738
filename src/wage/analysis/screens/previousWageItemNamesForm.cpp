/*
 * Lets the user rename the fifteen previous-wage items in one dialog. The boxes are filled from
 * the stored names when the form opens; each box is checked as it is left and again before the
 * update. Both the check and the final collection pass the text through itemNameOnLeaving, so an
 * emptied box ends up with its default name on either path. The names are written together after
 * the user confirms, and the dialog closes as accepted only when that write succeeds.
 */
#include "wage/analysis/screens/previousWageItemNamesForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/text.h"
#include "platform/screens/ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using frame::twips;

namespace wage::analysis {

namespace {
// Six full-width characters at two bytes each, the limit that the blue hint Label3 gives the user.
constexpr int kNameBytes = 12;
}

// setupUi has to run first: it creates the validator and the boxes that the following lines use.
// The lambda takes i by value because it runs long after the loop has ended.
PreviousWageItemNamesForm::PreviousWageItemNamesForm(QWidget* parent) : QDialog(parent) {
    setupUi();
    for (int i = 0; i < kNamedItemCount; ++i) validator_->add(nameEdits[std::size_t(i)], [this, i] { return isNameValid(i); });
    validator_->onClick(updateButton, [this] { storeNames(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &PreviousWageItemNamesForm::showHelp);
    frame::install(this);
    load();
}

void PreviousWageItemNamesForm::setupUi() {
    setObjectName(QStringLiteral("frmCJKoumokumei"));
    setWindowTitle(QStringLiteral("賃金項目名称設定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7650), twips(4365));
    validator_ = new fields::Validator(this);

    auto label = [this](const QString& name, const QString& text, int left, int top, int width, int height) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setGeometry(twips(left), twips(top), twips(width), twips(height));
        return l;
    };
    label(QStringLiteral("Label1"), QStringLiteral("基本給名称"), 1020, 180, 1800, 300);
    label(QStringLiteral("Label2"), QStringLiteral("手当名称"), 3900, 180, 1800, 300);
    // One index runs over both columns: the basic-pay items come first, then the allowances, whose
    // row restarts at 0. With five basic items, i = 7 gives row 2, left 3000, top 540 + 360 * 2 =
    // 1260 and the caption 手当－3.
    for (int i = 0; i < kNamedItemCount; ++i) {
        const bool basic = i < kBasicItemCount;
        const int row = basic ? i : i - kBasicItemCount;
        const int left = basic ? 120 : 3000;
        const int top = 540 + 360 * row;
        label(QStringLiteral("Label5(%1)").arg(i),
              basic ? QStringLiteral("基本－%1").arg(row + 1) : QStringLiteral("手当－%1").arg(row + 1), left, top, 840, 300);
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtFields(%1)").arg(i));
        box->setGeometry(twips(left + 900), twips(top), twips(1800), twips(300));
        fields::selectAllOnFocus(box);
        nameEdits[std::size_t(i)] = box;
    }
    for (QLabel* hint : {label(QStringLiteral("Label3"), QStringLiteral("全角６字以内で略称を入力してください。"), 5880, 540, 1650, 735),
                         label(QStringLiteral("Label4"),
                               QStringLiteral("項目数が足りない場合は、複数をまとめて１つの項目名を付けてください。"), 5880, 1335,
                               1650, 1215)}) {
        hint->setWordWrap(true);
        hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        hint->setStyleSheet(QStringLiteral("color: blue;"));
    }
    updateButton = new QPushButton(QStringLiteral("更新(&U)"), this);
    updateButton->setObjectName(QStringLiteral("Command1"));
    updateButton->setGeometry(twips(5880), twips(2640), twips(1560), twips(435));
    cancelButton = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    cancelButton->setGeometry(twips(5880), twips(3135), twips(1560), twips(435));
    // Push buttons in a QDialog are auto-default, so Enter in a name box could press one of them;
    // here Enter is to move to the next field instead.
    updateButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);
    helpButton = menus::makeHelpButton(this, 6765, 3630, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command3"));
    fields::Validator::noValidation(cancelButton);
    fields::enterMovesOn(this);

    setTabOrder(updateButton, cancelButton);
    setTabOrder(cancelButton, helpButton);
    setTabOrder(helpButton, nameEdits[0]);
    for (int i = 1; i < kNamedItemCount; ++i) setTabOrder(nameEdits[std::size_t(i - 1)], nameEdits[std::size_t(i)]);
    updateButton->setFocus();
}

// After a failed read the boxes are blank, and storing them would replace the registered names
// with the defaults. The update button is therefore disabled, while cancel and help stay usable.
void PreviousWageItemNamesForm::load() {
    const bool loaded = ui::attempt([&] {
        const PreviousWageItemNames names = readItemNames(company::connection());
        for (int i = 0; i < kNamedItemCount; ++i) nameEdits[std::size_t(i)]->setText(names[std::size_t(i)]);
    });
    if (!loaded) updateButton->setEnabled(false);
}

// A text that itemNameOnLeaving changes is put into the box and accepted at once; an unchanged
// text goes on to the byte-length check, which names the item by its label.
bool PreviousWageItemNamesForm::isNameValid(int item) {
    QLineEdit* box = nameEdits[std::size_t(item)];
    const QString kept = itemNameOnLeaving(item, box->text());
    if (kept != box->text()) {
        box->setText(kept);
        return true;
    }
    return text::checkFreeText(kept, kNameBytes, false, itemNameLabel(item));
}

// Applies the default rule again instead of relying on the boxes, so the result does not depend on
// which of them were visited.
PreviousWageItemNames PreviousWageItemNamesForm::names() const {
    PreviousWageItemNames names;
    for (int i = 0; i < kNamedItemCount; ++i) names[std::size_t(i)] = itemNameOnLeaving(i, nameEdits[std::size_t(i)]->text());
    return names;
}

// The order is check, question, write, close. The first refused name takes the focus and ends the
// update before the question appears. Declining the question or a failed write also leaves the
// dialog open with the typed names still in the boxes.
void PreviousWageItemNamesForm::storeNames() {
    // Every name must pass, not only the one just left: a box left through the help button was
    // not checked.
    for (int i = 0; i < kNamedItemCount; ++i) {
        if (!isNameValid(i)) {
            nameEdits[std::size_t(i)]->setFocus();
            return;
        }
    }
    ui::BusyCursor busy(this);
    if (!ui::ask(QStringLiteral("項目名称を変更します。\nよろしいですか。"), QStringLiteral("更新の確認"))) return;
    if (!ui::attempt([&] { storeItemNames(company::connection(), names()); }, &busy)) return;
    accept();
}

void PreviousWageItemNamesForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4005); }

}  // namespace wage::analysis
