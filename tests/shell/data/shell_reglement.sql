-- A ruleset of its language folder; the test adds the Descriptor row with
-- the version it needs.
INSERT INTO Disziplinen VALUES (1, '1er Kunst');
