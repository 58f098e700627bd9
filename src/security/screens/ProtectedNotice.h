#pragma once
// The protected-function notice (TForm19): shown instead of a function the current user may
// not use; it says so aloud and offers the login.

#include "Screen.h"

class QLabel;
class QPushButton;

class ProtectedNotice : public Screen {
    Q_OBJECT
public:
    explicit ProtectedNotice(Context& context, QWidget* parent = nullptr);

    QLabel* heading;
    QLabel* text;
    QPushButton* OKBut;
    QPushButton* LoginBut;

    void OKButClick();
    void LoginButClick();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
};
