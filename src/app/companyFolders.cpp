/*
 * Lists the data folder's sub-folders, checking first for a missing or unreadable folder because
 * entryList would return an empty list for either.
 */
#include "app/companyFolders.h"

#include <QDir>

namespace app {

QStringList companyFolders(const QString& dataDir) {
    const QDir data(dataDir);
    if (!data.exists())
        throw CompanyError(QStringLiteral("フォルダ「%1」が見つかりません。").arg(QDir::toNativeSeparators(dataDir)));
    if (!data.isReadable())
        throw CompanyError(QStringLiteral("フォルダ「%1」を読み込めません。").arg(QDir::toNativeSeparators(dataDir)));
    return data.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
}

}  // namespace app
