#pragma once
// A list over a code master: each entry's Code and name, in the master's order.
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVector>

struct CodeItem {
    QString code;
    QString name;
};
using CodeList = QVector<CodeItem>;

// Reads a list: the statement's first column is the Code, its second the name. Throws Failure.
CodeList readCodeList(const QSqlDatabase& db, const QString& statement, const QVariantList& binds = {});
