#pragma once
// The background window (TForm16): covers the whole screen behind the main window and shows
// the program's name and the clock. Touching it brings the main window back.

#include "Screen.h"

class QLabel;

class BackgroundWindow : public Screen {
    Q_OBJECT
public:
    explicit BackgroundWindow(Context& context, QWidget* parent = nullptr);

    void setClock(const QString& text);
    // Borderless over the whole screen, or a sizeable window 60 pixels smaller.
    void toggleDisplayMode();
    // Sized to the whole screen, borderless (the start).
    void coverScreen();
    bool isBorderless() const;
    // While on, the window is full screen, above the desktop's panels, and the display mode
    // toggle keeps it so (a user with the NoStartMenu right is logged in).
    void setCoversPanels(bool on);
    bool coversPanels() const { return m_coversPanels; }

    ClickableLabel* Label1;
    ClickableLabel* hodinky;

protected:
    void retranslate() override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_coversPanels = false;
};
