#pragma once
// The table / guest timing screen (TForm25, "Časování stolu / hosta", kept above other
// windows): shows the account it was opened for with the timing fields at their initial
// values. Starting, stopping and charging are not offered yet (their buttons stay disabled).

#include "Screen.h"

#include <functional>

class QComboBox;
class QLCDNumber;
class QLabel;
class QLineEdit;
class QPushButton;

class TimingScreen : public Screen {
    Q_OBJECT
public:
    explicit TimingScreen(Context& context, QWidget* parent = nullptr);

    // Shows the screen for the account (the accounts screen's current account).
    void openFor(const QString& account);

    // "OK": the screen is closed; the accounts screen is shown again.
    std::function<void()> onOk;

    // ---- controls ----
    QLabel* hostLabel;
    QLineEdit* host;
    QLabel* sazbaLabel;
    QComboBox* sazba;
    QLabel* elapsedLabel;
    QLCDNumber* LCD991;
    QLCDNumber* LCD992;
    QLabel* perLabel;
    QLabel* minuteLabel;
    QLabel* totalLabel;
    QLCDNumber* LCD993;
    QLCDNumber* LCD994;
    QPushButton* StartBut;
    QPushButton* StopBut;
    QPushButton* ZauctovatBut;
    QPushButton* OKBut;
    QLabel* notice;

    void OKButClick();

protected:
    void retranslate() override;
};
