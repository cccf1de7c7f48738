// The boxes whose text is stored in a column that holds only so many characters (the database
// refuses a longer text): a text one character longer than the column, typed or pasted, is either
// cut by the box at the column's length (no shorter) or refused with the field's message before
// anything is stored, whether the box is in sight at the store or hidden by then. Never a
// database failure, and what the box shows is what is stored.
#include "company/schema.h"
#include "fixtures/company.h"
#include "listedViews.h"
#include "platform/screens/multiLineBox.h"
#include "platform/screens/ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct LimitedBox {
    const char* view;     // formviews::View::name()
    const char* box;      // the box's objectName
    const char* table;    // where its text is stored
    const char* column;
    QChar typed;          // what the user types, a character the box takes
    const char* label;    // what the field's refusal ends with; empty: the box takes no more than the column
    const char* shownBy;  // the option that shows the box, ticked before the user types
    bool hiddenAtStore;   // the user unticks that option again before the store
};

// The button that stores, in each of the forms: 次へ, 更新.
const char* const kStoreButton = "Command1";

const LimitedBox kBoxes[] = {
    {"WageStatementOptionsForm", "Text2", "Meisai_2", "テキスト名称", u'b', "･･･名称", nullptr, false},
    {"WageStatementOptionsForm", "Text3", "Meisai_2", "テキストコメント", u'b', "･･･コメント", "Check3", false},
    {"WageStatementOptionsForm", "Text3", "Meisai_2", "テキストコメント", u'b', "", "Check3", true},
    {"WageStatementOptionsForm-payRaise", "Text3", "Meisai_3", "テキストコメント", u'b', "", "Check3", true},
    {"GradeTableEditor-noEvaluation", "Text1_0", "C基本給等級別1設計テーブル2", "号俸下限", u'0', "", nullptr, false},
    {"GradeTableEditor-noEvaluation", "Text2_0", "C基本給等級別1設計テーブル2", "号俸上限", u'5', "", nullptr, false},
    {"GradeTableEditor-noEvaluation", "Text3_0", "C基本給等級別1設計テーブル2", "号俸追加", u'0', "", nullptr, false},
    {"GradeTableEditor-cumulativeEvaluation", "Text1_0", "C基本給等級別2設計テーブル2", "号俸下限", u'0', "", nullptr, false},
    {"GradeTableEditor-cumulativeEvaluation", "Text2_0", "C基本給等級別2設計テーブル2", "号俸上限", u'5', "", nullptr, false},
    {"GradeTableEditor-cumulativeEvaluation", "Text3_0", "C基本給等級別2設計テーブル2", "号俸追加", u'0', "", nullptr, false},
    {"GradeTableEditor-evaluationPitch", "Text1_0", "C基本給等級別3設計テーブル2", "号俸下限", u'0', "", nullptr, false},
    {"GradeTableEditor-evaluationPitch", "Text2_0", "C基本給等級別3設計テーブル2", "号俸上限", u'5', "", nullptr, false},
    {"GradeTableEditor-evaluationPitch", "Text3_0", "C基本給等級別3設計テーブル2", "号俸追加", u'0', "", nullptr, false},
};

enum class Way { Keys, Paste };

std::unique_ptr<QWidget> openView(const QString& name) {
    for (const formviews::View& v : listedViews())
        if (v.name() == name) return v.open();
    ADD_FAILURE() << "no view " << name.toStdString();
    return nullptr;
}

QString textOf(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    return static_cast<const MultiLineBox*>(box)->toPlainText();
}

// The user enters the box, selects all it holds and types or pastes the text over it.
void bringIn(QWidget* box, const QString& text, Way way) {
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (way == Way::Keys) {
        QTest::keyClicks(box, text);
    } else {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : QByteArray();
}

int columnSize(const LimitedBox& b) {
    return schema::textLimit(schema::Database::Wage, QString::fromUtf8(b.table), QString::fromUtf8(b.column));
}

// The user brings in a text one character longer than the column and stores.
void tryBox(const LimitedBox& b, int size, Way way) {
    fixtures::SampleCompany company;
    ui::ScriptedHandler script;
    std::unique_ptr<QWidget> form = openView(QString::fromUtf8(b.view));
    ASSERT_TRUE(form);
    auto* box = form->findChild<QWidget*>(QString::fromUtf8(b.box));
    auto* store = form->findChild<QAbstractButton*>(QString::fromUtf8(kStoreButton));
    ASSERT_TRUE(box && store);
    QAbstractButton* option = b.shownBy ? form->findChild<QAbstractButton*>(QString::fromUtf8(b.shownBy)) : nullptr;
    if (b.shownBy) {
        ASSERT_TRUE(option);
        if (!option->isChecked()) QTest::mouseClick(option, Qt::LeftButton);
    }
    ASSERT_TRUE(box->isVisible());

    bringIn(box, QString(size + 1, b.typed), way);
    if (b.hiddenAtStore) {
        QTest::mouseClick(option, Qt::LeftButton);
        ASSERT_FALSE(box->isVisible());
    }
    const QString held = textOf(box);
    const QByteArray before = bytesOf(company.wagePath());
    script.clear();
    QTest::mouseClick(store, Qt::LeftButton);

    for (const ui::Message& m : script.messages()) {
        EXPECT_FALSE(m.text.contains(QStringLiteral("データベースの処理に失敗しました。"))) << m.details.toStdString();
        EXPECT_FALSE(m.details.contains(QStringLiteral("constraint"))) << m.details.toStdString();
    }
    if (held.size() > size) {
        // Refused by the field, in sight, and nothing stored.
        ASSERT_TRUE(*b.label) << "the box took " << held.size() << " characters";
        ASSERT_FALSE(script.messages().empty());
        EXPECT_TRUE(script.last().text.endsWith(QString::fromUtf8(b.label))) << script.last().text.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(bytesOf(company.wagePath()), before);
        return;
    }
    // The box cut it at the column's length, not short of it.
    EXPECT_EQ(held.size(), size) << "the box took " << held.size() << " characters";
    // Stored as the box shows it (the store may put a number in its plain form).
    for (const ui::Message& m : script.messages()) EXPECT_NE(m.icon, ui::Icon::Critical) << m.text.toStdString();
    EXPECT_NE(bytesOf(company.wagePath()), before);
    const QString shown = textOf(box);
    form.reset();
    std::unique_ptr<QWidget> reopened = openView(QString::fromUtf8(b.view));
    ASSERT_TRUE(reopened);
    const auto* again = reopened->findChild<QWidget*>(QString::fromUtf8(b.box));
    ASSERT_TRUE(again);
    EXPECT_EQ(textOf(again), shown);
}

}  // namespace

TEST(ColumnLimits, ATextLongerThanItsColumnIsNotTakenOrRefusedByItsFieldNeverByTheDatabase) {
    for (const LimitedBox& b : kBoxes) {
        const int size = columnSize(b);
        ASSERT_GT(size, 0) << b.table << "." << b.column << " holds any length";
        for (const Way way : {Way::Keys, Way::Paste}) {
            SCOPED_TRACE(QStringLiteral("%1 %2 (%3.%4, %5 characters)%6, %7")
                             .arg(b.view, b.box, QString::fromUtf8(b.table), QString::fromUtf8(b.column))
                             .arg(size)
                             .arg(b.hiddenAtStore ? QStringLiteral(" hidden at the store") : QString())
                             .arg(way == Way::Keys ? QStringLiteral("typed") : QStringLiteral("pasted"))
                             .toStdString());
            tryBox(b, size, way);
        }
    }
}
