-- A small ruleset for the printed sheets: single riders and six-person
-- teams, figures with short, long and very long texts, umlauts included.
INSERT INTO Descriptor VALUES (640925, '01.01.2024', '', '');

INSERT INTO Disziplinen VALUES ('1', '1er Kunstradsport');
INSERT INTO Disziplinen VALUES ('6', '6er Kunstradsport');

INSERT INTO Altersklassen VALUES ('7', 19, 99, '1', 0, 'Elite Männer', 'Elite Frauen');
INSERT INTO Altersklassen VALUES ('7', 19, 99, '6', 0, 'Elite offen', 'Elite Frauen');

-- 1001a to 1030a: "Einer Figur <n>", 1.00 + n / 100 points; a few figures
-- of other values and texts.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30)
INSERT INTO uebungen SELECT (1000 + i) || 'a', 'Einer Figur ' || i, printf('%.2f', 1 + i / 100.0) FROM n;
INSERT INTO uebungen VALUES ('1101a', 'Übergang zum Sattelstand rückwärts', '5.20');
INSERT INTO uebungen VALUES ('1102a', 'Kehrtwendung', '12.35');
INSERT INTO uebungen VALUES ('1103a', 'Lenkerstand-Steiger mit Überschlag in den Sattelstand rückwärts', '9.80');
INSERT INTO uebungen VALUES ('1104a', 'Drehsprung über den Lenker in den Steuerrohrstand, dann Maute-Sprung und Übergang in den Sattellenkerstand rückwärts, Schlusswort', '7.77');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30)
INSERT INTO uebungen SELECT (6000 + i) || 'a', 'Sechser Mühle mit Überkreuzung der Fahrerinnen ' || i, '2.50' FROM n;
