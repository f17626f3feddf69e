10 REM Quadratzahlen von 1 bis 10
20 PRINT "Zahl", "Quadrat"
30 FOR I = 1 TO 10
40 PRINT I, I * I
50 NEXT I
60 PRINT
70 INPUT "Weiter mit Enter"; W$
80 SYSTEM
