/*
 * Keeps the result of one query in memory and a position in it, and tells listeners when either
 * changes. open and requery both go through load, which replaces the rows but neither moves nor
 * signals; the callers do that. Moves end in moveTo, which limits the position and emits
 * moveComplete. RecordsetModel copies no rows: it reads them from the record set and resets itself
 * on rowsReset.
 */
#include "platform/recordset.h"

#include "platform/db.h"

#include <QSqlQuery>
#include <QSqlRecord>

Recordset::Recordset(QObject* parent) : QObject(parent) {}

// Collects columns and rows in locals and assigns the members last, so an exception from the query
// leaves the old rows, statement and position in place.
void Recordset::load(const QSqlDatabase& db, const QString& statement, const QVariantList& binds) {
    QSqlQuery q = sql::exec(db, statement, binds);
    QStringList columns;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) columns << rec.fieldName(i);
    QVector<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i) row << q.value(i);
        rows << row;
    }
    db_ = db;
    statement_ = statement;
    binds_ = binds;
    columns_ = columns;
    rows_ = std::move(rows);
    open_ = true;
}

void Recordset::open(const QSqlDatabase& db, const QString& statement, const QVariantList& binds) {
    load(db, statement, binds);
    pos_ = rows_.isEmpty() ? -1 : 0;
    emit rowsReset();
    emit moveComplete();
}

// The key is read before load, which replaces the row it comes from. rowsReset is emitted while
// pos_ still holds the old index; the new position follows with moveComplete.
void Recordset::requery(const QString& keyColumn) {
    const QVariant key = keyColumn.isEmpty() ? QVariant() : value(keyColumn);
    const int oldPos = pos_;
    load(db_, statement_, binds_);
    emit rowsReset();
    // locate has already emitted moveComplete through moveTo, so returning here avoids a second
    // one.
    if (key.isValid() && !key.isNull() && locate(keyColumn, key)) return;
    // Handled apart because std::clamp needs a lower bound no greater than the upper one.
    // Otherwise, after deleting index 4 of 5 rows, 4 is limited to 3, the new last row; deleting
    // index 2 stays at 2, the row that followed.
    if (rows_.isEmpty()) pos_ = -1;
    else pos_ = std::clamp(oldPos, 0, recordCount() - 1);
    emit moveComplete();
}

void Recordset::moveFirst() { moveTo(rows_.isEmpty() ? -1 : 0); }

void Recordset::moveLast() { moveTo(rows_.isEmpty() ? -1 : recordCount() - 1); }

void Recordset::moveNext() { moveTo(std::min(pos_ + 1, recordCount())); }

void Recordset::movePrevious() { moveTo(std::max(pos_ - 1, -1)); }

// Emits moveComplete even if the position stays the same; the record forms use this to show the
// current record again.
void Recordset::moveTo(int index) {
    pos_ = std::clamp(index, -1, recordCount());
    emit moveComplete();
}

// Scans from the top, with the column name matched case-sensitively.
bool Recordset::locate(const QString& column, const QVariant& v) {
    const int c = columnIndex(column);
    if (c < 0) return false;
    for (int r = 0; r < recordCount(); ++r) {
        // The text comparison lets a number 12 match a stored "12". The null test keeps a null
        // cell, whose text is empty, from matching an empty value that way.
        if (rows_[r][c] == v || (!rows_[r][c].isNull() && rows_[r][c].toString() == v.toString())) {
            moveTo(r);
            return true;
        }
    }
    return false;
}

QVariant Recordset::value(const QString& column) const {
    if (isBeforeFirst() || isAfterLast()) return {};
    return value(pos_, column);
}

QVariant Recordset::value(int row, const QString& column) const { return value(row, columnIndex(column)); }

QVariant Recordset::value(int row, int column) const {
    if (row < 0 || row >= recordCount() || column < 0 || column >= columns_.size()) return {};
    return rows_[row][column];
}

// --- RecordsetModel ----------------------------------------------------------------------------

RecordsetModel::RecordsetModel(Recordset* rs, QObject* parent) : QAbstractTableModel(parent), rs_(rs) {
    connect(rs, &Recordset::rowsReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int RecordsetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rs_->recordCount(); }

int RecordsetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rs_->columns().size()); }

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole) return {};
    return rs_->value(index.row(), index.column());
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Headings are kept by column number, so they stay in place when the record set is opened with
    // another query.
    if (o == Qt::Horizontal) return headings_.contains(section) ? headings_.value(section) : rs_->columns().value(section);
    return section + 1;
}

bool RecordsetModel::setHeaderData(int section, Qt::Orientation o, const QVariant& value, int role) {
    if (o != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole)) return false;
    headings_.insert(section, value.toString());
    emit headerDataChanged(o, section, section);
    return true;
}
