#include "platform/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace fonts {

namespace {

// The faces that stand for a Japanese font name, best first.
QStringList standIns(const QString& name) {
    QString key = name.normalized(QString::NormalizationForm_KC).toUpper();  // "ｺﾞｼｯｸ" -> "ゴシック"
    key.remove(QLatin1Char(' '));
    const QString notoSans = QStringLiteral("Noto Sans CJK JP");
    const QStringList gothic{notoSans, QStringLiteral("Noto Sans JP"), QStringLiteral("IPAexGothic")};
    const QStringList mincho{QStringLiteral("Noto Serif CJK JP"), QStringLiteral("Noto Serif JP"),
                             QStringLiteral("IPAexMincho"), notoSans};
    const bool isGothic = key.isEmpty() || key.contains(QStringLiteral("ゴシック")) || key.contains(QLatin1String("GOTHIC"));
    const bool isMincho = key.contains(QStringLiteral("明朝")) || key.contains(QLatin1String("MINCHO"));
    // The fixed-pitch faces of the original: "ＭＳ ゴシック", "ＭＳ 明朝" (not "ＭＳ Ｐ…", "ＭＳ UI Gothic").
    const bool fixedPitch = key == QStringLiteral("MSゴシック") || key == QLatin1String("MSGOTHIC") ||
                            key == QStringLiteral("MS明朝") || key == QLatin1String("MSMINCHO");
    if (isGothic)
        return fixedPitch ? QStringList{QStringLiteral("IPAGothic")} + gothic + QStringList{QStringLiteral("IPAPGothic")}
                          : QStringList{QStringLiteral("IPAPGothic")} + gothic + QStringList{QStringLiteral("IPAGothic")};
    if (isMincho)
        return fixedPitch ? QStringList{QStringLiteral("IPAMincho")} + mincho + QStringList{QStringLiteral("IPAPMincho")}
                          : QStringList{QStringLiteral("IPAPMincho")} + mincho + QStringList{QStringLiteral("IPAMincho")};
    return {};
}

}  // namespace

QString face(const QString& name) {
    static QHash<QString, QString> cache;
    if (auto it = cache.constFind(name); it != cache.constEnd()) return *it;
    const QStringList installed = QFontDatabase::families();
    QString chosen = name;
    if (name.isEmpty() || !installed.contains(name)) {
        const QStringList candidates = standIns(name);
        if (!candidates.isEmpty()) {
            chosen = candidates.front();
            for (const QString& c : candidates)
                if (installed.contains(c)) {
                    chosen = c;
                    break;
                }
        }
    }
    cache.insert(name, chosen);
    return chosen;
}

}  // namespace fonts
