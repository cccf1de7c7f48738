#include "platform/db.h"
#include "platform/screens/recordForm.h"
#include "platform/screens/ui.h"
#include "fixtures/screens/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A small record form over one table: code and name; the rows it shows may leave out a name, and
// it may offer no adding.
class CodeForm : public RecordFormBase {
public:
    explicit CodeForm(QSqlDatabase db, const QString& leftOutName = {}, bool addingOffered = true)
        : RecordFormBase(nullptr, help::HelpArea::Personnel, 1), db_(db), addingOffered_(addingOffered) {
        txtCode = new QLineEdit(content());
        txtCode->setGeometry(10, 10, 100, 24);
        txtName = new QLineEdit(content());
        txtName->setGeometry(10, 40, 200, 24);
        setupFrame(7000, 3000);
        validator.add(txtName, [this] { return checkName(); });
        records.open(db_, QStringLiteral("SELECT Code, Name FROM T WHERE Name IS NOT ? ORDER BY CAST(Code AS INTEGER)"),
                     {leftOutName.isEmpty() ? QVariant() : QVariant(leftOutName)});
        setInputsEnabled(false);
        refreshButtons();
    }
    QLineEdit* txtCode;
    QLineEdit* txtName;
    bool failStore = false;
    int endMoves = 0;

protected:
    void showCurrent() override {
        txtCode->setText(records.value(QStringLiteral("Code")).toString());
        txtName->setText(records.value(QStringLiteral("Name")).toString());
    }
    void setInputsEnabled(bool on) override {
        txtCode->setEnabled(on);
        txtName->setEnabled(on);
    }
    void afterEndMove() override { ++endMoves; }
    void clearForAdd() override {
        txtCode->clear();
        txtName->clear();
    }
    bool checkName() {
        if (txtName->text().isEmpty()) {
            ui::message(QStringLiteral("名前を入力してください。"), QStringLiteral("入力エラー"), ui::Icon::Critical);
            return false;
        }
        return true;
    }
    bool checkAll() override { return checkName(); }
    QVariant store(const QSqlDatabase& db) override {
        if (isAdding)
            sql::exec(db, QStringLiteral("INSERT INTO T (Code, Name) VALUES (?, ?)"), {txtCode->text(), txtName->text()});
        else
            sql::exec(db, QStringLiteral("UPDATE T SET Name = ? WHERE Code = ?"),
                      {txtName->text(), records.value(QStringLiteral("Code"))});
        if (failStore) sql::exec(db, QStringLiteral("INSERT INTO Missing VALUES (1)"));
        return txtCode->text();
    }
    void deleteCurrent(const QSqlDatabase& db) override {
        sql::exec(db, QStringLiteral("DELETE FROM T WHERE Code = ?"), {records.value(QStringLiteral("Code"))});
    }
    QString keyColumn() const override { return QStringLiteral("Code"); }
    QSqlDatabase connection() const override { return db_; }
    bool addAllowed() const override { return addingOffered_; }

private:
    QSqlDatabase db_;
    bool addingOffered_;
};

struct Db {
    QTemporaryDir dir;
    QSqlDatabase db;
    explicit Db(int rows) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("recordform"));
        db.setDatabaseName(dir.filePath(QStringLiteral("t.db")));
        db.open();
        sql::exec(db, QStringLiteral("CREATE TABLE T (Code TEXT PRIMARY KEY, Name TEXT)"));
        for (int i = 1; i <= rows; ++i)
            sql::exec(db, QStringLiteral("INSERT INTO T VALUES (?, ?)"), {QString::number(i), QStringLiteral("名%1").arg(i)});
    }
    ~Db() {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("recordform"));
    }
    QStringList names() {
        QStringList out;
        QSqlQuery q = sql::exec(db, QStringLiteral("SELECT Code || ':' || Name FROM T ORDER BY CAST(Code AS INTEGER)"));
        while (q.next()) out << q.value(0).toString();
        return out;
    }
};

}  // namespace

TEST(RecordForm, NavigatesWithButtonsAndKeysAndBouncesAtTheEnds) {
    Db db(4);
    CodeForm f(db.db);
    fixtures::showActive(f);
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 1"));
    f.nextButton->click();
    f.nextButton->click();
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 3"));
    EXPECT_EQ(f.txtName->text(), QStringLiteral("名3"));
    const int beeps = ui::beepCount();
    f.lastButton->click();
    f.nextButton->click();  // beyond the last: beep, stay
    EXPECT_EQ(ui::beepCount(), beeps + 1);
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 4"));
    fixtures::pressKey(f, Qt::Key_Home);
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 1"));
    fixtures::pressKey(f, Qt::Key_Up);  // before the first: beep, stay
    EXPECT_EQ(ui::beepCount(), beeps + 2);
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 1"));
    fixtures::pressKey(f, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);  // not Ctrl alone: next
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 2"));
    fixtures::pressKey(f, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 4"));
    fixtures::pressKey(f, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 1"));
    fixtures::pressKey(f, Qt::Key_End);
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 4"));
    // the status strip: the last button 340 twips right of the next button
    EXPECT_EQ(f.lastButton->x() - f.nextButton->x(), 22);
    fixtures::pressKey(f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

namespace {

// The record form with settings beside the record that stay enabled while it browses: a pair of
// options, a list and a number box.
struct SettingsForm : CodeForm {
    QRadioButton* first;
    QRadioButton* second;
    QComboBox* list;
    QSpinBox* number;

    explicit SettingsForm(QSqlDatabase db) : CodeForm(db) {
        auto* options = new QGroupBox(content());
        options->setGeometry(240, 10, 120, 60);
        first = new QRadioButton(QStringLiteral("一"), options);
        first->setGeometry(5, 5, 100, 20);
        first->setChecked(true);
        second = new QRadioButton(QStringLiteral("二"), options);
        second->setGeometry(5, 30, 100, 20);
        list = new QComboBox(content());
        list->setGeometry(240, 80, 120, 24);
        list->addItems({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
        number = new QSpinBox(content());
        number->setGeometry(240, 110, 120, 24);
    }
    QString settings() const {
        return QStringLiteral("%1 %2 %3").arg(second->isChecked()).arg(list->currentIndex()).arg(number->value());
    }
};

}  // namespace

// While the form browses, a key that moves the record does only that: the setting that has the
// focus keeps its value, and the focus stays. While a record is edited the keys are the
// control's own.
TEST(RecordForm, TheKeysThatMoveTheRecordMoveNothingElse) {
    Db db(4);
    SettingsForm f(db.db);
    fixtures::showActive(f);
    const QString settings = f.settings();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString record;
    };
    const Step steps[] = {{Qt::Key_Down, {}, "Record: 2"},     {Qt::Key_Down, {}, "Record: 3"},
                          {Qt::Key_Up, {}, "Record: 2"},       {Qt::Key_PageDown, {}, "Record: 3"},
                          {Qt::Key_PageUp, {}, "Record: 2"},   {Qt::Key_End, {}, "Record: 4"},
                          {Qt::Key_Home, {}, "Record: 1"},     {Qt::Key_Down, Qt::ControlModifier, "Record: 4"},
                          {Qt::Key_Up, Qt::ControlModifier, "Record: 1"}};
    for (QWidget* control : std::initializer_list<QWidget*>{f.first, f.list, f.number}) {
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        for (const Step& step : steps) {
            fixtures::pressKey(f, step.key, step.modifiers);
            const std::string where = control->metaObject()->className() + std::string(", ") +
                                      QKeySequence(step.key | step.modifiers).toString().toStdString();
            EXPECT_EQ(f.statusLabel->text(), step.record) << where;
            EXPECT_EQ(QApplication::focusWidget(), control) << where;
            EXPECT_EQ(f.settings(), settings) << where;
        }
    }

    f.editButton->click();
    f.list->setFocus(Qt::TabFocusReason);
    fixtures::pressKey(f, Qt::Key_Down);
    EXPECT_EQ(f.list->currentIndex(), 1);
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 1"));
}

TEST(RecordForm, AnEmptySetDoesNothing) {
    Db db(0);
    CodeForm f(db.db);
    fixtures::showActive(f);
    const int beeps = ui::beepCount();
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 0"));
    f.moveToFirst();
    f.moveToNext();
    f.moveToPrevious();
    f.moveToLast();
    EXPECT_EQ(ui::beepCount(), beeps);
    EXPECT_EQ(f.endMoves, 0);
    EXPECT_FALSE(f.editButton->isEnabled());
    EXPECT_FALSE(f.deleteButton->isEnabled());
    EXPECT_FALSE(f.nextButton->isEnabled());
}

TEST(RecordForm, AddUpdateCancelAndTheChecksBeforeStoring) {
    Db db(2);
    CodeForm f(db.db);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.addButton->click();
    EXPECT_TRUE(f.isAdding);
    EXPECT_TRUE(f.updateButton->isVisible());
    EXPECT_FALSE(f.addButton->isVisible());
    EXPECT_FALSE(f.nextButton->isEnabled());
    // Keys do nothing while adding, and Escape does not close.
    fixtures::pressKey(f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    f.txtCode->setText(QStringLiteral("3"));
    f.storeRecord();  // name missing: refused, nothing stored
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("名前を入力してください。")});
    EXPECT_TRUE(f.isAdding);
    EXPECT_EQ(db.names().size(), 2);
    f.txtName->setText(QStringLiteral("新"));
    f.storeRecord();
    EXPECT_FALSE(f.isAdding);
    EXPECT_EQ(db.names(), (QStringList{"1:名1", "2:名2", "3:新"}));
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 3"));
    EXPECT_FALSE(f.txtName->isEnabled());

    // Cancel restores the record as it was.
    f.moveToFirst();
    f.editButton->click();
    f.txtName->setText(QStringLiteral("変更"));
    f.cancelButton->click();
    EXPECT_EQ(f.txtName->text(), QStringLiteral("名1"));
    EXPECT_EQ(db.names()[0], QStringLiteral("1:名1"));
}

TEST(RecordForm, AFailedStoreRollsBackAndReports) {
    Db db(2);
    CodeForm f(db.db);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.editButton->click();
    f.txtName->setText(QStringLiteral("失敗"));
    f.failStore = true;
    f.storeRecord();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.last().text.startsWith(QStringLiteral("処理中にエラーが発生しました。処理を取り消します。")));
    EXPECT_EQ(script.last().title, QStringLiteral("取消"));
    EXPECT_EQ(db.names()[0], QStringLiteral("1:名1"));
    EXPECT_TRUE(f.isEditing);  // the user can still correct or cancel
}

TEST(RecordForm, DeleteAsksFirst) {
    Db db(3);
    CodeForm f(db.db);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.moveToNext();
    script.answerNo();
    f.deleteButton->click();
    EXPECT_EQ(db.names().size(), 3);
    script.answerYes();
    f.deleteButton->click();
    EXPECT_EQ(db.names(), (QStringList{"1:名1", "3:名3"}));
    EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 2"));
    EXPECT_EQ(f.txtName->text(), QStringLiteral("名3"));
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("削除の確認"));
}

TEST(RecordForm, CancellingFromAFieldChecksNothing) {
    Db db(2);
    CodeForm f(db.db);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.addButton->click();
    f.txtName->setFocus();  // empty: its check would refuse
    f.cancelButton->click();   // as with its access key, the focus still in the field
    EXPECT_FALSE(f.isAdding);
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
}

// After 更新 or キャンセル the focus rests on the button that began the edit (追加 or 編集), so
// that a further Space or Enter begins another edit and does not close the form; it gets there
// without running the check of the field it leaves, an empty name here.
TEST(RecordForm, AfterAnEditTheFocusRestsOnTheButtonThatBeganIt) {
    using Button = QPushButton* RecordFormBase::*;
    const struct {
        const char* name;
        Button begin;
        Button end;
    } cases[] = {
        {"add, update", &RecordFormBase::addButton, &RecordFormBase::updateButton},
        {"edit, update", &RecordFormBase::editButton, &RecordFormBase::updateButton},
        {"add, cancel", &RecordFormBase::addButton, &RecordFormBase::cancelButton},
        {"edit, cancel", &RecordFormBase::editButton, &RecordFormBase::cancelButton},
    };
    Db db(2);
    CodeForm f(db.db);
    fixtures::showActive(f);
    int added = 0;
    for (const auto& c : cases) {
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
            SCOPED_TRACE(std::string(c.name) + (key == Qt::Key_Space ? ", Space" : ", Enter"));
            ui::ScriptedHandler script;
            (f.*c.begin)->click();
            const bool adding = c.begin == &RecordFormBase::addButton;
            const bool storing = c.end == &RecordFormBase::updateButton;
            if (adding) f.txtCode->setText(QString::number(10 + added));
            f.txtName->setFocus();
            f.txtName->setText(storing ? QStringLiteral("新") : QString());
            (f.*c.end)->click();  // as with its access key, the focus still in the field
            added += adding && storing;
            EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
            EXPECT_FALSE(f.isEditing || f.isAdding);
            const QWidget* focus = QApplication::focusWidget();
            EXPECT_EQ(focus, f.*c.begin) << (focus ? focus->objectName().toStdString() : "no focus");
            fixtures::pressKey(f, key);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.isAdding, adding);
            EXPECT_EQ(f.isEditing, !adding);
            f.cancelButton->click();
        }
    }
    EXPECT_EQ(db.names().size(), 2 + added);
}

// Where the button that began the edit cannot be pressed after it (the edited row left the
// rows shown, adding not offered), the focus goes to the other one, and to 閉じる only when
// neither can be pressed: never to nothing.
TEST(RecordForm, AfterAnEditThatLeftNoRowTheFocusGoesToTheNextButton) {
    for (const bool addingOffered : {true, false}) {
        SCOPED_TRACE(addingOffered ? "adding offered" : "no adding");
        Db db(1);
        CodeForm f(db.db, QStringLiteral("除外"), addingOffered);
        fixtures::showActive(f);
        ui::ScriptedHandler script;
        f.editButton->click();
        f.txtName->setFocus();
        f.txtName->setText(QStringLiteral("除外"));
        f.updateButton->click();
        EXPECT_EQ(db.names(), QStringList{"1:除外"});
        EXPECT_EQ(f.statusLabel->text(), QStringLiteral("Record: 0"));
        EXPECT_FALSE(f.editButton->isEnabled());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        EXPECT_EQ(focus, addingOffered ? f.addButton : f.closeButton) << focus->objectName().toStdString();
    }
}

// The close box while a record is added or edited keeps the form open and says why; Escape
// stays silent. Nothing is stored, and the edit goes on.
TEST(RecordForm, TheCloseBoxWhileEditingSaysWhyAndStoresNothing) {
    Db db(2);
    CodeForm f(db.db);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    for (QPushButton* begin : {f.editButton, f.addButton}) {
        const bool adding = begin == f.addButton;
        SCOPED_TRACE(adding ? "adding" : "editing");
        script.clear();
        begin->click();
        if (adding) f.txtCode->setText(QStringLiteral("3"));
        f.txtName->setFocus();
        f.txtName->setText(QStringLiteral("変更"));
        EXPECT_FALSE(f.close());
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().text,
                  "編集中のデータがあります。\n［更新］で保存するか［ｷｬﾝｾﾙ］で取り消してから閉じてください。");
        EXPECT_EQ(script.last().title, "確認");
        EXPECT_EQ(script.last().icon, ui::Icon::Information);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.isAdding, adding);
        EXPECT_EQ(f.isEditing, !adding);
        EXPECT_EQ(f.txtName->text(), QStringLiteral("変更"));
        fixtures::pressKey(f, Qt::Key_Escape);
        EXPECT_EQ(script.messages().size(), 1u);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(db.names(), (QStringList{"1:名1", "2:名2"}));
        f.cancelButton->click();
    }
    // Browsing, the close box closes at once.
    script.clear();
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(script.messages().empty());
}

// The record buttons from the keyboard: Enter on the button that has the focus presses it, as
// Space does; Enter in a box of this form, which has no default button and no rule for Enter,
// presses none.
TEST(RecordForm, EnterPressesTheFocusedButtonAndNoOther) {
    Db db(2);
    CodeForm f(db.db);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    auto enterOn = [&f](QWidget* control) {
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        fixtures::pressKey(f, Qt::Key_Return);
    };
    enterOn(f.addButton);
    ASSERT_TRUE(f.isAdding);
    f.txtCode->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.txtCode, QStringLiteral("3"));
    fixtures::pressKey(f, Qt::Key_Return);
    EXPECT_TRUE(f.isAdding);
    EXPECT_EQ(QApplication::focusWidget(), f.txtCode);
    f.txtName->setText(QStringLiteral("新"));
    enterOn(f.updateButton);
    EXPECT_FALSE(f.isAdding);
    EXPECT_EQ(db.names(), (QStringList{"1:名1", "2:名2", "3:新"}));

    enterOn(f.editButton);
    ASSERT_TRUE(f.isEditing);
    f.txtName->setText(QStringLiteral("変更"));
    enterOn(f.cancelButton);
    EXPECT_FALSE(f.isEditing);
    EXPECT_EQ(f.txtName->text(), QStringLiteral("新"));
    EXPECT_EQ(db.names()[2], QStringLiteral("3:新"));

    enterOn(f.closeButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
}
