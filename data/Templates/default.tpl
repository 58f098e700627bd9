[Global]
Lines=19
Title=Bar U Zlatého soudku
Text1=Dlouhá 12, 110 00 Praha 1
Text2=IÈO: 12345678, DIÈ: CZ12345678
Text3=Celkem k úhradì:
Text4=V cenì je zahrnuta daò:
Text5=Dìkujeme za návštìvu!
Text6=Tìšíme se na Vás znovu.

[Template]
Line1=TITLE
Line2=TEXT1
Line3=TEXT2
Line4=BREAKLINE
Line5=COUNTER
Line6=DATETIME
Line7=PERSONAL
Line8=BREAKLINE
Line9=ITEMS
Line10=BREAKLINE
Line11=TEXT3
Line12=TOTALWITHTAXES
Line13=TEXT4
Line14=TAX1
Line15=TAX2
Line16=BREAKLINE
Line17=TEXT5
Line18=TEXT6
Line19=STAMP
