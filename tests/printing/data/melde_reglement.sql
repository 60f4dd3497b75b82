-- A small ruleset (dated 2026) with what the registration form prints:
-- discipline names, age-class labels and a few figures.
INSERT INTO Descriptor VALUES (640925, '01.01.2026', '', '');

INSERT INTO Disziplinen VALUES ('1', '1er Kunstradfahren');
INSERT INTO Disziplinen VALUES ('2', '2er Kunstradfahren');
INSERT INTO Disziplinen VALUES ('4', '4er Kunstradfahren');
INSERT INTO Disziplinen VALUES ('6', '6er Kunstradfahren');

INSERT INTO Altersklassen VALUES ('5', 0, 14, '1', 0, 'Schüler', 'Schülerinnen');
INSERT INTO Altersklassen VALUES ('7', 15, 99, '1', 0, 'Elite Männer', 'Elite Frauen');
INSERT INTO Altersklassen VALUES ('7', 15, 99, '2', 0, 'Elite offen', 'Elite Frauen');
INSERT INTO Altersklassen VALUES ('7', 15, 99, '4', 0, 'Elite offen', 'Elite Frauen');
INSERT INTO Altersklassen VALUES ('7', 15, 99, '6', 0, 'Elite offen', 'Elite Frauen');

INSERT INTO uebungen VALUES ('1001a', 'Reitsitz vorwärts', '5.20');
INSERT INTO uebungen VALUES ('1002a', 'Damensitz vorwärts', '3.35');
