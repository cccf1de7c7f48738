#pragma once
// The fixed masters: the codes "1", "2" and "3" that the employee record, family and
// qualification forms store with option buttons of fixed captions, and the names of those
// codes, which are the buttons' captions. Every company holds their rows from its creation (the
// schema's starting rows); no screen edits them. The forms take their captions from here, so
// that a stored code and the name a list shows for it never part.
#include <QString>
#include <QStringList>
#include <vector>

namespace company {

struct FixedMaster {
    QString table;       // "性別マスタ"
    QString column;      // "性別": the master's name column, and the column that stores the code
    QStringList names;   // the names of the codes "1", "2" and "3", in that order
};

// The seven fixed masters: 性別, 婚姻区分, 世帯主区分, 扶養, 同居, 障害, 業務必要性.
const std::vector<FixedMaster>& fixedMasters();

// The names of the codes "1" to "3" of the fixed master of the column ("性別" -> "－", "男",
// "女"); empty for a column that has none.
QStringList fixedCodeNames(const QString& column);

}  // namespace company
