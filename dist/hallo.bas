10 REM Hallo-Programm fuer KORVEX
20 PRINT "Hallo aus KORVEX!"
30 PRINT
40 INPUT "Wie heissen Sie"; N$
50 PRINT "Guten Tag, "; N$; "! Viel Spass mit KORVEX."
60 PRINT
70 INPUT "Weiter mit Enter"; W$
80 SYSTEM
