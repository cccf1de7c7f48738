/*
 * Shows 26 stored yes/no switches as check boxes and writes them back as one set. A switch is
 * known everywhere by its position 0 to 25, which indexes the captions, the place on the form, the
 * box array and the stored values alike. setupUi creates the boxes, loadSwitches then fills them,
 * and storeSwitches collects them through shownSwitches and saves them in a transaction. Positions
 * 10 to 14 are free items whose captions come from the database, and loading may already write to
 * the stored switches.
 */
#include "personnel/screens/inputItemSettingsForm.h"

#include "company/companyState.h"
#include "personnel/employeeRecords.h"
#include "platform/db.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using frame::twips;

namespace {
// The check box number of each switch position (the numbers jump from 17 to 21).
int checkIndex(int position) { return position <= 17 ? position : position + 3; }
}  // namespace

InputItemSettingsForm::InputItemSettingsForm(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(updateButton, &QPushButton::clicked, this, &InputItemSettingsForm::storeSwitches);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, [this] { help::showTopic(this, help::HelpArea::Personnel, 3001); });
    frame::install(this);
    // Runs after setupUi, because it writes into the boxes created there.
    loadSwitches();
}

void InputItemSettingsForm::setupUi() {
    setObjectName(QStringLiteral("frmJinjiCheck"));
    setWindowTitle(QStringLiteral("入力項目の設定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7680), twips(4395));

    introLabel = new QLabel(QStringLiteral("次の項目は、チェックマークをつけると入力できます。"), this);
    introLabel->setObjectName(QStringLiteral("Label1"));
    introLabel->setGeometry(twips(240), twips(150), twips(5800), twips(300));

    auto frame = [this](const char* name, const char* caption, int left, int top, int width, int height) {
        auto* f = new QGroupBox(QString::fromUtf8(caption), this);
        f->setObjectName(QString::fromLatin1(name));
        f->setGeometry(twips(left), twips(top), twips(width), twips(height));
        f->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; border: 1px solid #a0a0a0; border-radius: 3px;"
                                        " margin-top: 8px; }"
                                        "QGroupBox::title { color: blue; subcontrol-origin: margin; left: 8px; }"));
        return f;
    };
    recordFrame = frame("Frame1", "履歴書テーブル", 120, 540, 3210, 2880);
    qualificationFrame = frame("Frame4", "資格・免許テーブル", 120, 3510, 3210, 720);
    transferFrame = frame("Frame2", "異動テーブル", 3420, 540, 2550, 1020);
    familyFrame = frame("Frame3", "家族テーブル", 3420, 1650, 2550, 2280);

    // Indexed by switch position, so the order must match the switch row and not the layout. The
    // five captions at positions 10 to 14 are replaced by the company's own titles in
    // loadSwitches.
    const QStringList captions = {"婚姻区分", "世帯主区分", "郵便番号", "住所1", "住所2", "ｔｅｌ", "ｆａｘ", "出身地",
                                  "住宅区分", "採用区分", "自由1", "自由2", "自由3", "自由4", "自由5", "等級",
                                  "所属小", "コース", "コメント", "フリガナ", "氏名", "性別", "生年月日", "同居",
                                  "障害", "取得年月日"};
    // Where each switch position sits: frame, column and row.
    struct Place {
        QGroupBox* frame;
        int column;
        int row;
    };
    // Maps a switch position to its frame and its cell there. Positions 0 to 7 fill the left
    // column of the record frame and 8 to 14 the right one, so position 9 is column 1, row 1.
    // Position 25 takes the default branch.
    auto place = [&](int position) -> Place {
        if (position <= 7) return {recordFrame, 0, position};
        if (position <= 14) return {recordFrame, 1, position - 8};
        switch (position) {
        case 16: return {transferFrame, 0, 0};
        case 17: return {transferFrame, 0, 1};
        case 15: return {transferFrame, 1, 0};
        case 18: return {transferFrame, 1, 1};
        case 20: return {familyFrame, 0, 0};
        case 19: return {familyFrame, 0, 1};
        case 21: return {familyFrame, 0, 2};
        case 22: return {familyFrame, 0, 3};
        case 23: return {familyFrame, 0, 4};
        case 24: return {familyFrame, 0, 5};
        default: return {qualificationFrame, 0, 0};
        }
    };
    // Created in the order of the frames, so that Tab runs through them as they are seen.
    const int order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 15, 18, 20, 19, 21, 22, 23, 24, 25};
    // The order list must hold each position from 0 to 25 once: a position left out would keep a
    // null box, which loadSwitches and shownSwitches dereference.
    for (int position : order) {
        const Place p = place(position);
        auto* b = new QCheckBox(captions[position], p.frame);
        b->setObjectName(QStringLiteral("Check1(%1)").arg(checkIndex(position)));
        const int columnWidth = p.frame == transferFrame || p.frame == familyFrame ? 1200 : 1500;
        // Columns are 1200 or 1500 twips apart and rows 315. Position 9 in the record frame gets
        // left 150 + 1500 = 1650, top 300 + 315 = 615 and width 1440; the 60 twips taken off keep
        // a gap between columns.
        b->setGeometry(twips(150 + p.column * columnWidth), twips(300 + p.row * 315), twips(columnWidth - 60), twips(300));
        switchBoxes_[size_t(position)] = b;
    }

    updateButton = new QPushButton(QStringLiteral("更新(&U)"), this);
    updateButton->setObjectName(QStringLiteral("Command1"));
    updateButton->setGeometry(twips(6090), twips(2760), twips(1440), twips(420));
    cancelButton = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    cancelButton->setGeometry(twips(6090), twips(3270), twips(1440), twips(420));
    fields::Validator::noValidation(cancelButton);
    helpButton = menus::makeHelpButton(this, 6825, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command3"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a check box
    // would then press one of them.
    for (QPushButton* b : {updateButton, cancelButton}) b->setAutoDefault(false);
}

personnel::InputSwitches InputItemSettingsForm::shownSwitches() const {
    personnel::InputSwitches s;
    // Disabled boxes are read too. loadSwitches leaves those unticked, so an unused free item is
    // stored as false.
    for (int i = 0; i < 26; ++i) s.values[size_t(i)] = box(i)->isChecked();
    return s;
}

void InputItemSettingsForm::loadSwitches() {
    ui::attempt([&] {
        const personnel::InputSwitches switches = personnel::readInputSwitches(company::connection());
        for (int i = 0; i < 26; ++i) box(i)->setChecked(switches.values[size_t(i)]);
        const auto titles = personnel::freeItemTitles(company::connection());
        // A copy that collects the switches to be turned off, so that the comparison below can
        // tell whether the stored row has to change. If switch 12 is stored as true but its title
        // equals kUnsetTitle, its box is unticked and disabled and forced.values[12] becomes
        // false.
        personnel::InputSwitches forced = switches;
        for (int n = 0; n < 5; ++n) {
            QCheckBox* b = box(10 + n);
            b->setText(titles[size_t(n)]);
            if (titles[size_t(n)] == QString::fromUtf8(personnel::kUnsetTitle)) {
                // An item the company does not use cannot be entered.
                b->setChecked(false);
                b->setEnabled(false);
                forced.values[size_t(10 + n)] = false;
            }
        }
        // Written while the form opens, not on the update button, so cancelling does not bring the
        // old values back. Once stored, the two sets are equal at the next opening and nothing is
        // written.
        if (forced.values != switches.values) {
            sql::Transaction t(company::connection());
            personnel::writeInputSwitches(company::connection(), forced);
            t.commit();
        }
    });
}

void InputItemSettingsForm::storeSwitches() {
    ui::BusyCursor busy(this);
    // Asked before the transaction begins, so no transaction is held open while the user decides.
    // A refusal leaves the form open with its ticks as they are.
    if (!ui::ask(QStringLiteral("内容を変更します。\nよろしいですか。"), QStringLiteral("更新の確認"))) return;
    try {
        // The transaction is local to the try block, so it is already destroyed when the catch
        // block shows its message. After such an error the form stays open and the ticks are kept
        // for another attempt.
        sql::Transaction t(company::connection());
        personnel::writeInputSwitches(company::connection(), shownSwitches());
        t.commit();
    } catch (const Error& e) {
        busy.release();
        ui::reportRolledBack(e);
        return;
    }
    busy.release();
    accept();
}
