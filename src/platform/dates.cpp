/*
 * Converts dates between typed text, stored ISO text and QDate, and counts whole years between two
 * of them. Failure is passed on as a value, not thrown: parse gives nullopt, fromStored an invalid
 * QDate, and the formatting functions turn an invalid date into empty text.
 */
#include "platform/dates.h"

#include "platform/text.h"

#include <QRegularExpression>

namespace dates {

std::optional<QDate> parse(const QString& text) {
    // Digits and separators as the input method makes them are read as typed half-width.
    const QString s = text::halfWidthEntry(text, text::Entry::Date).trimmed();
    static const QRegularExpression slashForm(QStringLiteral("^(\\d{4})/(\\d{1,2})/(\\d{1,2})$"));
    static const QRegularExpression dashForm(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression kanjiForm(QStringLiteral("^(\\d{4})年(\\d{1,2})月(\\d{1,2})日$"));
    for (const QRegularExpression* re : {&slashForm, &dashForm, &kanjiForm}) {
        const auto m = re->match(s);
        if (!m.hasMatch()) continue;
        // The patterns check digits only; QDate decides whether the day exists, so 2000/2/30
        // matches and is then refused.
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!d.isValid()) return std::nullopt;
        return d;
    }
    return std::nullopt;
}

QString slash(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy/M/d")) : QString(); }

QString longDate(const QDate& d) {
    return d.isValid() ? QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day()) : QString();
}

QString iso(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }

QDate fromStored(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString s = v.toString();
    const QStringView trimmed = QStringView(s).trimmed();
    if (trimmed.isEmpty()) return {};
    // Ten characters are the length of "2018-12-10", so a time after them is cut off.
    return QDate::fromString(trimmed.left(10), Qt::ISODate);
}

int wholeYears(const QDate& from, const QDate& to) {
    // From 2000-02-29 to 2023-02-28 the years differ by 23; the anniversary is 2023-02-01 plus 28
    // days, 1 March, which is still to come, so the result is 22.
    int n = to.year() - from.year();
    // The anniversary in the to-date's year; a day past the month's end carries over
    // (29 February falls on 1 March).
    QDate anniversary(to.year(), from.month(), 1);
    anniversary = anniversary.addDays(from.day() - 1);
    if (anniversary > to) --n;
    return n;
}

QString yearsText(const QDate& from, const QDate& to) { return QString::number(wholeYears(from, to)); }

}  // namespace dates
