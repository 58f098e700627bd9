#pragma once
// The detailed closing screen (TForm22, "Podrobná uzávěrka se zadáním skutečných hodnot"):
// counted stock item by item and counted cash beside the system's figures, the PDF report
// with one row per catalog slot, its preview, the day closing and e-mailing the report.

#include "DetailedClosing.h"
#include "Screen.h"

#include <QDateTime>
#include <functional>

class PdfPreview;
class QLCDNumber;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

class DetailedClosingScreen : public Screen {
    Q_OBJECT
public:
    explicit DetailedClosingScreen(Context& context, QWidget* parent = nullptr);

    // ---- hooks ----
    // Showing: the mirror screen's full compute; returns the takings it shows (nullopt when
    // it failed).
    std::function<std::optional<qint64>()> computeDay;
    // "Uzávěrka": show the mirror screen and close the day there.
    std::function<void()> onCloseDay;
    // "OK" and closing the window: back to the mirror screen.
    std::function<void()> onBack;
    // Sends a report file by e-mail to the report recipients of the settings (the e-mail
    // screen wires it); unset, sending is not available yet.
    std::function<void(const QString& reportFile)> sendReport;
    // The clock (tests set a fixed one).
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // The last PDF built ("Mirrors/FullReport <date>.pdf").
    const QString& lastReport() const { return m_lastReport; }
    static QString reportName(const QDateTime& when);

    // ---- controls ----
    QTabWidget* PageControl1;
    QListWidget* karta;
    QListWidget* zbozi;
    QPushButton* PredchoziKategorieBut;
    QPushButton* DalsiKategorieBut;
    QPushButton* PredchoziZboziBut;
    QPushButton* DalsiZboziBut;
    QLCDNumber* skladem;
    QLCDNumber* zadano;
    QLCDNumber* prodano;
    QPushButton* ZboziSouhlasiBut;
    QLCDNumber* pokladna;
    QLCDNumber* zadanapokladna;
    QPushButton* SRColorButton6;
    QPushButton* VytvoritReportBut;
    QRadioButton* ReportovatVse;
    QPushButton* UzaverkaBut;
    QPushButton* OdeslatBut;
    QPushButton* OKBut;
    PdfPreview* Nahled;

    // ---- handlers ----
    void kartaClick();
    void zboziClick();
    void PredchoziKategorieButClick();
    void DalsiKategorieButClick();
    void PredchoziZboziButClick();
    void DalsiZboziButClick();
    void zadanoDblClick();
    void ZboziSouhlasiButClick();
    void zadanapokladnaDblClick();
    void SRColorButton6Click();
    void VytvoritReportButClick();
    void UzaverkaButClick();
    void OdeslatButClick();
    void OKButClick();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateNavigation();
    // Asks for a whole number ("Zadejte hodnotu", default "0"); nullopt on cancel or when
    // the text is no whole number (the error box has told).
    std::optional<int> askValue();
    // Stores the selected item as counted (without a value: as it agrees with the system).
    void storeItem(std::optional<int> counted);
    // The selected item's figures as the file holds them now; zeros with none selected.
    void showItemFigures();
    void storeCash();
    void buildReport();

    DetailedClosing m_closing;
    QString m_lastReport;
    QString m_selectedCode;
    QList<QLabel*> m_labels;
    QLabel* m_stockLabel;
    QLabel* m_countedLabel;
    QLabel* m_soldLabel;
    QLabel* m_cashLabel;
    QLabel* m_countedCashLabel;
};
