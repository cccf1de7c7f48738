#pragma once
// Carrying a changed or deleted code into every column that refers to it, across the company's
// files: the wage file (main), the personnel file (attached as "kihon"), and the evaluation and
// bonus files that companion programs keep beside them, when those exist. The allowance
// settings, and the code maintenance of the masters, hand it their list of columns.
//
//   company::CodeCarrier carrier(db, company::openFolderName());   // outside any transaction
//   sql::Transaction t(db);
//   ... the caller's own change of the code's row ...
//   carrier.rename(columns, QStringLiteral("03"), QStringLiteral("05"));
//   t.commit();                       // every file commits or rolls back as one
#include "company/schema.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include <memory>

namespace company {

// A column that holds a code: the database it lives in, its table and its column.
struct CodeColumn {
    schema::Database database;
    QString table;
    QString column;
    // What a removal of the code does to the rows that hold it: delete them, or only blank the
    // column (a row that belongs to something else and merely names the code, such as another
    // employee's evaluation naming the evaluator).
    enum class OnRemove { DeleteRow, Blank };
    OnRemove onRemove = OnRemove::DeleteRow;
    // A column of the same rows that takes the holder's name on a rename (empty: none).
    QString nameColumn = {};
};

// The schema names under which the companion files are attached.
inline const char* const kEvaluationSchema = "hyouka";
inline const char* const kBonusSchema = "shoyo";

class CodeCarrier {
public:
    // Attaches the evaluation ("評価db") and bonus ("賞与db") files of the company folder that
    // exist; SQLite attaches only outside a transaction, so make the carrier before the
    // transaction that carries a code. Throws Failure when a file that exists cannot be
    // attached (nothing stays attached then).
    CodeCarrier(const QSqlDatabase& db, const QString& folderName);
    // Detaches what it attached.
    ~CodeCarrier();
    CodeCarrier(const CodeCarrier&) = delete;
    CodeCarrier& operator=(const CodeCarrier&) = delete;

    // Whether the columns of that database are reached: the wage and personnel files always,
    // a companion file when it was there to attach.
    bool reaches(schema::Database database) const;

    // Rewrites the code `from` to `to` in every column of the list, in the list's order,
    // skipping the columns of a companion file that is not there. One transaction (a savepoint
    // inside the caller's): a failure anywhere rolls every file back and throws Failure.
    // A column with a name column beside it gets the name too (when one is given). Returns the
    // number of rows rewritten.
    int rename(const QVector<CodeColumn>& columns, const QString& from, const QString& to,
               const QVariant& name = {}) const;
    // Deletes the rows that hold the code (or blanks the column, as the column says), alike.
    int remove(const QVector<CodeColumn>& columns, const QString& code) const;

private:
    // The table of a column, qualified by the schema of its file; empty when not reached.
    QString qualifiedTable(const CodeColumn& c) const;

    QSqlDatabase db_;
    bool evaluation_ = false;
    bool bonus_ = false;
};

// The carrier of a form that carries codes while it is open (an editor of codes, the employee
// record): attached when the form opens, before any transaction of the form, so that a store
// or delete of the form finds it ready.
class FormCodeCarrier {
public:
    // Makes the carrier; throws Failure as CodeCarrier does (the form reports it and opens).
    void attach(const QSqlDatabase& db, const QString& folderName);
    // The carrier; a Failure when attach() did not succeed.
    const CodeCarrier& get() const;

private:
    std::unique_ptr<CodeCarrier> carrier_;
};

}  // namespace company
