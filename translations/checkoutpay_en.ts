<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="cs_CZ">
<context>
    <name>PayScreen</name>
    <message><source>Zaplatit účet hosta</source><translation>Pay guest account</translation></message>
    <message><source>Aktuální účet:</source><translation>Current account:</translation></message>
    <message><source>Rozdělený lístek:</source><translation>Split ticket:</translation></message>
    <message><source>TIP: Zde můžete rozdělit lístek</source><translation>TIP: Here you can split the ticket</translation></message>
    <message><source>Přesunout &gt;&gt;</source><translation>Move &gt;&gt;</translation></message>
    <message><source>&lt;&lt; Přesunout</source><translation>&lt;&lt; Move</translation></message>
    <message><source>Nový lístek</source><translation>New ticket</translation></message>
    <message><source>Lístek č.:</source><translation>Ticket No.:</translation></message>
    <message><source>Dárky a slevové kupony:</source><translation>Gifts and discount coupons:</translation></message>
    <message><source>Zlevnit</source><translation>Discount</translation></message>
    <message><source>ZAPLACENO</source><translation>PAID</translation></message>
    <message><source>Tisk účtenky</source><translation>Print receipt</translation></message>
    <message><source>přepočítat</source><translation>recount</translation></message>
</context>
<context>
    <name>ReceiptScreen</name>
    <message><source>Soubor %1 již existuje. Přepsat?</source><translation>The file %1 already exists. Overwrite it?</translation></message>
    <message><source>Tisk Účtenky</source><translation>Receipt Printing</translation></message>
    <message><source>Náhled účtenky:</source><translation>Receipt preview:</translation></message>
    <message><source>Tato funkce prochází vývojem! Vaše náměty jsou vítány.</source><translation>This function is under development! Your suggestions are welcome.</translation></message>
    <message><source>Generuj Text</source><translation>Generate Text</translation></message>
    <message><source>Tisk!</source><translation>Print!</translation></message>
    <message><source>Uložit</source><translation>Save</translation></message>
    <message><source>Účtenka</source><translation>Receipt</translation></message>
    <message><source>Text (*.txt)</source><translation>Text (*.txt)</translation></message>
</context>
</TS>
