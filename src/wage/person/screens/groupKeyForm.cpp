/*
 * Lets the user tick the keys that divide the employees into groups and stores a changed choice
 * before the group selection opens. Construction reads the date's key row into stored_; the boxes
 * are the working copy, and goToGroups compares the two to decide whether a confirmation and a
 * write are needed. The write must come before GroupSelectionForm is built, because that form is
 * handed only the goal and the date and reads the stored keys itself.
 */
#include "wage/person/screens/groupKeyForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "wage/person/screens/groupSelectionForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using frame::twips;
using namespace wage::person;

GroupKeyForm::GroupKeyForm(SelectionGoal goal, const QDate& referenceDate, QWidget* parent)
    : QDialog(parent), goal_(goal), referenceDate_(referenceDate) {
    setupUi();
    connect(nextButton, &QPushButton::clicked, this, &GroupKeyForm::goToGroups);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &GroupKeyForm::showHelp);
    frame::install(this);
    loadKeys();
}

void GroupKeyForm::setupUi() {
    setObjectName(QStringLiteral("frmCSKGroupYN"));
    setWindowTitle(QStringLiteral("グループ編成"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7680), twips(4395));

    instructionLabel = new QLabel(QStringLiteral("グループ分けをするKeyとなる項目をチェックしてください。"), this);
    instructionLabel->setObjectName(QStringLiteral("Label1"));
    instructionLabel->setGeometry(twips(1500), twips(720), twips(5100), twips(255));
    // The key's number gives both the place and the array index: key 2 stands at 1320 + 300 * 2 =
    // 1920 twips and is found again by keyBox() at keyBoxes[2].
    for (GroupKey key : kGroupKeys) {
        auto* box = new QCheckBox(keyWord(key), this);
        box->setObjectName(QStringLiteral("Check1(%1)").arg(int(key)));
        box->setGeometry(twips(2100), twips(1320 + 300 * int(key)), twips(3075), twips(300));
        keyBoxes[size_t(key)] = box;
    }
    nextButton = new QPushButton(QStringLiteral("次へ(&F)"), this);
    nextButton->setObjectName(QStringLiteral("Command1"));
    nextButton->setGeometry(twips(4980), twips(3720), twips(1215), twips(555));
    cancelButton = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    cancelButton->setGeometry(twips(6300), twips(3720), twips(1215), twips(555));
    helpButton = menus::makeHelpButton(this, 6840, 60, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command3"));
}

KeyMask GroupKeyForm::checkedKeys() const {
    KeyMask keys;
    for (GroupKey key : kGroupKeys) keys.set(key, keyBox(key)->isChecked());
    return keys;
}

void GroupKeyForm::showKeys(KeyMask keys) {
    for (GroupKey key : kGroupKeys) keyBox(key)->setChecked(keys.has(key));
}

void GroupKeyForm::loadKeys() {
    ui::attempt([&] {
        const QSqlDatabase db = company::connection();
        stored_ = prepareKeyRow(db, referenceDate_);
        // Disabling only keeps the user from changing the box. checkedKeys reads its tick all the
        // same, so a stored course key stays in the mask.
        keyBox(GroupKey::Course)->setEnabled(courseItemInUse(db));
        showKeys(stored_);
    });
}

void GroupKeyForm::goToGroups() {
    ui::BusyCursor busy(this);
    const KeyMask keys = checkedKeys();
    if (keys.empty()) {
        busy.release();
        ui::critical(QStringLiteral("1つ以上にチェックしてください。"), QStringLiteral("未チェック"));
        return;
    }
    try {
        const QSqlDatabase db = company::connection();
        // Checked before anything is stored, so a refused course key leaves the date's row as it
        // was.
        if (keys.has(GroupKey::Course) && someoneWithoutCourse(db)) {
            busy.release();
            ui::critical(QStringLiteral("コースが未設定の者がいるのでグループ分けができません。"), QStringLiteral("検索結果"));
            return;
        }
        if (keys != stored_) {
            busy.release();
            if (!ui::ask(QStringLiteral("内容を変更します。\nよろしいですか。"), QStringLiteral("更新の確認"))) {
                // A no puts the boxes back to the stored keys and stays here; the user has to
                // press next again to go on.
                showKeys(stored_);
                return;
            }
            storeKeys(db, referenceDate_, keys);
            // Reached only when storeKeys has returned. If it throws, stored_ keeps the old keys
            // and the next press still sees a change to confirm.
            stored_ = keys;
        }
    } catch (const Error& e) {
        busy.release();
        ui::reportFailure(e);
        return;
    }
    GroupSelectionForm groups(goal_, referenceDate_, this);
    ui::showModal(groups);
}

void GroupKeyForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4036); }
