<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="cs_CZ">
<context>
    <name>MirrorScreen</name>
    <message><source>Zrcadlo</source><translation>Mirror</translation></message>
    <message><source> Aktuální stav: </source><translation> Current state: </translation></message>
    <message><source>Den:</source><translation>Day:</translation></message>
    <message><source>Uživatel:</source><translation>Users:</translation></message>
    <message><source>Tržba:</source><translation>Takings:</translation></message>
    <message><source>Zobrazit položky v reportu</source><translation>Show items in the report</translation></message>
    <message><source>Spočítat údaje</source><translation>Compute</translation></message>
    <message><source>Tisk</source><translation>Print</translation></message>
    <message><source>Rychlá uzávěrka</source><translation>Close day</translation></message>
    <message><source>Podrobná uzávěrka</source><translation>Detailed closing</translation></message>
    <message><source>Report ještě nebyl vytvořen. Stiskněte „Spočítat údaje“.</source><translation>No report has been built yet. Press “Compute”.</translation></message>
    <message><source>Report nelze otevřít v prohlížeči: %1</source><translation>The report cannot be opened in the browser: %1</translation></message>
</context>
<context>
    <name>DetailedClosingScreen</name>
    <message><source>Podrobná uzávěrka se zadáním skutečných hodnot</source><translation>Detailed closing with counted values</translation></message>
    <message><source>Zboží - stav skladu</source><translation>Goods - stock</translation></message>
    <message><source>Kasa - hotovost</source><translation>Till - cash</translation></message>
    <message><source>REPORT</source><translation>REPORT</translation></message>
    <message><source>Náhled</source><translation>Preview</translation></message>
    <message><source>Předchozí kategorie</source><translation>Previous category</translation></message>
    <message><source>Další kategorie</source><translation>Next category</translation></message>
    <message><source>Předchozí zboží</source><translation>Previous item</translation></message>
    <message><source>Další zboží</source><translation>Next item</translation></message>
    <message><source>Skladem dle systému:</source><translation>In stock by the system:</translation></message>
    <message><source>Skutečný stav skladem:</source><translation>Counted stock:</translation></message>
    <message><source>Prodáno ks:</source><translation>Sold (units):</translation></message>
    <message><source>Pokud souhlasí klikněte zde</source><translation>Click here if it agrees</translation></message>
    <message><source>Stav pokladny dle systému:</source><translation>Cash by the system:</translation></message>
    <message><source>Skutečný stav pokladny:</source><translation>Counted cash:</translation></message>
    <message><source>Vytvořit report</source><translation>Create report</translation></message>
    <message><source>Reportovat vše</source><translation>Report everything</translation></message>
    <message><source>Uzávěrka</source><translation>Close day</translation></message>
    <message><source>Odeslat e-mailem</source><translation>Send by e-mail</translation></message>
    <message><source>Dvojklikem zadáte skutečný stav.</source><translation>Double-click to enter the counted value.</translation></message>
    <message><source>Zadejte hodnotu</source><translation>Enter the value</translation></message>
    <message><source>&apos;%1&apos; není platné celé číslo. Nic nebylo uloženo.</source><translation>&apos;%1&apos; is not a valid whole number. Nothing was stored.</translation></message>
    <message><source>Není vybráno žádné zboží. Zvolte zboží v seznamu, pak zadejte jeho skutečný stav.</source><translation>No item is selected. Choose an item in the list, then enter its counted stock.</translation></message>
    <message><source>Odesílání e-mailem zatím není k dispozici. Report je uložen v souboru %1.</source><translation>Sending by e-mail is not available yet. The report is saved in the file %1.</translation></message>
    <message><source>Report nelze zobrazit: %1</source><translation>The report cannot be shown: %1</translation></message>
    <message><source>složku nelze vytvořit.</source><translation>the folder cannot be created.</translation></message>
</context>
<context>
    <name>StatisticsScreen</name>
    <message><source>Statistiky / Reporty</source><translation>Statistics / Reports</translation></message>
    <message><source>Den:</source><translation>Day:</translation></message>
    <message><source>Typ:</source><translation>Type:</translation></message>
    <message><source>Stylizace reportu:</source><translation>Report style:</translation></message>
    <message><source>Popisky</source><translation>Labels</translation></message>
    <message><source>Rámečky</source><translation>Frames</translation></message>
    <message><source>Položky</source><translation>Items</translation></message>
    <message><source>Vytvořit report</source><translation>Create report</translation></message>
    <message><source>Vytisknout</source><translation>Print</translation></message>
    <message><source>Odeslat</source><translation>Send</translation></message>
    <message><source>Tržba podle dnů</source><translation>Takings by day</translation></message>
    <message><source>Není zobrazen žádný report. Nejprve stiskněte „Vytvořit report“.</source><translation>No report is shown. Press “Create report” first.</translation></message>
    <message><source>Odesílání e-mailem zatím není k dispozici. Report je uložen v souboru %1.</source><translation>Sending by e-mail is not available yet. The report is saved in the file %1.</translation></message>
    <message><source>Report nelze zobrazit: %1</source><translation>The report cannot be shown: %1</translation></message>
</context>
</TS>
