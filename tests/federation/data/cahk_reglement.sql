-- A small ruleset of singles and pairs, dated by the test.
INSERT INTO Descriptor VALUES (640925, '01.01.2020', '', '');

INSERT INTO Disziplinen VALUES ('1', '1er Kunst');
INSERT INTO Disziplinen VALUES ('2', '2er Kunst');

INSERT INTO Altersklassen VALUES ('6', 15, 18, '1', 0, 'Junioren', 'Juniorinnen');
INSERT INTO Altersklassen VALUES ('7', 19, 99, '1', 0, 'Elite Männer', 'Elite Frauen');
INSERT INTO Altersklassen VALUES ('7', 19, 99, '2', 0, 'Elite offen', 'Elite Frauen');

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10)
INSERT INTO uebungen SELECT (1000 + i) || 'a', 'Einer Figur ' || i, '1.00' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10)
INSERT INTO uebungen SELECT (2000 + i) || 'a', 'Zweier Figur ' || i, '1.00' FROM n;

-- Pairs of this ruleset need no figures on one wheel.
INSERT INTO Figures VALUES ('2', '7', 30, 0, 0, 30);
