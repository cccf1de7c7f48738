#pragma once
// A record set the record forms browse: the rows of one query held in memory, with a current
// position that can lie before the first row (BOF) or after the last (EOF), and a notification
// after every move. Columns are found by name.
#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

class Recordset : public QObject {
    Q_OBJECT
public:
    explicit Recordset(QObject* parent = nullptr);

    // Runs the query (values bound) and moves to the first row, or before the first row when empty.
    // Throws Failure on failure; the previous rows are then kept.
    void open(const QSqlDatabase& db, const QString& statement, const QVariantList& binds = {});
    // Runs the same query again; stays on the row whose key column holds the same value, or
    // on the same position (clamped) when that row is gone.
    void requery(const QString& keyColumn = {});
    bool isOpen() const { return open_; }

    int recordCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    // Before the first row / after the last (both true on an empty set).
    bool isBeforeFirst() const { return pos_ < 0 || rows_.isEmpty(); }
    bool isAfterLast() const { return pos_ >= recordCount() || rows_.isEmpty(); }
    // 1-based position of the current row; 0 before the first or after the last.
    int absolutePosition() const { return isBeforeFirst() || isAfterLast() ? 0 : pos_ + 1; }
    // 0-based index of the current row (-1 before the first, recordCount() after the last).
    int index() const { return pos_; }

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // Moves to a 0-based row (-1 = before the first, recordCount() = after the last).
    void moveTo(int index);
    // Moves to the first row whose column equals the value; false (position unchanged) if none.
    bool locate(const QString& column, const QVariant& value);

    const QStringList& columns() const { return columns_; }
    int columnIndex(const QString& column) const { return columns_.indexOf(column); }
    // Value of a column of the current row (null off the rows or for an unknown column).
    QVariant value(const QString& column) const;
    QVariant value(int row, const QString& column) const;
    QVariant value(int row, int column) const;

signals:
    // After every change of position (also after open and requery).
    void moveComplete();
    // After the rows were replaced (open, requery).
    void rowsReset();

private:
    void load(const QSqlDatabase& db, const QString& statement, const QVariantList& binds);

    QSqlDatabase db_;
    QString statement_;
    QVariantList binds_;
    QStringList columns_;
    QVector<QVariantList> rows_;
    int pos_ = -1;
    bool open_ = false;
};

// The rows of a record set as a read-only table for a grid; the grid's current row follows
// the record set and choosing a row moves the record set.
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(Recordset* rs, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The column's name, unless a heading was set for it.
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    // Sets the heading of a column (horizontal, display role).
    bool setHeaderData(int section, Qt::Orientation o, const QVariant& value, int role = Qt::EditRole) override;

private:
    Recordset* rs_;
    QHash<int, QString> headings_;
};
