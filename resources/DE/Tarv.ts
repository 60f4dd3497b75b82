<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>ACCompetitorSheet</name>
    <message>
        <source>Startgemeinschaften sind nicht erlaubt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übung %1 auf einem Rad &apos;%2&apos; nach Übung auf zwei Rädern.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übung %1 auf zwei Rädern &apos;%2&apos; nach Übung auf einem Rad.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übung %1 nach der Schlußübung!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übung %1 bis %2 nicht definiert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übungsgruppe &apos;%1&apos; mehrfach enthalten (%2 + %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mehr als die erlaubten %1 Übungen definiert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mehr als die erlaubten %1 Übungen auf einem Rad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>weniger als die erforderlichen %1 Übungen auf einem Rad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine Übungen auf zwei Rädern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nr %1: Übung &apos;%2&apos; nicht im Reglement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übergänge nicht getestet --- no Reglement-Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reglement-Database Fehler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übung %1 &apos;%2&apos; --- keine/falsche Folgeübung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standdrehungen nicht getestet --- no Reglement-Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mehr als die erlaubten %1 Standdrehungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einzeln nicht getestet --- no Reglement-Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mehr als die erlaubten %1 Einzel Übungen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddressDB</name>
    <message>
        <source>Dem Verein sind noch Sportler zugeordnet!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anprechpartner:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fachwart:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Str.:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLZ:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ort:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tel.:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fax.:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nachname:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorname:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>geboren:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>w</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sportler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jahrgang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Athlete</name>
    <message>
        <source>Das Datenfeld &lt;b&gt;Sportler&lt;/b&gt; wurde verallgemeinert und wird als &lt;b&gt;Personen&lt;/b&gt; auch für Kommissäre und Verantwortliche genutzt.&lt;p&gt;Alle bisher gespeicherten Personen werden jetzt als &lt;b&gt;Sportler&lt;/b&gt; gekennzeichnet.&lt;p&gt;Bitte ergänzen Sie selbständig die Kennzeichnung als Kommissär und/oder Verantworlicher.&lt;br&gt;Weitere Hinweise finden Sie in der Hilfe.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeldeListeDB</name>
    <message>
        <source>Dem Verein sind noch Wertungsbogen zugeordnet!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Sportler ist noch in Wertungsbögen enthalten!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Sportler ist noch in Teams enthalten!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Team kann nicht gelöscht werden, weil ihm noch Wertungsbogen zugeordnet sind!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeldePrint</name>
    <message>
        <source>Meldebogen für Kunstradwettbewerbe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eingr.
Punkte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verantwortlich für diese Meldung:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrvoBaseText</name>
    <message>
        <source>Duplizieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reglement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prüfen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tauschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DE</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrvoDB</name>
    <message>
        <source>Keine Datenbank geöffnet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datenbank ist Zugriffgeschützt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datenbank ist lesegeschützt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datenbank ist schreibgeschützt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Layout konnte nicht gelesen werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Ergebnisse konnten nicht gelesen werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dies ist keine Datenbank vom erforderlichen Typ!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der angegebene Index ist ungültig (&lt;=0).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datenbank kann nicht während einer Transaktion komprimiert werden.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrvoDBList</name>
    <message>
        <source>%1 &apos;%2&apos; existiert bereits!
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die %1 &lt;b&gt;%2&lt;/b&gt; und &lt;b&gt;%3&lt;/b&gt; sind sehr ähnlich.&lt;p&gt;Handelt es sich um den gleichen %1 ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrintPreview</name>
    <message>
        <source>Die Datei &lt;b&gt;%1&lt;/b&gt; konnte nicht geschrieben werden.&lt;br&gt;&lt;br&gt;%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrinterDialog</name>
    <message>
        <source>Der Druckerdialog konnte nicht geöffnet werden.&lt;br&gt;&lt;br&gt;Wahrscheinlich ist auf dem Computer &lt;b&gt;kein oder kein Standarddrucker&lt;/b&gt; eingerichtet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Teams</name>
    <message>
        <source>Stammsportler sind fehlerhaft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ersatzsportler sind fehlerhaft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Team MUSS einen Namen haben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keine/ungültige Disziplin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mehrfach enthalten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kein/falscher Jahrgang (Alter=%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no Reglement-Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keine gemeinsame Altersklasse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ersatz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nicht alle Kombinationen/Altersklassen mit Ersatzsportler möglich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sportler Nummer %1 nicht in der Datenbank!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UciLicence</name>
    <message>
        <source>Für den Sportler &lt;b&gt;%1&lt;/b&gt; ist nicht die &lt;b&gt;11-stellige UCI-ID&lt;/b&gt; als Lizenz hinterlegt!&lt;br&gt;&lt;br&gt;Bitte korrigieren Sie dies!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Wertungsbogen</name>
    <message>
        <source>Wertungsbogen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trainingsbogen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wertungsblatt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>für Kunstradsport-Wettbewerbe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UCI-ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wettbewerber</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pers. Bestl:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pkt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>am:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verband:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verein:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wettbewerb:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datum/Ort:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Veranstalter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disziplin:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Startnummer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lfd.
Nr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übungs
Nr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übungstext</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Punkt-
Wert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takt-
Punkte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schwierigkeit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ausführung
Zeichen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ausführung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wertungsbogen geprüft von:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unterschrift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ansager:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schreiber:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chief:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCHWIERIGKEITS-PUNKTE:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ Taktische Punkte:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GESAMTPUNKTE:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERGEBNIS:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ Ergebnis Jury 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ Ergebnis Jury 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jury 1 + 2 (+ 3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abzug Ausführung:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abzug Schwierigkeit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ausgefahren:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gesamtabzug:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: 2 oder 3 =</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Punkte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aufgestellt:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WB Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prüfsumme:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
