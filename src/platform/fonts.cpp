#include "platform/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <utility>

namespace fonts {

namespace {

// The faces that stand for a Japanese font name, best first: its IPA face, then what stood
// in before the IPA faces (Noto CJK, IPAex), then the IPA face of the other pitch.
QStringList standIns(const QString& name) {
    QString key = name.normalized(QString::NormalizationForm_KC).toUpper();  // "ｺﾞｼｯｸ" -> "ゴシック"
    key.remove(QLatin1Char(' '));
    const bool gothic = key.isEmpty() || key.contains(QStringLiteral("ゴシック")) || key.contains(QLatin1String("GOTHIC"));
    const bool mincho = key.contains(QStringLiteral("明朝")) || key.contains(QLatin1String("MINCHO"));
    if (!gothic && !mincho) return {};
    // The original's fixed-pitch faces are "ＭＳ ゴシック" and "ＭＳ 明朝" ("ＭＳ Ｐ…" and "ＭＳ UI
    // Gothic" are proportional); any other name gets the proportional face.
    const bool fixedPitch = key == QStringLiteral("MSゴシック") || key == QLatin1String("MSGOTHIC") ||
                            key == QStringLiteral("MS明朝") || key == QLatin1String("MSMINCHO");
    QStringList ipa = gothic ? QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")}
                             : QStringList{QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho")};
    if (fixedPitch) std::swap(ipa[0], ipa[1]);
    const QStringList before = gothic ? QStringList{QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                                                    QStringLiteral("IPAexGothic")}
                                      : QStringList{QStringLiteral("Noto Serif CJK JP"), QStringLiteral("Noto Serif JP"),
                                                    QStringLiteral("IPAexMincho"), QStringLiteral("Noto Sans CJK JP")};
    return QStringList{ipa[0]} + before + QStringList{ipa[1]};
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
