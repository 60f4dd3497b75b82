-- The ruleset page DE/Reglement.html, written by the build from the built
-- DE/Reglement.ldb: one table row per figure, anchored by its figure number,
-- with its text and points, under a heading per discipline kind. The program
-- scrolls the page to a figure's anchor when the figure is chosen.
.headers off
.mode list
SELECT '<!DOCTYPE html>' || char(10) || '<html><head><meta charset="utf-8">'
    || '<title>Reglement</title></head><body>' || char(10)
    || '<h1>Reglement ' || version || '</h1>' FROM Descriptor;
SELECT html FROM (
    SELECT art AS kind, 0 AS part, '' AS nr,
           CASE WHEN art = (SELECT min(substr(Nr, 1, 1)) FROM uebungen) THEN ''
                ELSE '</table>' || char(10) END
           || '<h2>' || name || '</h2>' || char(10)
           || '<table width="100%" cellspacing="0" cellpadding="3">' AS html
    FROM Disziplinen
    WHERE EXISTS (SELECT 1 FROM uebungen WHERE substr(uebungen.Nr, 1, 1) = Disziplinen.art)
    UNION ALL
    SELECT substr(Nr, 1, 1), 1, Nr,
           '<tr><td><a name="' || Nr || '"></a><b>' || Nr || '</b></td><td>'
           || replace(replace(replace(Text, '&', '&amp;'), '<', '&lt;'), '>', '&gt;')
           || '</td><td align="right">' || replace(Ziffer, '.', ',') || '</td></tr>'
    FROM uebungen
)
ORDER BY kind, part, nr;
SELECT '</table>' || char(10) || '</body></html>';
