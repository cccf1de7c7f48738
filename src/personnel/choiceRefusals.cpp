/*
 * Builds the message for a list left without a choice and, for six fixed masters, finds the menu
 * button that registers their entries.
 */
#include "personnel/choiceRefusals.h"

#include <array>
#include <utility>

namespace personnel {

QString masterMenuButton(const QString& masterTable) {
    static const std::array<std::pair<const char*, const char*>, 6> buttons = {{
        {"最終学歴マスタ", "★最終学歴"},
        {"出身地マスタ", "出身地"},
        {"住宅区分マスタ", "住宅区分"},
        {"採用区分マスタ", "採用区分"},
        {"続柄マスタ", "続柄"},
        {"資格・免許マスタ", "資格・免許"},
    }};
    // The table name must match exactly; the free masters are not listed, so they give an empty
    // caption too.
    for (const auto& [table, caption] : buttons)
        if (masterTable == QString::fromUtf8(table)) return QString::fromUtf8(caption);
    return {};
}

QString choiceRefusalText(const ListedItem& item, bool listEmpty) {
    QString text = item.name + QStringLiteral("を選択してください。");
    if (!listEmpty) return text;
    text += QStringLiteral("\n\n") + item.name + QStringLiteral("マスタにデータが登録されていません。\nマスタメニューの「") +
            item.masterButton + QStringLiteral("」で登録");
    // Both endings complete the sentence left open at で登録: するか adds the second way out, してください
    // closes it.
    if (item.switchable)
        return text + QStringLiteral("するか、人事情報メニューの「入力項目設定」で「") + item.name +
               QStringLiteral("」のチェックをはずしてください。");
    return text + QStringLiteral("してください。");
}

}  // namespace personnel
