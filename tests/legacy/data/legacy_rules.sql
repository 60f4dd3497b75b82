-- Added to the score-sheet ruleset of the registration tests for the legacy
-- form: a figure worth 2.25 points and, for singles, a quota that lets one
-- athlete of 19 or 20 years into the junior class.
INSERT INTO uebungen VALUES ('1003b', 'Einer Figur 2,25', '2.25');
INSERT INTO Altersklassen VALUES ('6', 19, 20, '1', 1, 'Junioren', 'Juniorinnen');
-- For the printed form: a figure worth 2.4 points and one whose text is too
-- long for its line.
INSERT INTO uebungen VALUES ('1004b', 'Einer Figur 2,4', '2.40');
INSERT INTO uebungen VALUES ('1005b', 'Sattelstand-Lenkerstand-Übergang rückwärts mit halber Drehung, einhändig und freihändig', '3.10');
