-- A small ruleset dated 2022 with singles, pairs, teams of four and one
-- figure of the unicycle fours, whose figures carry values of whole, half and
-- tenth points.
INSERT INTO Descriptor VALUES (640925, '01.01.2022', '', '');

INSERT INTO Disziplinen VALUES ('1', '1er Kunst');
INSERT INTO Disziplinen VALUES ('2', '2er Kunst');
INSERT INTO Disziplinen VALUES ('4', '4er Kunst');
INSERT INTO Disziplinen VALUES ('5', '4er Einrad');

INSERT INTO Altersklassen VALUES ('5', 0, 14, '1', 0, 'Schüler', 'Schülerinnen');
INSERT INTO Altersklassen VALUES ('6', 15, 18, '1', 0, 'Junioren', 'Juniorinnen');
INSERT INTO Altersklassen VALUES ('7', 19, 99, '1', 0, 'Elite Männer', 'Elite Frauen');
INSERT INTO Altersklassen VALUES ('7', 19, 99, '2', 0, 'Elite offen', 'Elite Frauen');
INSERT INTO Altersklassen VALUES ('7', 19, 99, '4', 0, 'Elite offen', 'Elite Frauen');

INSERT INTO uebungen VALUES ('1001a', 'Einer Figur mit halbem Punkt', '7.50');
INSERT INTO uebungen VALUES ('1002a', 'Einer Figur mit zwölf Punkten', '12.00');
INSERT INTO uebungen VALUES ('1003a', 'Einer Figur unter einem Punkt', '0.80');
INSERT INTO uebungen VALUES ('1004a', 'Einer Figur & Zeichen <klein>', '1.00');
INSERT INTO uebungen VALUES ('2001a', 'Zweier Figur 1', '2.00');
INSERT INTO uebungen VALUES ('2002a', 'Zweier Figur 2', '2.00');
INSERT INTO uebungen VALUES ('4001a', 'Vierer Figur 1', '3.00');
INSERT INTO uebungen VALUES ('4002a', 'Vierer Figur 2', '3.00');
INSERT INTO uebungen VALUES ('5001a', 'Einrad Vierer Figur 1', '2.50');
