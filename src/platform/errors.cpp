/*
 * Stores an error's parts and builds the bytes what() points into.
 */
#include "platform/errors.h"

Error::Error(QString text, QString title, ui::Icon icon, QString detail)
    : text_(std::move(text)), title_(std::move(title)), icon_(icon), detail_(std::move(detail)) {
    // Reads the members, as the parameters are already moved from.
    what_ = (detail_.isEmpty() ? text_ : text_ + QStringLiteral("\n") + detail_).toUtf8();
}
