/*
 * Keeps each sheet as an ordered map from (row, column) to cell and turns the workbook into an
 * .xlsx file with libxlsxwriter. The Sheet setters reach their cell through at, which checks the
 * address and creates the cell; the type they leave in its QVariant is what save later branches
 * on. save builds the file under a temporary name and hands it to files::replace once the library
 * has reported no error.
 */
#include "platform/spreadsheet.h"

#include "platform/files.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <xlsxwriter.h>

namespace spreadsheet {


namespace {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr int kMaxSheetName = 31;

// A text as the file stores it: the file format reads "_xHHHH_" as the character HHHH, so a
// text that holds such a sequence keeps it by writing its underscore as "_x005F_".
QByteArray storedText(const QString& text) {
    // The lookahead matches the underscore alone, so an underscore that closes one sequence can
    // also open the next: "_x0041_x0042_" becomes "_x005F_x0041_x005F_x0042_".
    static const QRegularExpression escapeLike(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    QString stored = text;
    stored.replace(escapeLike, QStringLiteral("_x005F_"));
    return stored.toUtf8();
}

}  // namespace

// --- Sheet -----------------------------------------------------------------------------------

Cell& Sheet::at(int row, int column) {
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
        throw Failure(QStringLiteral("表を作成できませんでした。"), QStringLiteral("セル（%1行, %2列）はシートの範囲外です。").arg(row).arg(column));
    // operator[] adds an empty cell where there was none, so even setBold on an untouched address
    // makes a cell, which rowCount and columnCount then count.
    return cells_[{row, column}];
}

void Sheet::setText(int row, int column, const QString& text) {
    Cell& c = at(row, column);
    c.value = text;
    // A format left from an earlier number or date would otherwise stay with the text; bold is
    // kept.
    c.numberFormat.clear();
}

void Sheet::setNumber(int row, int column, double value, const QString& numberFormat) {
    Cell& c = at(row, column);
    c.value = value;
    c.numberFormat = numberFormat;
}

void Sheet::setMoney(int row, int column, Money value, const QString& numberFormat) {
    setNumber(row, column, value.toDouble(), numberFormat);
}

void Sheet::setDate(int row, int column, const QDate& value, const QString& numberFormat) {
    if (!value.isValid()) {
        clear(row, column);
        return;
    }
    Cell& c = at(row, column);
    c.value = value;
    c.numberFormat = numberFormat.isEmpty() ? QStringLiteral("yyyy/m/d") : numberFormat;
}

// Chooses by the variant's own type, not by how the value looks, so a QString "000123" goes to
// setText with its zeros. A date with a time keeps only the date, and numberFormat has no effect
// on text.
void Sheet::setValue(int row, int column, const QVariant& value, const QString& numberFormat) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        // A null of a numeric type converts to 0, so it is cleared to keep a missing number apart
        // from a real zero.
        if (!value.isNull()) setNumber(row, column, value.toDouble(), numberFormat);
        else clear(row, column);
        return;
    case QMetaType::QDate: setDate(row, column, value.toDate(), numberFormat); return;
    case QMetaType::QDateTime: setDate(row, column, value.toDateTime().date(), numberFormat); return;
    default: break;
    }
    const QString text = value.toString();
    if (value.isNull() || text.isEmpty()) clear(row, column);
    else setText(row, column, text);
}

void Sheet::clear(int row, int column) {
    at(row, column);  // checks the address
    cells_.erase({row, column});
}

void Sheet::setBold(int row, int column, bool bold) { at(row, column).bold = bold; }

void Sheet::setColumnWidth(int column, double width) {
    if (column < 1 || column > kMaxColumns) throw Failure(QStringLiteral("表を作成できませんでした。"), QStringLiteral("列 %1 はシートの範囲外です。").arg(column));
    widths_[column] = width;
}

const Cell* Sheet::cell(int row, int column) const {
    const auto it = cells_.find({row, column});
    return it == cells_.end() ? nullptr : &it->second;
}

QString Sheet::text(int row, int column) const {
    const Cell* c = cell(row, column);
    if (!c) return {};
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads "0.3".
    if (c->isNumber()) return QString::number(c->value.toDouble(), 'g', 15);
    if (c->isDate()) return c->value.toDate().toString(QStringLiteral("yyyy/M/d"));
    return c->value.toString();
}

int Sheet::rowCount() const {
    int n = 0;
    for (const auto& [key, cell] : cells_) n = std::max(n, key.first);
    return n;
}

int Sheet::columnCount() const {
    int n = 0;
    for (const auto& [key, cell] : cells_) n = std::max(n, key.second);
    return n;
}

// --- Workbook --------------------------------------------------------------------------------

Sheet& Workbook::addSheet(const QString& name) {
    QString base;
    for (QChar c : name.trimmed()) base += QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 0x20 ? QChar(u'_') : c;
    while (base.startsWith(QLatin1Char('\''))) base.remove(0, 1);
    while (base.endsWith(QLatin1Char('\''))) base.chop(1);
    auto taken = [&](const QString& n) {
        for (const Sheet& s : sheets_)
            if (s.name().compare(n, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    QString candidate;
    if (base.isEmpty()) {
        int n = int(sheets_.size()) + 1;
        do candidate = QStringLiteral("Sheet%1").arg(n++);
        while (taken(candidate));
    } else {
        candidate = base.left(kMaxSheetName);
        for (int n = 2; taken(candidate); ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            // Cuts from base, not from the last candidate, so suffixes do not pile up: a
            // 31-character name loses four characters to " (2)" and five to " (10)".
            candidate = base.left(kMaxSheetName - suffix.size()) + suffix;
        }
    }
    // A deque keeps references to its elements valid when it grows at the end, so a Sheet& from an
    // earlier call stays usable.
    sheets_.emplace_back(candidate);
    return sheets_.back();
}

void Workbook::save(const QString& path) const {
    const QFileInfo target(path);
    const auto fail = [&](const QString& reason) {
        return Failure(QStringLiteral("ファイルを保存できませんでした。\n%1").arg(QDir::toNativeSeparators(path)), reason,
                       QStringLiteral("保存エラー"));
    };
    if (target.isDir()) throw fail(QStringLiteral("同じ名前のフォルダがあります。"));
    if (!target.absoluteDir().exists()) throw fail(QStringLiteral("保存先のフォルダがありません。"));

    // Written beside the target first, so that a failure leaves an existing file untouched.
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".xlsx-XXXXXX")));
    if (!temp.open()) throw fail(temp.errorString());
    // The name is known only after open; the file is then closed so that the library can write to
    // it by path.
    const QString tempPath = temp.fileName();
    temp.close();

    lxw_workbook* wb = workbook_new(QFile::encodeName(tempPath).constData());
    if (!wb) throw fail(QStringLiteral("ブックを作成できません。"));
    // One library format for each pair of number format and bold, shared by the cells that have
    // it; wb owns them.
    std::map<std::pair<QString, bool>, lxw_format*> formats;
    auto formatOf = [&](const Cell& c) -> lxw_format* {
        if (c.numberFormat.isEmpty() && !c.bold) return nullptr;
        auto& f = formats[{c.numberFormat, c.bold}];
        if (!f) {
            f = workbook_add_format(wb);
            if (!c.numberFormat.isEmpty()) format_set_num_format(f, c.numberFormat.toUtf8().constData());
            if (c.bold) format_set_bold(f);
        }
        return f;
    };
    // The first error is kept and the work goes on, instead of throwing at once, so that
    // workbook_close is still reached and frees the workbook.
    lxw_error err = LXW_NO_ERROR;
    const auto keep = [&](lxw_error e) {
        if (err == LXW_NO_ERROR) err = e;
    };
    for (const Sheet& sheet : sheets_) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.name().toUtf8().constData());
        if (!ws) {
            keep(LXW_ERROR_SHEETNAME_ALREADY_USED);
            continue;
        }
        for (const auto& [column, width] : sheet.columnWidths())
            keep(worksheet_set_column(ws, lxw_col_t(column - 1), lxw_col_t(column - 1), width, nullptr));
        for (const auto& [key, cell] : sheet.cells()) {
            const lxw_row_t row = lxw_row_t(key.first - 1);
            const lxw_col_t col = lxw_col_t(key.second - 1);
            if (cell.isNumber()) {
                keep(worksheet_write_number(ws, row, col, cell.value.toDouble(), formatOf(cell)));
            } else if (cell.isDate()) {
                const QDate d = cell.value.toDate();
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                keep(worksheet_write_datetime(ws, row, col, &dt, formatOf(cell)));
            } else {
                // Also takes cells whose value was never set, such as those made by setBold alone;
                // toString gives an empty text for them.
                keep(worksheet_write_string(ws, row, col, storedText(cell.value.toString()).constData(), formatOf(cell)));
            }
        }
    }
    // A workbook file needs at least one sheet; the null name leaves the naming to the library.
    if (sheets_.empty()) workbook_add_worksheet(wb, nullptr);
    // Writes the file and frees wb with its formats, so neither may be used from here on.
    const lxw_error closed = workbook_close(wb);
    keep(closed);
    if (err != LXW_NO_ERROR) {
        QFile::remove(tempPath);
        throw fail(QString::fromUtf8(lxw_strerror(err)));
    }
    QString reason;
    if (!files::replace(tempPath, target.absoluteFilePath(), &reason)) {
        QFile::remove(tempPath);
        throw fail(reason);
    }
    // QTemporaryFile creates its file for the owner alone; this lets the group and others read the
    // saved one.
    QFile::setPermissions(target.absoluteFilePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

// --- Saving and opening ----------------------------------------------------------------------

QString safeFileName(const QString& name) {
    QString s;
    for (QChar c : name) {
        const bool bad = c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("/\\:*?\"<>|").contains(c);
        s += bad ? QChar(u'_') : c;
    }
    s = s.trimmed();
    // Dropped before the cut and added back at the end, so the extension is neither doubled nor
    // cut: "A.XLSX" gives "A.xlsx".
    if (s.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) s.chop(5);
    while (s.startsWith(QLatin1Char('.'))) s.remove(0, 1);
    while (s.endsWith(QLatin1Char('.')) || s.endsWith(QLatin1Char(' '))) s.chop(1);
    constexpr int kMaxChars = 80;  // well within 255 bytes in UTF-8
    // A UTF-16 unit takes at most 3 bytes in UTF-8, so 80 units and ".xlsx" come to 245 bytes at
    // most.
    s = text::leftWhole(s, kMaxChars);
    if (s.trimmed().isEmpty()) s = QStringLiteral("Book1");
    return s + QStringLiteral(".xlsx");
}

}  // namespace spreadsheet
