<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="cs_CZ">
<context>
    <name>EmailScreen</name>
    <message><source>E-Mail</source><translation>E-Mail</translation></message>
    <message><source>Odeslání E-Mailu:</source><translation>Sending an e-mail:</translation></message>
    <message><source>Od koho:</source><translation>From:</translation></message>
    <message><source>Pro koho:</source><translation>To:</translation></message>
    <message><source>Předmět zprávy:</source><translation>Subject:</translation></message>
    <message><source>Obsah zprávy:</source><translation>Message:</translation></message>
    <message><source>Přílohy:</source><translation>Attachments:</translation></message>
    <message><source>Text</source><translation>Text</translation></message>
    <message><source>HTML</source><translation>HTML</translation></message>
    <message><source>Doručenka</source><translation>Delivery receipt</translation></message>
    <message><source>Soubor přílohy</source><translation>Attachment file</translation></message>
    <message><source>Vybrat…</source><translation>Browse…</translation></message>
    <message><source>Přidat</source><translation>Add</translation></message>
    <message><source>Odebrat</source><translation>Remove</translation></message>
    <message><source>Odeslat</source><translation>Send</translation></message>
    <message><source>Nastavení SMTP</source><translation>SMTP settings</translation></message>
    <message><source>Zavřít</source><translation>Close</translation></message>
    <message><source>Příloha</source><translation>Attachment</translation></message>
    <message><source>Všechny soubory (*)</source><translation>All files (*)</translation></message>
    <message><source>Nastavení systému zde není k dispozici.</source><translation>The system settings are not available here.</translation></message>
    <message><source>Port SMTP serveru &quot;%1&quot; není číslo od 1 do 65535 (Nastavení systému, E-Mail).</source><translation>The SMTP server port &quot;%1&quot; is not a number from 1 to 65535 (System settings, E-Mail).</translation></message>
</context>
</TS>
