-- A small ruleset (dated 2017) with the rows the score-sheet tests need.
INSERT INTO Descriptor VALUES (640925, '01.01.2017', '', '');

INSERT INTO Disziplinen VALUES ('1', '1er Kunst');
INSERT INTO Disziplinen VALUES ('2', '2er Kunst');
INSERT INTO Disziplinen VALUES ('4', '4er Kunst');
INSERT INTO Disziplinen VALUES ('6', '6er Kunst');

INSERT INTO Altersklassen VALUES ('5', 0, 14, '1', 0, 'Schüler', 'Schülerinnen');
INSERT INTO Altersklassen VALUES ('6', 15, 18, '1', 0, 'Junioren', 'Juniorinnen');
INSERT INTO Altersklassen VALUES ('7', 19, 99, '1', 0, 'Elite Männer', 'Elite Frauen');
INSERT INTO Altersklassen VALUES ('5', 0, 14, '2', 0, 'Schüler offen', 'Schülerinnen');
INSERT INTO Altersklassen VALUES ('6', 15, 18, '2', 0, 'Junioren offen', 'Juniorinnen');
INSERT INTO Altersklassen VALUES ('7', 19, 99, '2', 0, 'Elite offen', 'Elite Frauen');
INSERT INTO Altersklassen VALUES ('6', 15, 18, '4', 0, 'Junioren offen', 'Juniorinnen');
INSERT INTO Altersklassen VALUES ('7', 19, 99, '4', 0, 'Elite offen', 'Elite Frauen');
INSERT INTO Altersklassen VALUES ('6', 15, 18, '6', 0, 'Junioren offen', 'Juniorinnen');
INSERT INTO Altersklassen VALUES ('7', 19, 99, '6', 0, 'Elite offen', 'Elite Frauen');

-- Pairs of the elite class: at most 25 figures, 2 to 3 of them on one wheel.
-- Every other class uses the built-in limits.
INSERT INTO Figures VALUES ('2', '7', 25, 0, 2, 3);

-- Figures: 1001a to 1030a (1.00 points each), a few of other values, the
-- final figure 1301a; pairs on two wheels 2001a to 2020a and the final
-- figure 2250a, on one wheel 2300a to 2315a; teams 4001a to 4010a.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30)
INSERT INTO uebungen SELECT (1000 + i) || 'a', 'Einer Figur ' || i, '1.00' FROM n;
INSERT INTO uebungen VALUES ('1001b', 'Einer Figur 5,2', '5.20');
INSERT INTO uebungen VALUES ('1002b', 'Einer Figur 3,35', '3.35');
INSERT INTO uebungen VALUES ('1050a', 'Einer Figur 40,5', '40.50');
INSERT INTO uebungen VALUES ('1101a', 'Standdrehung eins', '2.00');
INSERT INTO uebungen VALUES ('1102a', 'Standdrehung zwei', '2.00');
INSERT INTO uebungen VALUES ('1150a', 'Einzel eins', '3.00');
INSERT INTO uebungen VALUES ('1151a', 'Einzel zwei', '3.00');
INSERT INTO uebungen VALUES ('1234a', 'Übergang mit Folgeübung', '4.00');
INSERT INTO uebungen VALUES ('1240a', 'Erlaubte Folgeübung', '1.50');
INSERT INTO uebungen VALUES ('1241a', 'Andere Folgeübung', '1.50');
INSERT INTO uebungen VALUES ('1301a', 'Schlußübung', '6.00');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
INSERT INTO uebungen SELECT (2000 + i) || 'a', 'Zweier auf zwei Rädern ' || i, '1.00' FROM n;
INSERT INTO uebungen VALUES ('2250a', 'Zweier Schlußübung', '5.00');
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 15)
INSERT INTO uebungen SELECT (2300 + i) || 'a', 'Zweier auf einem Rad ' || i, '2.00' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10)
INSERT INTO uebungen SELECT (4000 + i) || 'a', 'Vierer Figur ' || i, '1.00' FROM n;
INSERT INTO uebungen VALUES ('4101a', 'Vierer Standdrehung', '2.00');
INSERT INTO uebungen VALUES ('4150a', 'Vierer Einzel', '2.00');

-- 1234a may only be followed by a figure of group 1240.
INSERT INTO Folgeuebungen VALUES ('1234a', 1240, 0, 0, 0, 0, 0);

-- Einer: at most 2 turns on the spot and 1 separate figure. Vierer: such
-- figures, but no limit row.
INSERT INTO Standdrehungen VALUES ('12');
INSERT INTO Standdrehungen VALUES ('1101');
INSERT INTO Standdrehungen VALUES ('1102');
INSERT INTO Standdrehungen VALUES ('4101');

INSERT INTO einzeln VALUES ('11');
INSERT INTO einzeln VALUES ('1150a');
INSERT INTO einzeln VALUES ('1151a');
INSERT INTO einzeln VALUES ('4150a');
