-- A ruleset file without any ruleset table: every lookup has to fall back.
INSERT INTO Descriptor VALUES (640925, '01.01.2008', '', '');
DROP TABLE Disziplinen;
DROP TABLE Altersklassen;
DROP TABLE Figures;
DROP TABLE Folgeuebungen;
DROP TABLE taktisch;
DROP TABLE Standdrehungen;
DROP TABLE einzeln;
DROP TABLE uebungen;
