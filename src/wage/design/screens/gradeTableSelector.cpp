/*
 * Lets the user pick one basic-pay item of a single grade-table type and passes that choice on,
 * either to the modal design editor or to the printable table. The type given to the constructor
 * selects the window texts, the kind of items listed and the help topic. Both actions run the same
 * path: take the list choice into chosen_, refuse when it is empty, ask the database whether a pay
 * table exists, then open the screen. They differ in that test, since the editor accepts an older
 * version while the printout needs one at the reference date.
 */
#include "wage/design/screens/gradeTableSelector.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/navigation.h"
#include "platform/screens/ui.h"
#include "wage/design/designItems.h"
#include "wage/design/screens/itemChoice.h"
#include "wage/design/gradeDesign.h"
#include "wage/design/screens/gradeTableEditor.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using frame::twips;

namespace wage::design {
namespace {

const QString kChoiceTitle = QStringLiteral("基本給表指定の確認");

// The texts are pointers to string literals, so copies of the struct stay valid; they are decoded
// as UTF-8 where they are used.
struct TypeTexts {
    const char* objectName;
    const char* caption;
    int helpTopic;
    const char* changeable;
};

// Maps a type to its window name, caption, help topic and red note. The two named cases return at
// once; every other value falls through to the type 3 texts after the switch, so a newly added
// type would show those until it gets its own case.
TypeTexts textsOf(GradeTableType type) {
    switch (type) {
    case GradeTableType::PayStepsNoEvaluation:
        return {"frmCSEToukyuu1sekkei", "等級別1指定", 4106, "変更できるのは、号俸の下限・上限・追加だけです。"};
    case GradeTableType::PayStepsCumulativeEvaluation:
        return {"frmCSEToukyuu2sekkei", "等級別2指定", 4107,
                "変更できるのは、号俸の下限・上限・追加および各評価段階の昇給号俸だけです。"};
    default: break;
    }
    return {"frmCSEToukyuu3sekkei", "等級別3指定", 4082, "変更できるのは、号俸の下限・上限・追加および評価段階間ピッチだけです。"};
}

// The geometry is given in twips and converted here. Word wrap lets a long note run over several
// lines within its height, and the parent owns the label.
QLabel* redNote(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips(left), twips(top), twips(width), twips(height));
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: red;"));
    return l;
}

}  // namespace

// The widgets must exist before they are connected, so setupUi comes first. The list is loaded
// once, here, and is not read again after an editor closes.
GradeTableSelector::GradeTableSelector(GradeTableType type, const QDate& referenceDate, WorkMode mode, QWidget* parent)
    : QDialog(parent), type_(type), referenceDate_(referenceDate), mode_(mode) {
    setupUi();
    connect(designButton, &QPushButton::clicked, this, &GradeTableSelector::openDesign);
    connect(tableButton, &QToolButton::clicked, this, &GradeTableSelector::openTable);
    connect(returnButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &GradeTableSelector::showHelp);
    frame::install(this);
    load();
}

void GradeTableSelector::setupUi() {
    const TypeTexts t = textsOf(type_);
    setObjectName(QString::fromUtf8(t.objectName));
    setWindowTitle(QString::fromUtf8(t.caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(8520), twips(4395));

    redNote(this, QString::fromUtf8(t.changeable), 240, 180, 7320, 255);
    redNote(this, QStringLiteral("それ以外の変更が必要な場合は「賃金設計」で新たに設計を行ってください。"), 240, 450, 7320, 255);
    auto* heading = new QLabel(QStringLiteral("変更する基本給を指定してください。"), this);
    heading->setGeometry(twips(1680), twips(840), twips(3195), twips(255));
    itemList = new QListWidget(this);
    itemList->setObjectName(QStringLiteral("DataList1"));
    itemList->setGeometry(twips(1680), twips(1140), twips(3195), twips(1680));
    fields::choiceList(itemList);
    redNote(this, QStringLiteral("「単位の変更」「号俸の振り直し」を行う場合は、他に変更がなくても必ず処理を実行してください。"),
            1680, 2940, 3195, 1080);

    tableButton = menus::makeButton(this, QStringLiteral("基本給表(&S)"), 5040, 3120, 1215, 1155, menus::kLightBlue,
                                    QStyle::SP_FileDialogDetailedView);
    designButton = new QPushButton(QStringLiteral("設計画面へ(&F)"), this);
    designButton->setObjectName(QStringLiteral("Command1"));
    designButton->setGeometry(twips(6360), twips(3120), twips(2040), twips(555));
    // The caption depends on the work mode alone; in either mode the button rejects the dialog,
    // which returns to whichever screen opened it.
    returnButton = new QPushButton(mode_ == WorkMode::AddChange ? QStringLiteral("追加変更画面へ戻る(&B)")
                                                                     : QStringLiteral("メニューへ戻る(&B)"),
                                   this);
    returnButton->setGeometry(twips(6360), twips(3720), twips(2040), twips(555));
    helpButton = menus::makeHelpButton(this, 7725, 120, 675, 675);
    fields::Validator::noValidation(returnButton);
}

void GradeTableSelector::load() {
    ui::attempt([&] { showItems(itemList, itemsInUse(company::connection(), {tableKindOf(type_)})); });
}

// Overwrites chosen_ even when nothing is selected: code and name then become empty while the type
// stays, so an earlier choice does not survive a refused one. The empty key is what signals "no
// choice".
bool GradeTableSelector::takeChoice() {
    const PayItem chosen = chosenItem(itemList);
    chosen_ = {chosen.code, chosen.name, type_};
    return !chosen_.key.isEmpty();
}

void GradeTableSelector::openDesign() {
    if (!takeChoice()) {
        ui::message(QStringLiteral("設計する基本給表を指定してください。"), kChoiceTitle, ui::Icon::Critical);
        return;
    }
    try {
        // A version before the reference date is enough, because the editor can carry the design
        // in force forward. A table last designed a year earlier passes here but is refused by
        // openTable.
        if (!hasPayTableOnOrBefore(company::connection(), type_, chosen_.key, referenceDate_)) {
            ui::message(QStringLiteral("『") + chosen_.title + QStringLiteral("』は未設計です。"),
                        QStringLiteral("未設計の確認"), ui::Icon::Information);
            return;
        }
    } catch (const Error& e) {
        // Returning here keeps a failed lookup from being taken for an existing design.
        ui::reportFailure(e);
        return;
    }
    ui::message(QStringLiteral("『") + chosen_.title + QStringLiteral("』を指定します。"), kChoiceTitle);
    ui::BusyCursor busy(this);
    GradeTableEditor editor(chosen_, referenceDate_, mode_, this);
    ui::showModal(editor);
}

void GradeTableSelector::openTable() {
    if (!takeChoice()) {
        ui::message(QStringLiteral("表示する基本給表を指定してください。"), kChoiceTitle, ui::Icon::Critical);
        return;
    }
    try {
        // Stricter than openDesign: the version must be at the reference date itself, as an older
        // one is not what would be printed for that date.
        if (!hasPayTableAt(company::connection(), type_, chosen_.key, referenceDate_)) {
            sayNotMadeYet();
            return;
        }
    } catch (const Error& e) {
        ui::reportFailure(e);
        return;
    }
    // The choice travels inside a QVariant, so the receiving screen has to take it out as the same
    // type as chosen_.
    navigation::open(navigation::Screen::GradeTablePrint, this, QVariant::fromValue(chosen_));
}

void GradeTableSelector::showHelp() { help::showTopic(this, help::HelpArea::Wage, textsOf(type_).helpTopic); }

}  // namespace wage::design
