#pragma once
// The user-rights window (TForm18): the current user's fourteen rights, shown after every
// successful login; the boxes only show, they cannot be changed here.

#include "Screen.h"
#include "Session.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;

class UserRightsWindow : public Screen {
    Q_OBJECT
public:
    explicit UserRightsWindow(Context& context, QWidget* parent = nullptr);

    // Fills the boxes from the session's current rights and shows the window.
    void showRights();
    // Fills the boxes from the session's current rights.
    void refresh();

    QGroupBox* rightsGroup;
    // One box per right, in the order of the Right enum (ur_sklad, ur_diar, …).
    std::array<QCheckBox*, RightCount> boxes{};
    QPushButton* OKBut;

    void OKButClick();

protected:
    void retranslate() override;
};
