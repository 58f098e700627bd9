<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="cs_CZ">
<context>
    <name>StockScreen</name>
    <message><source>Sklad</source><translation>Store</translation></message>
    <message><source>Kategorie:</source><translation>Categories:</translation></message>
    <message><source>Zboží v kategorii:</source><translation>Goods in the category:</translation></message>
    <message><source>Produktkódy v katalogu:</source><translation>Product codes in the catalog:</translation></message>
    <message><source>Naskladnění:</source><translation>Restock:</translation></message>
    <message><source>Změna pořadí zboží v kategorii výše</source><translation>Move the item up in the category</translation></message>
    <message><source>Změna pořadí zboží v kategorii níže</source><translation>Move the item down in the category</translation></message>
    <message><source>Přiřadit produktkód  zvolené kategorii</source><translation>Assign the product code to the chosen category</translation></message>
    <message><source>Prod. kód:</source><translation>Prod. code:</translation></message>
    <message><source>Přidat</source><translation>Add</translation></message>
    <message><source>Odstranit</source><translation>Remove</translation></message>
    <message><source>Jen z karty</source><translation>Only from the list</translation></message>
    <message><source>Změnit</source><translation>Change</translation></message>
    <message><source>Název:</source><translation>Name:</translation></message>
    <message><source>Robot:</source><translation>Speech:</translation></message>
    <message><source>Jednotka:</source><translation>Unit:</translation></message>
    <message><source>DPH:</source><translation>Tax:</translation></message>
    <message><source>Poslech textu tak, jak bude znít</source><translation>Listen to the text as it will sound</translation></message>
    <message><source>Skladem kusů:</source><translation>Units in stock:</translation></message>
    <message><source>Cena za položku:</source><translation>Price per item:</translation></message>
    <message><source>Nákupka:</source><translation>Purchase price:</translation></message>
    <message><source>&lt;- Kliknutím na displej můžete zadat hodnotu</source><translation>&lt;- Click the display to enter a value</translation></message>
    <message><source>Je Special</source><translation>Is Special</translation></message>
    <message><source>Pevná cena</source><translation>Fixed price</translation></message>
    <message><source>Spočítat cenu</source><translation>Count the price</translation></message>
    <message><source>Tisk bonu</source><translation>Print ticket</translation></message>
    <message><source>Skrýt položku</source><translation>Hide item</translation></message>
    <message><source>Složení:</source><translation>Components:</translation></message>
    <message><source>Přidat zboží k odskladnění</source><translation>Add goods to take from stock</translation></message>
    <message><source>Uložit změny</source><translation>Save changes</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
</context>
</TS>
