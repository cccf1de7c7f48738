#pragma once
// The splash shown for two seconds at start-up.
#include <QElapsedTimer>
#include <QWidget>

class SplashForm : public QWidget {
    Q_OBJECT
public:
    explicit SplashForm(QWidget* parent = nullptr);
    // Holds the start-up until more than two seconds have passed since the splash was shown
    // (elapsed time, so midnight does not matter), then closes it (Form_Unload).
    void closeAfterWait(int milliseconds = 2000);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QElapsedTimer shown_;
};
