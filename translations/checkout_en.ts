<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="cs_CZ">
<context>
    <name>ClientsScreen</name>
    <message><source>Klienti</source><translation>Clients</translation></message>
    <message><source> Hosté: </source><translation> Guests: </translation></message>
    <message><source>Zpět</source><translation>Back</translation></message>
</context>
<context>
    <name>NewClientScreen</name>
    <message><source>Nový klient</source><translation>New client</translation></message>
    <message><source> Zřízení nového zákaznického účtu: </source><translation> Opening a new customer account: </translation></message>
    <message><source>Zadejte identifikaci klienta:</source><translation>Enter the client&apos;s name:</translation></message>
    <message><source>Vytvořit</source><translation>Create</translation></message>
    <message><source>Převádí se rozdělený lístek!</source><translation>A split ticket is being transferred!</translation></message>
    <message><source>Zpět</source><translation>Back</translation></message>
    <message><source>Zadejte identifikaci klienta.</source><translation>Enter the client&apos;s name.</translation></message>
    <message><source>Jméno &quot;--&quot; nelze použít: znamená, že není vybrán žádný účet.</source><translation>The name &quot;--&quot; cannot be used: it means that no account is selected.</translation></message>
    <message><source>Jméno obsahuje znak, který nelze uložit: %1</source><translation>The name contains a character that cannot be stored: %1</translation></message>
</context>
</TS>
