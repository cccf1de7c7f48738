/*
 * Edits the ages and amounts of one statistic on twenty lines. Leaving the list of titles reads
 * the chosen statistic's rows into the boxes, and choosing another title empties them again. A box
 * is checked and formatted as it is left, and an event filter keeps the lines filled from the top
 * down. code_ remembers which statistic was last taken from the list; the update compares it with
 * the current choice before it gathers the complete lines and replaces the stored rows.
 */
#include "wage/analysis/screens/statisticRegistrationForm.h"

#include "company/companyState.h"
#include "platform/screens/codeCombo.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "wage/analysis/statistics.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using frame::twips;

namespace wage::analysis {

// load comes last because it fills the list that setupUi creates and then gives it the focus.
StatisticRegistrationForm::StatisticRegistrationForm(QWidget* parent) : QDialog(parent) {
    setupUi();
    frame::install(this);
    load();
}

void StatisticRegistrationForm::setupUi() {
    setObjectName(QStringLiteral("frmCToukeichingin"));
    setWindowTitle(QStringLiteral("統計賃金登録"));
    setFixedSize(twips(7680), twips(4395));

    auto* prompt = new QLabel(QStringLiteral("統計賃金を指定し、Ｅｎｔｅｒキーを押してください。"), this);
    prompt->setObjectName(QStringLiteral("Label3"));
    prompt->setGeometry(twips(180), twips(60), twips(5500), twips(240));
    statisticCombo = new CodeCombo(this);
    statisticCombo->setObjectName(QStringLiteral("DataCombo1"));
    statisticCombo->setGeometry(twips(120), twips(300), twips(6555), twips(300));

    for (int half = 0; half < 2; ++half) {
        const int left = half == 0 ? 600 : 3060;
        auto* heading = new QLabel(QStringLiteral("　年齢　　　　　金　　額"), this);
        heading->setObjectName(QStringLiteral("Label1(%1)").arg(half));
        heading->setGeometry(twips(left), twips(780), twips(2400), twips(225));
        auto* line = new QFrame(this);
        line->setObjectName(QStringLiteral("Line1(%1)").arg(half));
        line->setFrameShape(QFrame::HLine);
        line->setGeometry(twips(left), twips(1020), twips(1935), twips(30));
    }
    for (int k = 0; k < kLines; ++k) {
        const int top = 1140 + 300 * (k % 10);
        const int left = k < 10 ? 600 : 3060;
        auto makeBox = [&](const QString& name, int boxLeft, int width) {
            auto* box = new QLineEdit(this);
            box->setObjectName(name);
            box->setGeometry(twips(boxLeft), twips(top), twips(width), twips(270));
            box->setAlignment(Qt::AlignRight);
            fields::digitsOnly(box);
            // The form watches its own boxes so that eventFilter sees the focus arrive. Only line
            // edits are registered here, and the cast in eventFilter relies on that.
            box->installEventFilter(this);
            return box;
        };
        ageEdits[k] = makeBox(QStringLiteral("Text1(%1)").arg(k), left, 555);
        amountEdits[k] = makeBox(QStringLiteral("Text2(%1)").arg(k), left + 780, 1155);
    }
    // Tab walks age, amount, next line's age, ...
    QWidget* previous = statisticCombo;
    for (int k = 0; k < kLines; ++k) {
        setTabOrder(previous, ageEdits[k]);
        setTabOrder(ageEdits[k], amountEdits[k]);
        previous = amountEdits[k];
    }

    saveButton = new QPushButton(QStringLiteral("更新(&U)"), this);
    saveButton->setObjectName(QStringLiteral("Command1"));
    saveButton->setGeometry(twips(6360), twips(3120), twips(1215), twips(555));
    cancelButton = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    cancelButton->setGeometry(twips(6360), twips(3720), twips(1215), twips(555));
    setTabOrder(previous, saveButton);
    setTabOrder(saveButton, cancelButton);
    helpButton = menus::makeHelpButton(this, 6900, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command4"));

    fields::enterMovesOn(this);
    validator_ = new fields::Validator(this);
    validator_->add(statisticCombo, [this] { return chooseStatistic(); });
    for (int k = 0; k < kLines; ++k) {
        // box is captured by value: the loop variable is gone by the time the check runs.
        for (QLineEdit* box : {ageEdits[k], amountEdits[k]}) validator_->add(box, [this, box] { return isBoxValid(box); });
    }
    fields::Validator::noValidation(cancelButton);
    validator_->onClick(saveButton, [this] { save(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, [this] { help::showTopic(this, help::HelpArea::Wage, 4092); });
    // Another title empties the lines; the next leaving of the list reads the rows.
    connect(statisticCombo, &QComboBox::currentIndexChanged, this, [this] { clearLines(); });
}

// An empty list is reported but leaves the form open. The focus is set outside the guarded block,
// so the list receives it after a failed read as well.
void StatisticRegistrationForm::load() {
    ui::attempt([&] {
        statisticCombo->setList(readCodeList(company::connection(), statisticTitlesStatement()));
        if (statisticCombo->list().isEmpty())
            ui::message(QStringLiteral("該当する統計賃金データはありません。"), QStringLiteral("検索結果"), ui::Icon::Critical);
    });
    statisticCombo->setFocus();
}

// Leaves code_ as it is. After a change of title it therefore still holds the previous statistic,
// and save can tell that the new one has not been taken yet.
void StatisticRegistrationForm::clearLines() {
    for (int k = 0; k < kLines; ++k) {
        ageEdits[k]->clear();
        amountEdits[k]->clear();
    }
}

// Runs when the list is left and also from save. Without a choice it returns false before code_ is
// changed.
bool StatisticRegistrationForm::chooseStatistic() {
    const QString code = statisticCombo->chosenCode();
    if (code.isEmpty()) {
        ui::message(QStringLiteral("統計賃金を選択してください。"), QStringLiteral("統計賃金の選択"), ui::Icon::Critical);
        return false;
    }
    code_ = code;
    ui::attempt([&] {
        const QVector<StatisticRow> rows = statisticRows(company::connection(), code_);
        for (int k = 0; k < rows.size() && k < kLines; ++k) {
            ageEdits[k]->setText(QString::number(rows[k].age));
            amountEdits[k]->setText(formattedStatisticValue(QString::number(rows[k].amount)));
        }
        if (rows.size() > kLines)
            ui::message(QStringLiteral("この統計賃金には%1行が登録されています。年齢の若い%2行だけを表示します。")
                            .arg(rows.size())
                            .arg(kLines),
                        QStringLiteral("統計賃金の選択"), ui::Icon::Warning);
    });
    return true;
}

// Serves both kinds of box. The search gives the line number for an age box and kLines, the
// distance to the end, for a box that is not among the ages, which is then checked as an amount.
bool StatisticRegistrationForm::isBoxValid(QLineEdit* box) {
    std::optional<QString> refusal;
    const int ageIndex = int(std::find(ageEdits.begin(), ageEdits.end(), box) - ageEdits.begin());
    if (ageIndex < kLines) {
        QStringList others;
        // The box's own line is left out, otherwise its age would be compared with itself.
        // Unfilled lines contribute empty texts.
        for (int k = 0; k < kLines; ++k)
            if (k != ageIndex) others << ageEdits[k]->text();
        refusal = ageRefusal(box->text(), others);
    } else {
        refusal = amountRefusal(box->text());
    }
    if (refusal) {
        ui::message(*refusal, QStringLiteral("入力エラー"), ui::Icon::Critical);
        return false;
    }
    box->setText(formattedStatisticValue(box->text()));
    return true;
}

QLineEdit* StatisticRegistrationForm::firstEmptyBox() const {
    for (int k = 0; k < kLines; ++k) {
        if (ageEdits[k]->text().isEmpty()) return ageEdits[k];
        if (amountEdits[k]->text().isEmpty()) return amountEdits[k];
    }
    return nullptr;
}

bool StatisticRegistrationForm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        auto* box = static_cast<QLineEdit*>(watched);
        // The lines are filled in order: an empty box further down sends the focus back to
        // the first empty one.
        QLineEdit* first = box->text().isEmpty() && box != ageEdits[0] ? firstEmptyBox() : nullptr;
        if (first && first != box) first->setFocus(Qt::OtherFocusReason);
        else if (fields::isEntryByUserOrForm(static_cast<QFocusEvent*>(e))) fields::selectAllText(box);
    }
    return QDialog::eventFilter(watched, e);
}

// The rows are read again only if the current choice has not been taken yet; doing so for an
// unchanged choice would overwrite the user's edits with the stored values.
void StatisticRegistrationForm::save() {
    if (code_.isEmpty() || statisticCombo->chosenCode() != code_) {
        if (!chooseStatistic()) {
            statisticCombo->setFocus();
            return;
        }
    }
    QVector<StatisticRow> rows;
    for (int k = 0; k < kLines; ++k) {
        // Every box is checked again, filled or not, and the first refused one takes the focus
        // before anything is written.
        for (QLineEdit* box : {ageEdits[k], amountEdits[k]}) {
            if (!isBoxValid(box)) {
                box->setFocus();
                return;
            }
        }
        // A line with one empty box is not stored.
        if (ageEdits[k]->text().isEmpty() || amountEdits[k]->text().isEmpty()) continue;
        // The boxes hold formatted text, so the numbers are taken back through statisticValue; the
        // age is narrowed to int for the row.
        rows.push_back({int(statisticValue(ageEdits[k]->text())), statisticValue(amountEdits[k]->text())});
    }
    // The wait cursor lives inside the try block, so it is gone before either the error report or
    // the closing message appears. After an error the dialog stays open with the lines as typed.
    try {
        ui::BusyCursor busy;
        replaceStatisticRows(company::connection(), code_, rows);
    } catch (const Error& e) {
        ui::reportRolledBack(e);
        return;
    }
    ui::message(QStringLiteral("処理が終了しました。"), QStringLiteral("処理終了確認"), ui::Icon::Information);
    accept();
}

}  // namespace wage::analysis
