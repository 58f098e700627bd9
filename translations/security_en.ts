<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="cs_CZ">
<context>
    <name>ProtectedNotice</name>
    <message><source>Chráněná funkce systému!</source><translation>Protected system function!</translation></message>
    <message><source>Použití této funkce Vám není zpřístupněno. Nejste-li přihlášen(a), přihlaste se prosím.</source><translation>You are not allowed to use this function. If you are not logged in, please log in.</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Přihlásit se</source><translation>Log in</translation></message>
</context>
<context>
    <name>UserRightsWindow</name>
    <message><source>Práva uživatele</source><translation>User rights</translation></message>
    <message><source> Vaše uživatelská práva: </source><translation> Your user rights: </translation></message>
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
    <message><source>OK</source><translation>OK</translation></message>
</context>
<context>
    <name>LoginWindow</name>
    <message><source>Chráněná funkce - Zadejte heslo</source><translation>Protected function - Enter password</translation></message>
    <message><source>Uživatel:</source><translation>User:</translation></message>
    <message><source>PIN / heslo: </source><translation>PIN / password: </translation></message>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>X</source><translation>X</translation></message>
    <message><source>Rozšířená klávesnice</source><translation>Extended keyboard</translation></message>
    <message><source>Heslo administrátora</source><translation>Administrator password</translation></message>
    <message><source>Heslo administrátora je stále výchozí. Zadejte nové heslo:</source><translation>The administrator password is still the default one. Enter a new password:</translation></message>
    <message><source>Zadejte nové heslo ještě jednou:</source><translation>Enter the new password once more:</translation></message>
    <message><source>Heslo administrátora bylo změněno.</source><translation>The administrator password has been changed.</translation></message>
</context>
</TS>
