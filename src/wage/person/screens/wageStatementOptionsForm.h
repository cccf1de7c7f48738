#pragma once
// The wage-statement options (個人別賃金明細): which items the statement of the kind it is opened
// for shows, its name and comment, and the issue date. 次へ saves the options and previews the
// statement at the reference date with the issue date (issueDate()); キャンセル leaves them as
// they were.
#include "wage/person/statementOptions.h"

#include <QDate>
#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class MultiLineBox;
class QPushButton;
class QToolButton;
namespace fields {
class Validator;
}

class WageStatementOptionsForm : public QDialog {
    Q_OBJECT
public:
    // The options of the statement of this kind (gStatementKind), for the work at the reference date.
    WageStatementOptionsForm(wage::person::StatementKind kind, const QDate& referenceDate, QWidget* parent = nullptr);
    wage::person::StatementKind kind() const { return kind_; }

    std::array<QCheckBox*, wage::person::StatementOptionCount> optionChecks{};  // Check1 .. Check12
    QLabel* issueDateCaption = nullptr;   // 発行日
    QLabel* issueDateExample = nullptr;   // 入力例：2005/4/1
    QLineEdit* issueDateEdit = nullptr;
    QLineEdit* titleEdit = nullptr;       // 名称
    QLabel* commentCaption = nullptr;     // コメント
    MultiLineBox* commentEdit = nullptr;
    QPushButton* nextButton = nullptr;    // 次へ(&F)
    QPushButton* cancelButton = nullptr;  // キャンセル(&C)
    QToolButton* helpButton = nullptr;

    // The checks of the three boxes (CheckInputError): true when the text passes.
    bool isIssueDateValid();
    bool isTitleValid();
    bool isCommentValid();
    // Saves the options and previews the statement.
    void saveAndContinue();
    void showHelp();

    // The options as the form holds them.
    wage::person::StatementOptions options() const;
    // The issue date the statement prints ("yyyy/m/d" as typed, gStatementIssueDate), taken by
    // 次へ when the issue date is shown; empty otherwise.
    const QString& issueDate() const { return issueDate_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setupUi();
    void load();
    void showIssueDate();
    void showComment();

    fields::Validator* validator_ = nullptr;
    wage::person::StatementKind kind_;
    QDate referenceDate_;
    QString issueDate_;
    bool loaded_ = false;
};
