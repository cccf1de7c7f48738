/*
 * Keeps the panel texts, the button's flag and one listener in a single static object built on
 * first use. A setter stores its value first and then tells the listener, so a callback that reads
 * back gets the new value. It does so even when the value is the same as before.
 */
#include "platform/mainWindowState.h"

namespace mainWindow {
namespace {

struct State {
    QString panels[3];
    bool menuButton = false;
    Listener listener;
};

State& state() {
    static State s;
    return s;
}

void setPanel(Panel panel, const QString& text) {
    state().panels[int(panel)] = text;
    if (state().listener.panelChanged) state().listener.panelChanged(panel, text);
}

}  // namespace

QString noCompanyPrompt() { return QStringLiteral("処理する会社を指定してください"); }

QString companyName() { return state().panels[int(Panel::CompanyName)]; }
void setCompanyName(const QString& text) { setPanel(Panel::CompanyName, text); }

QString referenceCaption() { return state().panels[int(Panel::ReferenceCaption)]; }
void setReferenceCaption(const QString& text) { setPanel(Panel::ReferenceCaption, text); }
void clearReferenceCaption() { setPanel(Panel::ReferenceCaption, QString()); }

QString folderName() { return state().panels[int(Panel::FolderName)]; }
void setFolderName(const QString& text) { setPanel(Panel::FolderName, text); }

bool menuButtonEnabled() { return state().menuButton; }

void setMenuButtonEnabled(bool enabled) {
    state().menuButton = enabled;
    if (state().listener.menuButtonChanged) state().listener.menuButtonChanged(enabled);
}

void setListener(Listener listener) { state().listener = std::move(listener); }

void reset() {
    // Moved aside because the fresh State carries an empty listener. The listener is not told of
    // the reset.
    Listener keep = std::move(state().listener);
    state() = State{};
    state().listener = std::move(keep);
}

}  // namespace mainWindow
