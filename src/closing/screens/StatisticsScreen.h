#pragma once
// The statistics screen (TForm7, "Statistiky / Reporty"): the stock and sales report form
// report.pdf with its style options, its preview, printing and e-mailing; beside it the
// takings of the week up to the chosen day as a bar chart.

#include "Screen.h"
#include "StatisticsReport.h"

#include <functional>

class PdfPreview;
class PdfPrinter;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TakingsChart;

class StatisticsScreen : public Screen {
    Q_OBJECT
public:
    // Days shown in the chart: the chosen one and those before it.
    static constexpr int ChartDays = 7;

    StatisticsScreen(Context& context, PdfPrinter& printer, QWidget* parent = nullptr);

    // Sends a report file by e-mail to the report recipients of the settings (the e-mail
    // screen wires it); unset, sending is not available yet.
    std::function<void(const QString& reportFile)> sendReport;

    StatisticsReport& report() { return m_report; }

    // ---- controls ----
    QComboBox* den;
    QComboBox* typreportu;
    QGroupBox* GroupBox1; // "Stylizace reportu:"
    QCheckBox* Popisky;
    QCheckBox* Ramecek;
    QCheckBox* Polozky;
    QPushButton* VytvoritBut;
    QPushButton* VytisknoutBut;
    QPushButton* OdeslatBut;
    QPushButton* OKBut;
    PdfPreview* Nahled;
    TakingsChart* graf;

    // ---- handlers ----
    void VytvoritButClick();
    void VytisknoutButClick();
    void OdeslatButClick();
    void OKButClick();
    void denChange();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    PdfPrinter& m_printer;
    StatisticsReport m_report;
    QLabel* m_dayLabel;
    QLabel* m_kindLabel;
};
