-- A small ruleset for the ruleset viewer and the routine table: single
-- figures 1001a to 1030a with 1001b and 1001c beside 1001a, pair figures on
-- two wheels (below group 2261) and on one wheel (from 2261 on).
INSERT INTO Descriptor VALUES (640925, '01.01.2026', '', '');

INSERT INTO Disziplinen VALUES ('1', '1er Kunst');
INSERT INTO Disziplinen VALUES ('2', '2er Kunst');

INSERT INTO Altersklassen VALUES ('7', 19, 99, '1', 0, 'Elite Männer', 'Elite Frauen');
INSERT INTO Altersklassen VALUES ('7', 19, 99, '2', 0, 'Elite offen', 'Elite Frauen');

-- Single elite: 28 figures; pair elite: 25 figures.
INSERT INTO Figures VALUES ('1', '7', 28, 0, 0, 0);
INSERT INTO Figures VALUES ('2', '7', 25, 0, 0, 0);

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30)
INSERT INTO uebungen SELECT (1000 + i) || 'a', 'Einer Figur ' || i, '1.00' FROM n;
UPDATE uebungen SET Text = 'Reitsitz HR.', Ziffer = '0.50' WHERE Nr = '1001a';
INSERT INTO uebungen VALUES ('1001b', 'Reitsitz R.', '5.20');
INSERT INTO uebungen VALUES ('1001c', 'Reitsitz frh. HR.', '12.50');
INSERT INTO uebungen VALUES ('1099a', 'Sehr schwere Figur', '90.00');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10)
INSERT INTO uebungen SELECT (2000 + i) || 'a', 'Zweier auf zwei Rädern ' || i, '2.00' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10)
INSERT INTO uebungen SELECT (2260 + i) || 'a', 'Zweier auf einem Rad ' || i, '3.00' FROM n;
