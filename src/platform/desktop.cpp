#include "platform/desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace desktop {
namespace {
Opener& opener() {
    static Opener o;
    return o;
}
}  // namespace

bool openFile(const QString& path) {
    if (opener()) return opener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setOpener(Opener o) { opener() = std::move(o); }

}  // namespace desktop
