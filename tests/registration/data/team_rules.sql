-- A small ruleset for the team rules: discipline kinds and age classes with
-- quota places. Ages are years on the day of the check.
INSERT INTO Descriptor VALUES (640925, '01.01.2017', '', '');

INSERT INTO Disziplinen VALUES ('1', '1er Kunstradfahren');
INSERT INTO Disziplinen VALUES ('2', '2er Kunstradfahren');
INSERT INTO Disziplinen VALUES ('4', '4er Kunstradfahren');
INSERT INTO Disziplinen VALUES ('6', '6er Kunstradfahren');

-- Elite for every discipline.
INSERT INTO Altersklassen VALUES ('7', 19, 99, '0', 0, 'Elite Männer', 'Elite Frauen');

-- Single riders: the youngest class takes every age up to 8.
INSERT INTO Altersklassen VALUES ('1', 0, 8, '1', 0, 'Schüler U9', 'Schülerinnen U9');
INSERT INTO Altersklassen VALUES ('6', 15, 18, '1', 0, 'Junioren', 'Juniorinnen');

-- Pairs.
INSERT INTO Altersklassen VALUES ('5', 11, 14, '2', 0, 'Schüler', 'Schülerinnen');
INSERT INTO Altersklassen VALUES ('6', 15, 18, '2', 0, 'Junioren', 'Juniorinnen');

-- Vierer: one place for a rider of 15 or 16 among the Schüler, two places
-- for riders of 13 or 14 among the Junioren.
INSERT INTO Altersklassen VALUES ('5', 11, 14, '4', 0, 'Schüler 4er', 'Schülerinnen 4er');
INSERT INTO Altersklassen VALUES ('5', 15, 16, '4', 1, '', '');
INSERT INTO Altersklassen VALUES ('6', 15, 18, '4', 0, 'Junioren 4er', 'Juniorinnen 4er');
INSERT INTO Altersklassen VALUES ('6', 13, 14, '4', 2, '', '');

-- Sechser: the same classes without quota places.
INSERT INTO Altersklassen VALUES ('5', 11, 14, '6', 0, 'Schüler 6er', 'Schülerinnen 6er');
INSERT INTO Altersklassen VALUES ('6', 15, 18, '6', 0, 'Junioren 6er', 'Juniorinnen 6er');
