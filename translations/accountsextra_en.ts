<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="cs_CZ">
<context>
    <name>KitchenTicketWindow</name>
    <message><source>Bon pro kuchyň nebyl vytištěn ani odeslán. Opravdu ho zahodit?</source><translation>The kitchen ticket was neither printed nor sent. Discard it anyway?</translation></message>
    <message><source>Tisk BONU pro kuchyň</source><translation>Kitchen ticket print</translation></message>
    <message><source> Základní informace o zboží: </source><translation> Basic item information: </translation></message>
    <message><source>Produktový kód:</source><translation>Product code:</translation></message>
    <message><source>Host:</source><translation>Guest:</translation></message>
    <message><source>Tisk!</source><translation>Print!</translation></message>
    <message><source>Odeslat</source><translation>Send</translation></message>
    <message><source>Zavřít</source><translation>Close</translation></message>
    <message><source>Odesílání e-mailem zatím není k dispozici.</source><translation>Sending by e-mail is not available yet.</translation></message>
</context>
<context>
    <name>TimingScreen</name>
    <message><source>Časování stolu / hosta</source><translation>Table / guest timing</translation></message>
    <message><source>Zvolený host:</source><translation>Selected guest:</translation></message>
    <message><source>Sazba:</source><translation>Tariff:</translation></message>
    <message><source>Standard</source><translation>Standard</translation></message>
    <message><source>Odeběhlo:</source><translation>Elapsed:</translation></message>
    <message><source>minutu</source><translation>minute</translation></message>
    <message><source>Celkem:</source><translation>Total:</translation></message>
    <message><source>START</source><translation>START</translation></message>
    <message><source>STOP</source><translation>STOP</translation></message>
    <message><source>Zaúčtovat</source><translation>Charge</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Tato funkce prochází vývojem! Vaše náměty jsou vítány.</source><translation>This function is under development! Your suggestions are welcome.</translation></message>
</context>
</TS>
