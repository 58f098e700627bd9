<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="cs_CZ">
<context>
    <name>AccountsScreen</name>
    <message><source>Zákaznické Účty - Orvana </source><translation>Customer Accounts - Orvana </translation></message>
    <message><source>Nápojový / Jídelní lístek:</source><translation>Drinks / Food Menu:</translation></message>
    <message><source>Hosté a stoly:</source><translation>Guests and tables:</translation></message>
    <message><source>Obsluha</source><translation>Staff</translation></message>
    <message><source>Nový účet</source><translation>New account</translation></message>
    <message><source>Vybrat</source><translation>Select</translation></message>
    <message><source>ZAPLATIT</source><translation>PAY</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Odebrat z účtu</source><translation>Remove from account</translation></message>
    <message><source>Barman</source><translation>Barman</translation></message>
    <message><source>Časování stolu / hosta</source><translation>Table / guest timing</translation></message>
    <message><source>Čárový kód</source><translation>Barcode</translation></message>
    <message><source>Tipy</source><translation>Tips</translation></message>
</context>
</TS>
