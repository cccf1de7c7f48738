/*
 * Builds the message shown when a list was left without a choice, and adds advice when its master
 * has nothing to choose from. The captions come from one fixed table, and masterIsEmpty supplies a
 * row check. The text functions do not query the database: the caller passes in whether the master
 * is empty.
 */
#include "company/choiceRefusals.h"

#include "platform/db.h"

#include <array>
#include <utility>

namespace company {

QString masterMenuCaption(const QString& masterTable) {
    // In the order of the menu's buttons. A star marks the masters that must be registered.
    static const std::array<std::pair<const char*, const char*>, 19> captions = {{
        {"社員区分マスタ", "★社員区分"},
        {"所属大マスタ", "★所属大"},
        {"所属小マスタ", "所属小"},
        {"役職マスタ", "★役職"},
        {"職種マスタ", "★職種"},
        {"コースマスタ", "コース"},
        {"異動事由マスタ", "★異動事由"},
        {"住宅区分マスタ", "住宅区分"},
        {"最終学歴マスタ", "★最終学歴"},
        {"採用区分マスタ", "採用区分"},
        {"資格・免許マスタ", "  資格・ 免許"},
        {"続柄グループマスタ", "続柄グループ"},
        {"続柄マスタ", "続柄"},
        {"出身地マスタ", "出身地"},
        {"自由マスタ1", "自由1"},
        {"自由マスタ2", "自由2"},
        {"自由マスタ3", "自由3"},
        {"自由マスタ4", "自由4"},
        {"自由マスタ5", "自由5"},
    }};
    // Matches the whole table name exactly; an unknown name falls through to the empty string.
    for (const auto& [table, caption] : captions)
        if (masterTable == QString::fromUtf8(table)) return QString::fromUtf8(caption);
    return {};
}

// Drops every blank, inner ones too, but keeps the star: "  資格・ 免許" becomes "資格・免許".
QString masterMenuButton(const QString& masterTable) {
    QString read;
    for (const QChar c : masterMenuCaption(masterTable))
        if (!c.isSpace()) read += c;
    return read;
}

// For 出身地, not switchable and with an empty master, the added lines are "出身地マスタにデータが登録されていません。"
// and "マスタメニューの「出身地」で登録してください。". A switchable item gets unticking its check box as a second way
// out.
QString withEmptyMasterAdvice(const QString& refusal, const ListedItem& item, bool masterEmpty) {
    if (!masterEmpty) return refusal;
    QString text = refusal + QStringLiteral("\n\n") + item.name;
    text += item.programRow.isEmpty() ? QStringLiteral("マスタにデータが登録されていません。")
                                      : QStringLiteral("マスタには") + item.programRow +
                                            QStringLiteral("のほかにデータが登録されていません。");
    text += QStringLiteral("\nマスタメニューの「") + item.masterButton + QStringLiteral("」で登録");
    if (item.switchable)
        return text + QStringLiteral("するか、人事情報メニューの「入力項目設定」で「") + item.name +
               QStringLiteral("」のチェックをはずしてください。");
    return text + QStringLiteral("してください。");
}

QString choiceRefusalText(const ListedItem& item, bool masterEmpty) {
    return withEmptyMasterAdvice(item.name + QStringLiteral("を選択してください。"), item, masterEmpty);
}

// EXISTS can stop at the first row. Any row counts, including one named by programRow, so a master
// holding just that row is not empty here. The table name is joined into the text because SQL
// cannot bind an identifier as a parameter.
bool masterIsEmpty(const QSqlDatabase& db, const QString& masterTable) {
    return !sql::scalar(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + sql::ident(masterTable) + QStringLiteral(")"))
                .toBool();
}

}  // namespace company
