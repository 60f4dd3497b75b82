-- A small ruleset dated 2022 with singles, pairs and teams of four, and
-- unicycle teams of four without figures, as the shipped ruleset has them.
INSERT INTO Descriptor VALUES (640925, '01.01.2022', '', '');

INSERT INTO Disziplinen VALUES ('1', '1er Kunst');
INSERT INTO Disziplinen VALUES ('2', '2er Kunst');
INSERT INTO Disziplinen VALUES ('4', '4er Kunst');
INSERT INTO Disziplinen VALUES ('5', '4er Einrad');

INSERT INTO Altersklassen VALUES ('5', 0, 14, '1', 0, 'Schüler', 'Schülerinnen');
INSERT INTO Altersklassen VALUES ('6', 15, 18, '1', 0, 'Junioren', 'Juniorinnen');
INSERT INTO Altersklassen VALUES ('7', 19, 99, '1', 0, 'Elite Männer', 'Elite Frauen');
INSERT INTO Altersklassen VALUES ('6', 15, 18, '2', 0, 'Junioren offen', 'Juniorinnen');
INSERT INTO Altersklassen VALUES ('7', 19, 99, '2', 0, 'Elite offen', 'Elite Frauen');
INSERT INTO Altersklassen VALUES ('6', 15, 18, '4', 0, 'Junioren offen', 'Juniorinnen');
INSERT INTO Altersklassen VALUES ('7', 19, 99, '4', 0, 'Elite offen', 'Elite Frauen');
INSERT INTO Altersklassen VALUES ('6', 15, 18, '5', 0, 'Junioren offen', 'Juniorinnen');
INSERT INTO Altersklassen VALUES ('7', 19, 99, '5', 0, 'Elite offen', 'Elite Frauen');

-- Singles 1001a to 1020a (1.00 points each, 1005a 2.50), teams 4001a to 4010a.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
INSERT INTO uebungen SELECT (1000 + i) || 'a', 'Einer Figur ' || i, '1.00' FROM n WHERE i <> 5;
INSERT INTO uebungen VALUES ('1005a', 'Einer Figur 2,5', '2.50');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10)
INSERT INTO uebungen SELECT (4000 + i) || 'a', 'Vierer Figur ' || i, '1.00' FROM n;
