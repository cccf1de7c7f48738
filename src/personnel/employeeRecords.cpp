/*
 * Selects, checks and stores the employee records of 履歴書テーブル. recordColumns fixes one column order
 * that the SELECT statements, the stored columns and the stored values share. Typed input passes
 * through check functions that return a message, while inserting and re-coding test the code once
 * more and throw, which leaves their transaction uncommitted. When a code changes,
 * changeEmployeeCode moves the employee's rows to it before updateEmployee writes the rest of the
 * record. The master lists and free titles at the end describe where the choices for the code
 * fields come from.
 */
#include "personnel/employeeRecords.h"

#include "company/employeeCodeCarryOver.h"
#include "platform/dates.h"
#include "platform/db.h"

#include <QSqlQuery>

namespace personnel {

namespace {

const QString kRecordTable = QStringLiteral("履歴書テーブル");


// The stored columns of the record (all read columns but 退職フラグ) and their values.
QVariantList storedValues(const EmployeeRecord& r) {
    // The values are matched to storedColumns by position alone: 17 here and the five free codes
    // make 22, one for each of the 23 read columns except the last. A column added or moved in
    // recordColumns needs the same change here, or values land in the wrong columns.
    QVariantList v{r.code, sql::textOrNull(r.name), sql::textOrNull(r.kana), r.options[0], r.options[1], r.options[2],
                   sql::dateValue(r.birthDate), sql::dateValue(r.joinDate), sql::textOrNull(r.education),
                   sql::textOrNull(r.postcode), sql::textOrNull(r.address1), sql::textOrNull(r.address2), sql::textOrNull(r.tel),
                   sql::textOrNull(r.fax), sql::textOrNull(r.birthplace), sql::textOrNull(r.housing), sql::textOrNull(r.hiring)};
    for (const QString& f : r.free) v << sql::textOrNull(f);
    return v;
}

// Drops the last column by position, so 退職フラグ must stay at the end of recordColumns. Because it is
// left out, updateEmployee does not touch the flag.
QStringList storedColumns() { return recordColumns().mid(0, recordColumns().size() - 1); }

// Called inside the caller's open transaction and before its first write, so a refusal leaves
// nothing to undo.
void refuseExisting(const QSqlDatabase& db, const QString& code, const QString& exceptCode = {}) {
    if (employeeCodeExists(db, code, exceptCode))
        throw Refusal(QStringLiteral("社員Codeが重複しています。 (%1)").arg(code));
}

}  // namespace

// --- record sources ----------------------------------------------------------------------------

const QStringList& recordColumns() {
    static const QStringList columns = {
        QStringLiteral("社員Code"), QStringLiteral("氏名"),     QStringLiteral("フリガナ"), QStringLiteral("性別"),
        QStringLiteral("婚姻区分"), QStringLiteral("世帯主区分"), QStringLiteral("生年月日"), QStringLiteral("入社日"),
        QStringLiteral("最終学歴"), QStringLiteral("郵便番号"), QStringLiteral("住所1"),    QStringLiteral("住所2"),
        QStringLiteral("電話番号"), QStringLiteral("fax番号"),  QStringLiteral("出身地"),   QStringLiteral("住宅区分"),
        QStringLiteral("採用区分"), QStringLiteral("自由1"),    QStringLiteral("自由2"),    QStringLiteral("自由3"),
        QStringLiteral("自由4"),    QStringLiteral("自由5"),    QStringLiteral("退職フラグ"),
    };
    return columns;
}

const QStringList& optionColumns() {
    static const QStringList columns = {QStringLiteral("性別"), QStringLiteral("婚姻区分"), QStringLiteral("世帯主区分")};
    return columns;
}

RecordSource chooseRecordSource(PersonnelMode mode, bool openAllListed) {
    // EditAll is tested first and wins even when openAllListed is set.
    if (mode == PersonnelMode::EditAll) return RecordSource::AllInService;
    if (openAllListed) return RecordSource::AllListed;
    return RecordSource::OneEmployee;
}

SourceQuery sourceQuery(RecordSource source, const QString& oneCode) {
    const QString record = sql::ident(kRecordTable);
    QStringList cols;
    // The joined 社員絞込 has a 社員Code column as well, so in that statement each column carries its
    // table's name; a bare 社員Code would be ambiguous.
    for (const QString& c : recordColumns())
        cols << (source == RecordSource::AllListed ? sql::ident(kRecordTable) + QLatin1Char('.') + sql::ident(c)
                                                   : sql::ident(c));
    switch (source) {
    case RecordSource::AllInService:
        // A Null flag counts as in service. The cast sorts codes as numbers, since as text "10"
        // would come before "9".
        return {QStringLiteral("SELECT ") + cols.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + record +
                    QStringLiteral(" WHERE IFNULL(退職フラグ, 0) = 0 ORDER BY CAST(社員Code AS INTEGER)"),
                {}};
    case RecordSource::AllListed:
        // 社員絞込.ID follows the record columns, so their positions are the same for all three
        // sources. The inner join keeps only employees who are in the search list.
        return {QStringLiteral("SELECT ") + cols.join(QLatin1Char(',')) +
                    QStringLiteral(",社員絞込.ID FROM 履歴書テーブル INNER JOIN 社員絞込 ON 社員絞込.社員Code = 履歴書テーブル.社員Code"
                                   " WHERE IFNULL(履歴書テーブル.退職フラグ, 0) = 0"
                                   " ORDER BY CAST(履歴書テーブル.社員Code AS INTEGER)"),
                {}};
    case RecordSource::OneEmployee:
        // There is no test of 退職フラグ here, so a retired employee can be opened too. The code is
        // bound as given, without padding, and must match the stored text.
        return {QStringLiteral("SELECT ") + cols.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + record +
                    QStringLiteral(" WHERE 社員Code = ? ORDER BY CAST(社員Code AS INTEGER)"),
                {oneCode}};
    }
    return {};
}

// --- field rules -------------------------------------------------------------------------------

QString padEmployeeCode(const QString& code) {
    // The length is counted in characters and not checked for digits: "12" gets 6 - 2 = 4 zeros,
    // and "abc" becomes "000abc". An empty code stays empty instead of turning into "000000".
    if (code.isEmpty() || code.size() >= 6) return code;
    return QString(6 - code.size(), QLatin1Char('0')) + code;
}

CodeCheck checkEmployeeCode(const QSqlDatabase& db, const QString& text, EditState state,
                            const QString& codeBeforeEdit) {
    CodeCheck c;
    // The padded text is set before the checks, so the caller gets it back even along with a
    // fault.
    c.padded = padEmployeeCode(text);
    if (text.isEmpty()) {
        c.fault = QStringLiteral("未入力は許されません。･･･社員Code");
        return c;
    }
    // The range on the number as typed; text that is not a number is out of range.
    bool number = true;
    // Only the ASCII digits pass; a sign, a blank or a full-width digit makes the text count as no
    // number.
    for (QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) number = false;
    // At most nine characters are converted; a longer text becomes -1 and is refused as out of
    // range, even if it is all digits. "1000000" is converted and then fails the upper limit.
    const qlonglong value = number && text.size() <= 9 ? text.toLongLong() : -1;
    if (!number || value < 1) {
        c.fault = QStringLiteral("1～999999を入力してください。･･･社員Code");
        return c;
    }
    if (value > 999999) {
        c.fault = QStringLiteral("1～999999を入力してください。･･･社員Code ");
        return c;
    }
    // While browsing, the code is not being changed, so the database is not asked for duplicates.
    if (state == EditState::Browsing) return c;
    if (state == EditState::Editing && c.padded == codeBeforeEdit) return c;
    // While editing, the employee's own row is left out of the search. If it is stored as "12" and
    // the box now gives "000012", the two texts differ, but his own row is not reported as a
    // duplicate.
    if (employeeCodeExists(db, c.padded, state == EditState::Editing ? codeBeforeEdit : QString())) c.fault = QStringLiteral("社員Codeが重複しています。");
    return c;
}

QString birthDateFault(const QString& text, const QDate& today) {
    const QString label = QStringLiteral("･･･生年月日");
    if (text.isEmpty()) return QStringLiteral("未入力は許されません。") + label;
    const auto d = dates::parse(text);
    if (!d) return QStringLiteral("日付の入力が正しくありません。") + label;
    // Today itself passes. This comparison comes before the fixed limits, so a date in 2150 gets
    // this message and not the one about 2099.
    if (*d > today) return QStringLiteral("現在の日付より古い日付を入力してください。") + label;
    if (*d < QDate(1900, 1, 1)) return QStringLiteral("1900年1月1日以降の日付を入力してください。") + label;
    if (*d > QDate(2099, 12, 31)) return QStringLiteral("2099年12月31日以前の日付を入力してください。") + label;
    return {};
}

QString joinDateFault(const QString& text, const QString& birthText) {
    const QString label = QStringLiteral("･･･入社日");
    if (text.isEmpty()) return QStringLiteral("未入力は許されません。") + label;
    const auto d = dates::parse(text);
    if (!d) return QStringLiteral("日付の入力が正しくありません。") + label;
    const auto birth = dates::parse(birthText);
    // An unreadable or empty birth date skips only this comparison; the limits below still apply.
    // Equal dates pass. Nothing compares the join date with today, so one in the future is
    // accepted up to the end of 2099.
    if (birth && *d < *birth) return QStringLiteral("生年月日より古い日付はありえません。") + label;
    if (*d < QDate(1900, 1, 1)) return QStringLiteral("1900年1月1日以降の日付を入力してください。") + label;
    if (*d > QDate(2099, 12, 31)) return QStringLiteral("2099年12月31日以前の日付を入力してください。") + label;
    return {};
}

bool employeeCodeExists(const QSqlDatabase& db, const QString& code, const QString& exceptCode) {
    // The same number with or without zeros in front ("12", "012", ... "000000012"): each form
    // looked up by the key, not every code converted.
    QVariantList forms{code};
    bool digits = !code.isEmpty() && code.size() <= 9;
    for (QChar c : code) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (digits) {
        // The conversion strips the zeros in front, so "12" and "000012" both give the number "12"
        // and the same eight forms, two to nine characters wide. A code with other characters, or
        // a longer one, is looked up only as it stands.
        const QString number = QString::number(code.toLongLong());
        forms.clear();
        for (qsizetype width = number.size(); width <= 9; ++width) forms << number.rightJustified(width, QLatin1Char('0'));
    }
    QStringList marks;
    for (qsizetype i = 0; i < forms.size(); ++i) marks << QStringLiteral("?");
    // Unlike code, exceptCode is compared as exact text, so it must be the code as stored. IFNULL
    // is needed because a comparison with Null is never true and would hide every row when no
    // exception is given. Its mark comes last in the statement, so it is bound after the forms.
    return sql::scalar(db,
                       QStringLiteral("SELECT EXISTS (SELECT 1 FROM 履歴書テーブル WHERE 社員Code IN (") + marks.join(QLatin1Char(',')) +
                           QStringLiteral(") AND 社員Code <> IFNULL(?, ''))"),
                       forms << exceptCode)
        .toBool();
}

// --- storing -----------------------------------------------------------------------------------

void insertEmployee(const QSqlDatabase& db, const EmployeeRecord& r) {
    // The duplicate check and the insert share one transaction; a throw from either skips the
    // commit.
    sql::Transaction t(db);
    refuseExisting(db, r.code);
    // A new employee is in service.
    sql::insertRow(db, QStringLiteral("履歴書テーブル"), storedColumns() << QStringLiteral("退職フラグ"),
                   storedValues(r) << 0);
    t.commit();
}

void updateEmployee(const company::CodeCarrier& carrier, const QSqlDatabase& db, const QString& codeBeforeEdit,
                    const EmployeeRecord& r) {
    sql::Transaction t(db);
    // The texts are compared, so going from "12" to "000012" also counts as a change and is
    // carried to the other tables.
    if (r.code != codeBeforeEdit) changeEmployeeCode(carrier, db, codeBeforeEdit, r.code, r.name);
    QStringList sets;
    for (const QString& c : storedColumns()) sets << sql::ident(c) + QStringLiteral(" = ?");
    QVariantList values = storedValues(r);
    // The row is looked up by the new code, because changeEmployeeCode has already replaced the
    // old one. This value belongs to the last mark, after the 22 of the SET list.
    values << r.code;
    const int n = sql::execCount(
        db, QStringLiteral("UPDATE 履歴書テーブル SET ") + sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE 社員Code = ?"),
        values);
    // Without a changed code this is the only test that the employee exists. Any count but one
    // throws before the commit.
    if (n != 1) throw Failure(QStringLiteral("社員Code %1 の履歴書が見つかりません。").arg(codeBeforeEdit));
    t.commit();
}

void changeEmployeeCode(const company::CodeCarrier& carrier, const QSqlDatabase& db, const QString& oldCode,
                        const QString& newCode, const QString& name) {
    if (oldCode == newCode) return;
    sql::Transaction t(db);
    // The old code is the exception, so that a change which only adds or drops zeros in front is
    // not refused because of the employee's own row.
    refuseExisting(db, newCode, oldCode);
    const int n = sql::execCount(db, QStringLiteral("UPDATE 履歴書テーブル SET 社員Code = ? WHERE 社員Code = ?"),
                                 {newCode, oldCode});
    // Checked before the carry, so the other tables are not touched for an employee who has no
    // record.
    if (n != 1) throw Failure(QStringLiteral("社員Code %1 の履歴書が見つかりません。").arg(oldCode));
    company::carryEmployeeCode(carrier, oldCode, newCode, name);
    t.commit();
}

void deleteEmployee(const company::CodeCarrier& carrier, const QSqlDatabase& db, const QString& code) {
    sql::Transaction t(db);
    // The dependent rows go first and the record last. If the record turns out not to exist, the
    // throw below skips the commit, so these removals are not kept on their own.
    company::removeEmployeeCode(carrier, code);
    const int n = sql::execCount(db, QStringLiteral("DELETE FROM 履歴書テーブル WHERE 社員Code = ?"), {code});
    if (n != 1) throw Failure(QStringLiteral("社員Code %1 の履歴書が見つかりません。").arg(code));
    t.commit();
}

// --- masters and titles ------------------------------------------------------------------------

const std::array<MasterList, 9>& masterLists() {
    // For the free masters the table and column names differ: 自由マスタ1 holds its names in 自由1. Each
    // recordColumn must also be spelled as in recordColumns.
    static const std::array<MasterList, 9> lists = {{
        {QStringLiteral("最終学歴マスタ"), QStringLiteral("最終学歴"), QStringLiteral("最終学歴")},
        {QStringLiteral("出身地マスタ"), QStringLiteral("出身地"), QStringLiteral("出身地")},
        {QStringLiteral("住宅区分マスタ"), QStringLiteral("住宅区分"), QStringLiteral("住宅区分")},
        {QStringLiteral("採用区分マスタ"), QStringLiteral("採用区分"), QStringLiteral("採用区分")},
        {QStringLiteral("自由マスタ1"), QStringLiteral("自由1"), QStringLiteral("自由1")},
        {QStringLiteral("自由マスタ2"), QStringLiteral("自由2"), QStringLiteral("自由2")},
        {QStringLiteral("自由マスタ3"), QStringLiteral("自由3"), QStringLiteral("自由3")},
        {QStringLiteral("自由マスタ4"), QStringLiteral("自由4"), QStringLiteral("自由4")},
        {QStringLiteral("自由マスタ5"), QStringLiteral("自由5"), QStringLiteral("自由5")},
    }};
    return lists;
}

QString masterStatement(const MasterList& m) {
    // Table and column names cannot be bound as parameters, so they are put into the text through
    // sql::ident.
    return QStringLiteral("SELECT Code, ") + sql::ident(m.nameColumn) + QStringLiteral(" FROM ") + sql::ident(m.table) +
           QStringLiteral(" ORDER BY CAST(Code AS INTEGER)");
}

std::array<QString, 5> freeItemTitles(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT 自由マスタ1,自由マスタ2,自由マスタ3,自由マスタ4,自由マスタ5 FROM 会社テーブル LIMIT 1"));
    std::array<QString, 5> titles;
    const bool row = q.next();
    for (int i = 0; i < 5; ++i) {
        // Without a company row no value is read and all five titles become 未設定. A Null title
        // reads as an empty text and ends up the same.
        titles[size_t(i)] = row ? q.value(i).toString() : QString();
        if (titles[size_t(i)].isEmpty()) titles[size_t(i)] = QString::fromUtf8(kUnsetTitle);
    }
    return titles;
}

}  // namespace personnel
