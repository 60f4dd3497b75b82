-- A small ruleset with the rows each lookup of ReglementDB needs.
INSERT INTO Descriptor VALUES (640925, '01.01.2017', '', '');

-- Stored out of order and with a column more than the program reads.
ALTER TABLE Disziplinen ADD COLUMN bemerkung TEXT;
INSERT INTO Disziplinen VALUES ('2', 'Zweier', 'zweite Spalte');
INSERT INTO Disziplinen VALUES ('1', 'Einer', '');
INSERT INTO Disziplinen VALUES ('4', 'Vierer', '');

-- Elite for every kind.
INSERT INTO Altersklassen VALUES ('7', 19, 99, '0', 0, 'Elite Männer', 'Elite Frauen');
-- Einer: the quota row of class 6 comes before the row that defines the class.
INSERT INTO Altersklassen VALUES ('6', 13, 14, '1', 1, '', '');
INSERT INTO Altersklassen VALUES ('3', 0, 12, '1', 0, 'Schüler U13', 'Schülerinnen U13');
INSERT INTO Altersklassen VALUES ('6', 15, 18, '1', 0, 'Junioren', 'Juniorinnen');
-- Vierer: the youth class 3 with a quota of one older athlete.
INSERT INTO Altersklassen VALUES ('3', 0, 12, '4', 0, 'Schüler U13 offen', 'Schülerinnen U13');
INSERT INTO Altersklassen VALUES ('3', 13, 14, '4', 1, '', '');
INSERT INTO Altersklassen VALUES ('5', 0, 14, '4', 0, 'Schüler offen', 'Schülerinnen');
-- Zweier: labels longer than the 31 bytes of the older records.
INSERT INTO Altersklassen VALUES ('2', 0, 10, '2', 0, 'Schüler U11 mit sehr langem Namen', 'Schülerinnen U11, mit langem Übernamen');

INSERT INTO Figures VALUES ('1', '7', 33, 0, 0, 0);
INSERT INTO Figures VALUES ('1', '6', -1, 0, 5, 6);
INSERT INTO Figures VALUES ('2', '7', -1, 0, 3, 9);
INSERT INTO Figures VALUES ('2', '5', 18, 0, 2, 7);

INSERT INTO uebungen VALUES ('1001a', 'Reitsitz HR.', '0.50');
INSERT INTO uebungen VALUES ('1001b', 'Reitsitz R.', '2.50');
INSERT INTO uebungen VALUES ('1002a', 'Reitsitz rw. HR.', '10.00');
INSERT INTO uebungen VALUES ('1003a', 'Kehrreitsitz HR.', '1,5');
INSERT INTO uebungen VALUES ('1004a', 'Lenkerstand 100% frh.', '2.49');
INSERT INTO uebungen VALUES ('1006a', '', '4.00');
INSERT INTO uebungen VALUES ('1999', 'Gruppe ohne Buchstabe', '3.00');
INSERT INTO uebungen VALUES ('2001a', 'Zweier Reitsitz', '2.5');
INSERT INTO uebungen VALUES ('0001a', 'Ohne Disziplin', '1.00');

INSERT INTO Folgeuebungen VALUES ('1001a', 1002, 1003, 0, 0, 0, 0);
INSERT INTO Folgeuebungen VALUES ('1xyz-ungueltig', 1001, 0, 0, 0, 0, 0);
INSERT INTO Folgeuebungen VALUES ('1002a', 1001, NULL, NULL, NULL, NULL, NULL);
INSERT INTO Folgeuebungen VALUES ('2001a', 2002, 2003, 2004, 2005, 2006, 2007);

-- Einer: a later limit row overrides an earlier one. Zweier: no limit row.
INSERT INTO Standdrehungen VALUES ('12');
INSERT INTO Standdrehungen VALUES ('1003');
INSERT INTO Standdrehungen VALUES ('13');
INSERT INTO Standdrehungen VALUES ('1101');
INSERT INTO Standdrehungen VALUES ('2211');

INSERT INTO einzeln VALUES ('12');
INSERT INTO einzeln VALUES ('1234');
INSERT INTO einzeln VALUES ('1234a');
INSERT INTO einzeln VALUES ('2067a');

INSERT INTO taktisch VALUES ('1175c', 2, '10,20');
INSERT INTO taktisch VALUES ('1175c', 1, '9.50');
INSERT INTO taktisch VALUES ('1176a', 1, '5.00');
