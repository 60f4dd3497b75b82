-- Added to the score-sheet ruleset of the registration tests for the legacy
-- form: a figure worth 2.25 points and, for singles, a quota that lets one
-- athlete of 19 or 20 years into the junior class.
INSERT INTO uebungen VALUES ('1003b', 'Einer Figur 2,25', '2.25');
INSERT INTO Altersklassen VALUES ('6', 19, 20, '1', 1, 'Junioren', 'Juniorinnen');
