#pragma once
// Dates as the screens type and show them, and as they are stored (ISO text).
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace dates {

// A typed date: "yyyy/m/d", "yyyy/mm/dd", "yyyy-m-d" or "yyyy年m月d日", also in the forms the
// input method makes of its digits and separators (text::halfWidthEntry: "２０２６／４／１",
// "１９８１・６・２４"). Impossible dates such as 2000/2/30 are refused (nullopt).
std::optional<QDate> parse(const QString& text);

// "2018/12/10" style without leading zeros: "yyyy/M/d".
QString slash(const QDate& d);
// The long date format without weekday: "2018年12月10日".
QString longDate(const QDate& d);
// ISO text for storage: "2018-12-10" (empty for an invalid date).
QString iso(const QDate& d);
// A stored value (ISO text, with or without a time) as a date; invalid when empty.
QDate fromStored(const QVariant& v);

// Whole years from one date to another, negative when the second is earlier; an anniversary
// on 29 February falls on 1 March in other years. The age and the length of service of the
// record forms (ComputeAge, ComputeServiceYears) are both this count.
int wholeYears(const QDate& from, const QDate& to);
// The same as text ("30", "-1"), as the forms show an age or a length of service.
QString yearsText(const QDate& from, const QDate& to);

}  // namespace dates
