<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="cs_CZ">
<context>
    <name>MainWindow</name>
    <message><source>Orvana - Účetní a Evidenční systém (</source><translation>Orvana - Accounting and Records System (</translation></message>
    <message><source>Hostů:</source><translation>Quests:</translation></message>
    <message><source>Otevřené účty celkem:</source><translation>Open accounts:</translation></message>
    <message><source>Dnes hostů:</source><translation>Total Quests:</translation></message>
    <message><source>Dnešní tržba:</source><translation>Today:</translation></message>
    <message><source>Účty</source><translation>Accounts</translation></message>
    <message><source>Sklad</source><translation>Store</translation></message>
    <message><source>Statistiky</source><translation>Statistics</translation></message>
    <message><source>Zrcadlo</source><translation>Mirror</translation></message>
    <message><source>Diář</source><translation>Diary</translation></message>
    <message><source>Nastavení</source><translation>Settings</translation></message>
    <message><source>Přihlásit</source><translation>Login</translation></message>
    <message><source>Režim zobrazení</source><translation>Display mode</translation></message>
    <message><source>Konec</source><translation>Exit</translation></message>
    <message><source>Tipy a triky</source><translation>Tips and tricks</translation></message>
</context>
<context>
    <name>UpdateScreen</name>
    <message><source>Server s aktualizacemi není dostupný, kontrola nové verze nebyla provedena. Nic nebylo staženo.</source><translation>The update server cannot be reached; no check for a new version was made. Nothing was downloaded.</translation></message>
    <message><source>Aktualizace systému</source><translation>System update</translation></message>
    <message><source>Nainstalovaná verze: </source><translation>Installed version: </translation></message>
    <message><source>Zkontrolovat novou verzi</source><translation>Check for a new version</translation></message>
</context>
<context>
    <name>TipsWindow</name>
    <message><source>Tipy a triky</source><translation>Tips and tricks</translation></message>
    <message><source>&lt;h2&gt;Přednastavená hesla (default passwords)&lt;/h2&gt;&lt;p&gt;Po instalaci mají vestavění uživatelé tato hesla:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;ADMIN&lt;/b&gt;: vemlo&lt;/li&gt;&lt;li&gt;&lt;b&gt;GUEST&lt;/b&gt;: tarku&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Změňte heslo administrátora v Nastavení, na záložce Zabezpečení.&lt;/p&gt;</source><translation>&lt;h2&gt;Default passwords&lt;/h2&gt;&lt;p&gt;After installation the built-in users have these passwords:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;ADMIN&lt;/b&gt;: vemlo&lt;/li&gt;&lt;li&gt;&lt;b&gt;GUEST&lt;/b&gt;: tarku&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Change the administrator password in Settings, on the Security tab.&lt;/p&gt;</translation></message>
    <message><source>&lt;h2&gt;Tipy pro práci s programem&lt;/h2&gt;&lt;ul&gt;&lt;li&gt;F2 otevře účty, F4 přihlášení, F11 změní režim zobrazení.&lt;/li&gt;&lt;li&gt;Čtečka čárových kódů píše do pole pro kód na obrazovce účtů; kód potvrdí klávesou Enter.&lt;/li&gt;&lt;li&gt;Dvojklik na zámek program zamkne a ponechá jen přihlašovací okno.&lt;/li&gt;&lt;li&gt;Dotykem na displej Otevřené účty celkem se součet přepočítá.&lt;/li&gt;&lt;/ul&gt;</source><translation>&lt;h2&gt;Working with the program&lt;/h2&gt;&lt;ul&gt;&lt;li&gt;F2 opens the accounts, F4 the login, F11 changes the display mode.&lt;/li&gt;&lt;li&gt;The barcode reader types into the code field of the accounts screen and ends with Enter.&lt;/li&gt;&lt;li&gt;A double-click on the lock locks the program and leaves only the login window.&lt;/li&gt;&lt;li&gt;Touch the Open accounts display to recount the total.&lt;/li&gt;&lt;/ul&gt;</translation></message>
</context>
</TS>
