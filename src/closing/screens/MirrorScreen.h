#pragma once
// The mirror screen (TForm8, "Zrcadlo"): the shift hand-over view. Its displays show the
// current business day, the accounts settled in it and its takings; it builds the HTML daily
// report into its embedded view and closes the business day.

#include "DailyReport.h"
#include "DayFigures.h"
#include "Screen.h"

#include <QTimer>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLCDNumber;
class QLabel;
class QPushButton;
class QTextBrowser;

class MirrorScreen : public Screen {
    Q_OBJECT
public:
    explicit MirrorScreen(Context& context, QWidget* parent = nullptr);

    // ---- hooks ----
    // "Podrobná uzávěrka": the detailed closing screen.
    std::function<void()> onDetailedClosing;
    // Opens a file in the desktop's default browser; unset, QDesktopServices does.
    std::function<bool(const QString& path)> openInBrowser;

    // The report service (tests set its clock and temporary folder).
    DailyReport& report() { return m_report; }

    // Full mode: computes, builds and writes the report and shows it. False when a file
    // could not be read or written (the error box has told).
    bool compute();
    // Closes the business day (with its two reports). False on an error.
    bool closeDay();
    // The takings the last compute showed.
    qint64 takings() const { return m_figures.takings; }

    // ---- controls ----
    QGroupBox* GroupBox1; // " Aktuální stav: "
    QLCDNumber* AktualniDen;
    QLCDNumber* AktualneHostu;
    QLCDNumber* AktualniTrzba;
    QCheckBox* ShowItems;
    QTextBrowser* Prohlizec;
    QPushButton* SpocitatBut;
    QPushButton* TiskBut;
    QPushButton* RychlaUzaverkaBut;
    QPushButton* PodrobnaUzaverkaBut;
    QPushButton* OKBut;

    // ---- handlers ----
    void SpocitatButClick();
    void TiskButClick();
    void RychlaUzaverkaButClick();
    void PodrobnaUzaverkaButClick();
    void OKButClick();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showFigures(const DayFigures::Figures& figures);
    void showBuilt(const DailyReport::Built& built);
    // Timer mode: the displays from the files as they are, nothing written.
    void refreshDisplays();

    DayFigures m_dayFigures;
    DailyReport m_report;
    DayFigures::Figures m_figures;
    QTimer m_refresh;
    QLabel* m_dayLabel;
    QLabel* m_accountsLabel;
    QLabel* m_takingsLabel;
};
