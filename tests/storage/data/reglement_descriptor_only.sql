-- A ruleset file without any ruleset table: every lookup has to fall back.
CREATE TABLE Descriptor (  magic INTEGER, version VARCHAR(128),  rdPasswd VARCHAR(16), wrPasswd VARCHAR(16) );
INSERT INTO Descriptor VALUES (640925, '01.01.2008', '', '');
