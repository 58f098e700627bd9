<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="cs_CZ">
<context>
    <name>Application</name>
    <message><source>Soubor %1 nelze použít: %2</source><translation>The file %1 cannot be used: %2</translation></message>
    <message><source>Neznámá chyba.</source><translation>Unknown error.</translation></message>
</context>
<context>
    <name>MessageTable</name>
    <message><source>Servisní okno</source><translation>Service window</translation></message>
    <message><source>Nedostatek zboží na skladě!</source><translation>Not Enough Items on Store!</translation></message>
    <message><source>Není vybrán žádný klient! Zvolte klienta, nebo vytvořte nového.</source><translation>No Client selected.</translation></message>
    <message><source>Zbozi Neexistuje</source><translation>Item doesn&apos;t Exists!</translation></message>
    <message><source>Nainstalovaná verze je aktuální.</source><translation>Your intalled version is actual.</translation></message>
    <message><source>Nainstalovaná verze není aktuální.</source><translation>Your intalled version is not actual.</translation></message>
    <message><source>Downloader nebyl nalezen!</source><translation>Downloader not found!</translation></message>
    <message><source>Budík: Na tento čas byl v diáři nastaveni budík!</source><translation>Alarm: At this moment is in diary defined event!</translation></message>
    <message><source>Je potřeba zvolit typ reportu!</source><translation>Before make report, select type of report!</translation></message>
    <message><source>Jste si jistý?</source><translation>Are you sure?</translation></message>
    <message><source>Tato funkce odstraní všechna data ze systému a nastaví systém do základního (prázdného) nastaveni!</source><translation>This function removes all data from the system and sets it to its basic (empty) state!</translation></message>
    <message><source>Zálohování, nebo obnova byla dokončena.</source><translation>The backup or restore has finished.</translation></message>
    <message><source>Zadaný znak není možné použít. Prosím změňte poslední znak.</source><translation>The character entered cannot be used. Please change the last character.</translation></message>
    <message><source>Nejsou zadány všechny povinné údaje! Prosím zadejte všechny povinné položky.</source><translation>Not all required data are entered! Please fill in every required field.</translation></message>
</context>
<context>
    <name>ExpressionsWindow</name>
    <message><source>Přeložené výrazy</source><translation>Translated expressions</translation></message>
    <message><source>Účet č.:</source><translation>Account No.:</translation></message>
</context>
</TS>
