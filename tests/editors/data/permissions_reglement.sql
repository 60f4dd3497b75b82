-- A ruleset with four discipline kinds, single artistic cycling first.
INSERT INTO Descriptor VALUES (640925, '01.01.2026', '', '');

INSERT INTO Disziplinen VALUES ('1', '1er Kunstradfahren');
INSERT INTO Disziplinen VALUES ('2', '2er Kunstradfahren');
INSERT INTO Disziplinen VALUES ('4', '4er Kunstradfahren');
INSERT INTO Disziplinen VALUES ('6', '6er Kunstradfahren');
