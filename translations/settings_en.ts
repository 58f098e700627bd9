<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="cs_CZ">
<context>
    <name>AccountingTab</name>
    <message><source>DPH č.%1.:</source><translation>VAT No.%1.:</translation></message>
    <message><source>Označení daně:</source><translation>Tax name:</translation></message>
    <message><source>Označení měny:</source><translation>Currency name:</translation></message>
</context>
<context>
    <name>CategoriesTab</name>
    <message><source>Uložit názvy</source><translation>Save names</translation></message>
</context>
<context>
    <name>EmailTab</name>
    <message><source>E-Mail odesílatele:</source><translation>Sender e-mail:</translation></message>
    <message><source>E-Mail příjemce:</source><translation>Recipient e-mail:</translation></message>
    <message><source>SMTP server:</source><translation>SMTP server:</translation></message>
    <message><source>SMTP uživatel:</source><translation>SMTP user:</translation></message>
    <message><source>SMTP heslo:</source><translation>SMTP password:</translation></message>
    <message><source>Port:</source><translation>Port:</translation></message>
    <message><source>E-Mail pro odeslání reportů:</source><translation>E-mail for reports:</translation></message>
    <message><source>E-Mail pro odeslání bonu:</source><translation>E-mail for kitchen tickets:</translation></message>
    <message><source>E-Mail pro odeslání přehledů:</source><translation>E-mail for checkouts:</translation></message>
    <message><source>Odpovědi zasílat na:</source><translation>Send replies to:</translation></message>
    <message><source>TIP: E-Mail příjemce, který bude automaticky předvolen.</source><translation>TIP: The recipient e-mail that is filled in automatically.</translation></message>
    <message><source>TIP: Případné odpovědi na zprávu je možno nechat poslat jinam.</source><translation>TIP: Replies to the message can be sent elsewhere.</translation></message>
    <message><source>Doručenka</source><translation>Delivery receipt</translation></message>
    <message><source>Odeslat zprávu</source><translation>Send message</translation></message>
    <message><source>Odeslat testovací zprávu</source><translation>Send test message</translation></message>
    <message><source>Odesílání e-mailů zatím není k dispozici. Bude doplněno v některé z dalších verzí.</source><translation>Sending e-mail is not available yet. It will come in a later version.</translation></message>
</context>
<context>
    <name>GeneralTab</name>
    <message><source>Používat hlasovou navigaci</source><translation>Use voice navigation</translation></message>
    <message><source>Zkontrolovat dostupnost nové verze při startu</source><translation>Check for a new version at start-up</translation></message>
    <message><source>Zkontrolovat hned</source><translation>Check now</translation></message>
    <message><source>Kódování datového souboru:</source><translation>Encoding of the data file:</translation></message>
    <message><source>Kódovat a dekódovat automaticky</source><translation>Encode and decode automatically</translation></message>
    <message><source>Program kóduje a dekóduje soubor orvconfig.cfg sám při každém přístupu podle nastavení AutoEncoding v souboru.</source><translation>The program encodes and decodes orvconfig.cfg by itself at every access, as the setting AutoEncoding in the file says.</translation></message>
    <message><source>Zakódovat</source><translation>Encode</translation></message>
    <message><source>Dekódovat</source><translation>Decode</translation></message>
    <message><source>Zálohování dat:</source><translation>Data backup:</translation></message>
    <message><source>Složka:</source><translation>Folder:</translation></message>
    <message><source>Navrhnout cestu</source><translation>Propose path</translation></message>
    <message><source>Zálohovat data</source><translation>Back up data</translation></message>
    <message><source>Obnovit ze zálohy</source><translation>Restore from backup</translation></message>
    <message><source>Automaticky</source><translation>Automatically</translation></message>
    <message><source>Každou noc o půlnoci zálohovat data do složky BackUps.</source><translation>Back the data up into the BackUps folder every night at midnight.</translation></message>
    <message><source>Spustit při startu operačního systému</source><translation>Start with the operating system</translation></message>
    <message><source>Složka zálohy</source><translation>Backup folder</translation></message>
    <message><source>Ve složce %1 není žádný soubor zálohy. Nic nebylo obnoveno.</source><translation>The folder %1 holds no backup file. Nothing was restored.</translation></message>
</context>
<context>
    <name>GiftsTab</name>
    <message><source>TIP: Zadejte produkt kódy zboží, které se má při slevě přidat do lístku. Zboží musí mít nulovou, nebo zápornou hodnotu v částce. Zboží musí existovat v katalogu odděleně od ostatního zboží. Kliknutím zvolíte zboží a dole můžete nastavit hodnoty.</source><translation>TIP: Enter the product codes of the goods to add to a ticket as a discount. The goods must have a zero or negative price and must exist in the catalog apart from the other goods. Click to choose an item and set its values below.</translation></message>
    <message><source>%1. Produkt kód:</source><translation>%1. Product code:</translation></message>
    <message><source>Jméno dárku:</source><translation>Gift name:</translation></message>
    <message><source>Skladem kusů:</source><translation>Items in stock:</translation></message>
    <message><source>Cena za položku:</source><translation>Price per item:</translation></message>
    <message><source>Uložit</source><translation>Save</translation></message>
    <message><source>Zadejte celé číslo.</source><translation>Enter a whole number.</translation></message>
</context>
<context>
    <name>GuestsTab</name>
    <message><source>Host %1.:</source><translation>Guest %1.:</translation></message>
</context>
<context>
    <name>HotKeysTab</name>
    <message><source> Pevné klávesové zkratky: </source><translation> Fixed hot keys: </translation></message>
    <message><source> Definovatelné zkratky: </source><translation> Definable hot keys: </translation></message>
    <message><source>F1 - Nápověda</source><translation>F1 - Help</translation></message>
    <message><source>F2 - Panel Účty</source><translation>F2 - Accounts</translation></message>
    <message><source>F3 - Panel Sklad</source><translation>F3 - Store</translation></message>
    <message><source>F4 - Panel přihlášení</source><translation>F4 - Login</translation></message>
    <message><source>F5 - Panel Diáře</source><translation>F5 - Diary</translation></message>
    <message><source>F6 - Panel Nastavení</source><translation>F6 - Settings</translation></message>
    <message><source>F7 - Panel Statistiky</source><translation>F7 - Statistics</translation></message>
    <message><source>F8 - UpDate</source><translation>F8 - UpDate</translation></message>
    <message><source>F9 - Panel Zrcadla</source><translation>F9 - Mirror</translation></message>
    <message><source>F11 - Změna stylu obrazovky</source><translation>F11 - Display mode</translation></message>
    <message><source>ALT+F4 - Ukončení práce</source><translation>ALT+F4 - Exit</translation></message>
</context>
<context>
    <name>PrintTab</name>
    <message><source>Centrovat položky</source><translation>Centre items</translation></message>
    <message><source>Označení obsluhy:</source><translation>Staff salutation:</translation></message>
    <message><source>Znaků na řádek:</source><translation>Characters per line:</translation></message>
    <message><source>Otisk razítka:</source><translation>Stamp text:</translation></message>
    <message><source>Tisknout graficky</source><translation>Print graphically</translation></message>
    <message><source>Grafický tisk účtenek zatím není k dispozici.</source><translation>Graphic receipts are not available yet.</translation></message>
    <message><source>Příkazy na tiskárnu:</source><translation>Printer commands:</translation></message>
    <message><source>Tiskárnu nastavuje její tisková fronta (CUPS).</source><translation>The printer is set up by its print queue (CUPS).</translation></message>
    <message><source> Šablona účtenky: </source><translation> Receipt template: </translation></message>
    <message><source>Otevřít...</source><translation>Open...</translation></message>
    <message><source>Uložit...</source><translation>Save...</translation></message>
    <message><source>Otevřít šablonu</source><translation>Open template</translation></message>
    <message><source>Uložit šablonu</source><translation>Save template</translation></message>
</context>
<context>
    <name>RestockTab</name>
    <message><source>Jméno zboží %1.:</source><translation>Goods name %1.:</translation></message>
    <message><source>Katalog:</source><translation>Catalog:</translation></message>
    <message><source>Ks v balení:</source><translation>Pieces per pack:</translation></message>
</context>
<context>
    <name>SecurityTab</name>
    <message><source>Administrátorský přístup:</source><translation>Administrator access:</translation></message>
    <message><source>Vždy vyžadovat administrátorské heslo při přístupu k modulu:</source><translation>Always require the administrator password to open the module:</translation></message>
    <message><source>Sklad</source><translation>Store</translation></message>
    <message><source>Diář</source><translation>Diary</translation></message>
    <message><source>Nastavení</source><translation>Settings</translation></message>
    <message><source>Zrcadlo</source><translation>Mirror</translation></message>
    <message><source>Statistika</source><translation>Statistics</translation></message>
    <message><source>Účet</source><translation>Account</translation></message>
    <message><source>Změna administrátorského hesla:</source><translation>Change of the administrator password:</translation></message>
    <message><source>Původní heslo:</source><translation>Old password:</translation></message>
    <message><source>Nové heslo:</source><translation>New password:</translation></message>
    <message><source>TIP: nezadáte-li údaje pro změnu hesla, nebude heslo měněno.</source><translation>TIP: if you enter nothing for a new password, the password is not changed.</translation></message>
    <message><source>Chráněná funkce! Kliknutím zde se přihlásíte.</source><translation>Protected function! Click here to log in.</translation></message>
</context>
<context>
    <name>SettingsScreen</name>
    <message><source>Nastavení systému</source><translation>System settings</translation></message>
    <message><source> Nastavení: </source><translation> Settings: </translation></message>
    <message><source>Všeobecné</source><translation>General</translation></message>
    <message><source>Uživatelé</source><translation>Users</translation></message>
    <message><source>Kategorie zboží</source><translation>Goods categories</translation></message>
    <message><source>Rychlé naskladnění</source><translation>Quick restock</translation></message>
    <message><source>Tisk účtenek</source><translation>Receipt printing</translation></message>
    <message><source>Účetnictví</source><translation>Accounting</translation></message>
    <message><source>Hosté</source><translation>Guests</translation></message>
    <message><source>Zabezpečení</source><translation>Security</translation></message>
    <message><source>Klávesové zkratky</source><translation>Hot keys</translation></message>
    <message><source>E-Mail</source><translation>E-Mail</translation></message>
    <message><source>Dárky a slevové kupony</source><translation>Gifts and discount coupons</translation></message>
    <message><source>Časování stolů</source><translation>Table timing</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
</context>
<context>
    <name>TimingTab</name>
    <message><source>Označení sazby:</source><translation>Rate name:</translation></message>
    <message><source>Cena za jednotku:</source><translation>Price per unit:</translation></message>
    <message><source>Jednotka (doba):</source><translation>Unit (time):</translation></message>
    <message><source>vteřin</source><translation>seconds</translation></message>
    <message><source>Uložit změny</source><translation>Save changes</translation></message>
    <message><source>Nový</source><translation>New</translation></message>
    <message><source>Odstranit</source><translation>Delete</translation></message>
</context>
<context>
    <name>UsersTab</name>
    <message><source>Nový</source><translation>New</translation></message>
    <message><source>Odstranit</source><translation>Delete</translation></message>
    <message><source> Nastavit práva uživatele: </source><translation> Set user rights: </translation></message>
    <message><source>Základní nastavení přístupu k modulům:</source><translation>Access to the modules:</translation></message>
    <message><source>Další omezení uživatele:</source><translation>Further limits of the user:</translation></message>
    <message><source>Sklad</source><translation>Store</translation></message>
    <message><source>Diář</source><translation>Diary</translation></message>
    <message><source>Nastavení</source><translation>Settings</translation></message>
    <message><source>Správa uživatelů</source><translation>User administration</translation></message>
    <message><source>Zrcadlo</source><translation>Mirror</translation></message>
    <message><source>Statistika</source><translation>Statistics</translation></message>
    <message><source>Účet</source><translation>Account</translation></message>
    <message><source>Tisk účtenek</source><translation>Receipt printing</translation></message>
    <message><source>Grafický tisk</source><translation>Graphic print</translation></message>
    <message><source>Rozdělení účtu</source><translation>Account split</translation></message>
    <message><source>Odebírání z účtu</source><translation>Removing from account</translation></message>
    <message><source>Nesmí na plochu PC</source><translation>No access to the PC desktop</translation></message>
    <message><source>Povolit funkci slev</source><translation>Allow discounts</translation></message>
    <message><source>Skrýt nabídku START</source><translation>Hide the START menu</translation></message>
    <message><source>Nové heslo:</source><translation>New password:</translation></message>
    <message><source>TIP: nezadáte-li údaje pro změnu hesla, nebude heslo měněno.</source><translation>TIP: if you enter nothing for a new password, the password is not changed.</translation></message>
    <message><source>Chráněná funkce! Kliknutím zde se přihlásíte.</source><translation>Protected function! Click here to log in.</translation></message>
    <message><source>Nový uživatel</source><translation>New user</translation></message>
    <message><source>Jméno nového uživatele:</source><translation>Name of the new user:</translation></message>
</context>
</TS>
