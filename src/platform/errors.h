#pragma once
// The one family of errors the program throws. Forms catch `const Error&` (ui::attempt) and
// hand it to ui::reportFailure, so every refusal and every failure looks the same to the user.
//
// - Refusal: a business rule the user broke (a duplicate code, a date in use, data that a
//   step cannot work with). Its text, title and icon are shown as they stand.
// - Failure: something that went wrong underneath (SQL, a file, a report, a spreadsheet). It
//   carries a short summary for the user and the technical detail (driver text, statement,
//   path) that goes into the message's details, never into its main text.
#include "platform/messageIcon.h"

#include <QByteArray>
#include <QString>
#include <exception>

class Error : public std::exception {
public:
    // The message's main text, its title (empty: the program's name) and icon.
    const QString& text() const { return text_; }
    const QString& title() const { return title_; }
    ui::Icon icon() const { return icon_; }
    // The technical detail (empty for a refusal).
    const QString& detail() const { return detail_; }
    virtual bool isRefusal() const = 0;

    const char* what() const noexcept override { return what_.constData(); }

protected:
    Error(QString text, QString title, ui::Icon icon, QString detail);

private:
    QString text_;
    QString title_;
    ui::Icon icon_;
    QString detail_;
    QByteArray what_;  // text and detail, for logs and test output
};

class Refusal : public Error {
public:
    explicit Refusal(QString text, QString title = {}, ui::Icon icon = ui::Icon::Critical)
        : Error(std::move(text), std::move(title), icon, {}) {}
    bool isRefusal() const override { return true; }
};

class Failure : public Error {
public:
    // The title and icon default to the program's name and the critical icon.
    explicit Failure(QString summary, QString detail = {}, QString title = {}, ui::Icon icon = ui::Icon::Critical)
        : Error(std::move(summary), std::move(title), icon, std::move(detail)) {}
    bool isRefusal() const override { return false; }
};
