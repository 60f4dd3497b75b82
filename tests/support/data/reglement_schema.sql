-- The tables of a ruleset file, as the shipped DE/Reglement.ldb has them.
-- Every ruleset fixture of the tests is this schema plus its own rows.
CREATE TABLE Descriptor (  magic INTEGER, version VARCHAR(128),  rdPasswd VARCHAR(16), wrPasswd VARCHAR(16) );
CREATE TABLE Disziplinen ( art TEXT PRIMARY KEY, name TEXT NOT NULL );
CREATE TABLE Altersklassen ( Ak TEXT NOT NULL, minAlter INTEGER NOT NULL, maxAlter INTEGER NOT NULL, diszi TEXT NOT NULL, anzahl INTEGER NOT NULL DEFAULT 0, maennlich TEXT, weiblich TEXT );
CREATE TABLE Figures ( diszi TEXT NOT NULL, ak TEXT NOT NULL, maxUebungen INTEGER NOT NULL, minUebungen INTEGER NOT NULL DEFAULT 0, minEinRad INTEGER NOT NULL DEFAULT 0, maxEinRad INTEGER NOT NULL DEFAULT 0 );
CREATE TABLE Folgeuebungen ( Nr TEXT NOT NULL, f1 INTEGER, f2 INTEGER, f3 INTEGER, f4 INTEGER, f5 INTEGER, f6 INTEGER );
CREATE TABLE taktisch ( Nr TEXT NOT NULL, anzahl INTEGER NOT NULL, Ziffer TEXT NOT NULL );
CREATE TABLE Standdrehungen ( Nr TEXT NOT NULL );
CREATE TABLE einzeln ( Nr TEXT NOT NULL );
CREATE TABLE uebungen ( Nr TEXT PRIMARY KEY, Text TEXT NOT NULL, Ziffer TEXT NOT NULL );
