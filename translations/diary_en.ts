<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="cs_CZ">
<context>
    <name>DiaryScreen</name>
    <message><source>Diář</source><translation>Diary</translation></message>
    <message><source>Rezervace</source><translation>Reservation</translation></message>
    <message><source>Alarm</source><translation>Alarm</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Zadání času budíku</source><translation>Alarm time</translation></message>
    <message><source>Zadejte čas budíku ve formátu HH:MM:SS</source><translation>Enter the alarm time as HH:MM:SS</translation></message>
    <message><source>„%1“ není platný čas. Zadejte čas ve formátu HH:MM:SS.</source><translation>“%1” is not a valid time. Enter the time as HH:MM:SS.</translation></message>
</context>
</TS>
