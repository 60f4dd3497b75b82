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
        <translation>Übergänge nicht getestet --- keine Reglement-Datenbank</translation>
    </message>
    <message>
        <source>Reglement-Database Fehler</source>
        <translation>Reglement-Datenbank Fehler</translation>
    </message>
    <message>
        <source>Übung %1 &apos;%2&apos; --- keine/falsche Folgeübung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standdrehungen nicht getestet --- no Reglement-Database</source>
        <translation>Standdrehungen nicht getestet --- keine Reglement-Datenbank</translation>
    </message>
    <message>
        <source>mehr als die erlaubten %1 Standdrehungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einzeln nicht getestet --- no Reglement-Database</source>
        <translation>Einzeln nicht getestet --- keine Reglement-Datenbank</translation>
    </message>
    <message>
        <source>mehr als die erlaubten %1 Einzel Übungen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ACFigureSelectionTable</name>
    <message>
        <source>&lt;b&gt;Eingabe der Übungen&lt;/b&gt;&lt;br&gt;Sie können die Übungen direkt eingeben, oder durch &apos;Doppelklick&apos; mit der &lt;b&gt; linken Maustaste&lt;/b&gt; die Auswahl öffnen.&lt;p&gt;Mit der &lt;b&gt;linken Maustaste&lt;/b&gt; können Sie Übungen per Drag&amp;Drop verschieben, oder aus dem Reglement (oder anderen Wertungsbögen) einfügen&lt;p&gt;Mit der &lt;b&gt;rechten Maustaste&lt;/b&gt; stehen zusätzliche Funktionen wie: verschieben, löschen ... zur Verfügung.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>löschen und aufrücken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>markierte Übungen löschen und aufrücken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übunge(n) nach unten verschieben</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ACSheetEdit</name>
    <message>
        <source>Kopie </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wertungsbogen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fügt eine Leerzeile über der aktuellen Übung ein und verschiebt alle Übungen nach unten.&lt;br&gt;Das gleiche erfolgt mit der &lt;b&gt;Taste &amp;lt;Einfg&amp;gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Löscht die aktuelle Übung und verschiebt alle Übungen nach oben.&lt;br&gt;Das gleiche erfolgt mit der &lt;b&gt;Taste &amp;lt;Entf&amp;gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Startgemeinschaft.
 Dies erlaubt, Mannschaften mit Sportlern verschiedener Vereine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Team:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vor dem Wechsel der Disziplin müssen alle Übungen gelöscht werden!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wollen Sie den Name des Wertungsbogens an den Teamnamen anpassen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wertungsbogen NEU aus der Datenbank übernommen !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übergänge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standdrehungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einzeln</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nicht getestet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FEHLER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Testergebnis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Daten konnten nicht gespeichert werden, weil der Wertungsbogen Fehler enthält!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die aufgestellten Punkte wurden von &lt;b&gt;%1&lt;/b&gt; auf &lt;b&gt;%2 erhöht!&lt;/b&gt;&lt;br&gt;&lt;br&gt;Für &lt;b&gt;Welt- und Europameisterschaften&lt;/b&gt; ist dies nicht zulässig!&lt;br&gt;In einigen Ländern (z.B. Deutschland) ist dies lt. &lt;b&gt;nationaler Regelungen&lt;/b&gt; für Meisterschaften ebenfalls nicht zulässig!&lt;br&gt;&lt;br&gt;Wollen Sie den Wertungsbogen ändern?&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>den/die Sportlernamen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>den Vereinsnamen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Name des Wertungsbogens sollte &lt;b&gt;%1&lt;/b&gt; enthalten&lt;br&gt;&lt;br&gt;Wollen Sie den Namen des Wertungsbogen anpassen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sie haben den Namen des Wertungsbogens &apos;%1&apos; geändert.&lt;br&gt;&lt;br&gt;Wollen Sie die Änderungen &lt;b&gt;als neuen Bogen speichern?&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welches Formular ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Team &lt;b&gt;%1&lt;/b&gt; ist nicht mehr in der Datenbank: ein anderes Programm oder Fenster hat es gelöscht.&lt;br&gt;Der Wertungsbogen hat kein Team mehr; seine Sportler bleiben.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ACSheetListing</name>
    <message>
        <source>Startnummer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sort</source>
        <translation>Sortierung</translation>
    </message>
    <message>
        <source>Favorit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favoriten zuerst</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ACTeamData</name>
    <message>
        <source>Das Team &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ACTeamSelector</name>
    <message>
        <source>Team niot found</source>
        <translation>Team nicht gefunden</translation>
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
    <message>
        <source>Der Verein Nr. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Person Nr. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddressImport</name>
    <message>
        <source>keinen Verein gefunden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zuordnung des Vereins fehlgeschlagen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Die Datei bringt mehr als %1 Vereine mit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei wurde nicht übernommen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Der Name „%1…“ ist länger als %2 Zeichen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Logo des Vereins &lt;b&gt;%1&lt;/b&gt; wurde nicht übernommen: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Meldung wird gelesen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddressImportEngine</name>
    <message>
        <source>Das Format wird nicht unterstützt!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;%1 neue&lt;/b&gt; Vereine übernommen&lt;br&gt;&lt;b&gt;%2 identische&lt;/b&gt; Vereine ignoriert&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;%1 neue&lt;/b&gt; Sportler übernommen&lt;br&gt;&lt;b&gt;%2 identische&lt;/b&gt; Sportler ignoriert&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;%1 fehlerhafte&lt;/b&gt; Sportler ignoriert&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die aktuelle Meldung enthält &lt;b&gt;Änderungen&lt;/b&gt; für den Verein &lt;b&gt;%1&lt;/b&gt;:&lt;p&gt;%2&lt;p&gt;Sollen die neuen Daten übernommen werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die aktuelle Meldung enthält &lt;b&gt;Änderungen&lt;/b&gt; für &lt;b&gt;%1&lt;/b&gt;:&lt;p&gt;%2&lt;p&gt;Sollen die neuen Daten übernommen werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;%1 neue&lt;/b&gt; Nationen übernommen&lt;br&gt;&lt;b&gt;%2 identische&lt;/b&gt; Nationen ignoriert&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;%1 neue&lt;/b&gt; Verbände übernommen&lt;br&gt;&lt;b&gt;%2 identische&lt;/b&gt; Verbände ignoriert&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Sportlerdaten für&lt;br&gt;%1&lt;br&gt;sind nicht vollständig!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Vergleich mit dem gespeicherten Logo verlangt zu viel Arbeit; das gespeicherte bleibt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die neuen Daten des Vereins &lt;b&gt;%1&lt;/b&gt; sind nicht gespeichert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Verein &lt;b&gt;%1&lt;/b&gt; ist nicht gespeichert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; ist nicht gespeichert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die neuen Daten von &lt;b&gt;%1&lt;/b&gt; sind nicht gespeichert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Nation &lt;b&gt;%1&lt;/b&gt; ist nicht gespeichert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Verband &lt;b&gt;%1&lt;/b&gt; ist nicht gespeichert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Logos werden verglichen …</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ApplicationWindow</name>
    <message>
        <source>Möchten Sie diese Einstellung in Zukunft immer verwenden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toucheingabe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ihr PC verfügt über einen Touchbildschirm.&lt;br&gt;&lt;br&gt; Jedoch konnte das benötigte plugin für die &lt;b&gt;virturelle Tastatur nicht gefunden&lt;/b&gt; werden!&lt;br&gt;Entweder die &lt;b&gt;Installation war unvollständig&lt;/b&gt;, oder auf dem PC befindet sich noch eine &lt;b&gt;andere QT Installation&lt;/b&gt; (die irrtümlicher Weise verwendet wird).&lt;br&gt;&lt;br&gt;Die Toucheingabe ist somit leider nicht möglich.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Bitte schliessen Sie die Fenster&lt;/b&gt; mit bearbeiteten Daten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programm Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bug-Reports bitte an</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Das Reglement kann nicht geöffnet werden!&lt;/b&gt;&lt;br&gt;&lt;br&gt;Wahrscheinlich: &lt;ul&gt;&lt;li&gt;ist Ihr Installation fehlerhaft!!&lt;/li&gt;&lt;li&gt;wird die ausgewählte Sprache nicht mehr unterstützt&lt;/li&gt;&lt;/ul&gt;&lt;br&gt;&lt;b&gt;Wählen Sie unbedingt eine andere Sprache!&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font color=#FF0000&gt;Das Reglement ist wahrscheinlich nicht mehr gültig!&lt;/font&gt;&lt;br&gt;&lt;br&gt;Bitte aktualisieren Sie die Software!&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Datum ihres Rechner ist wesentlich älter als das Reglement!&lt;br&gt;&lt;br&gt;Ist &lt;b&gt;heute&lt;/b&gt; wirklich der &lt;b&gt;&lt;font color=#FF0000&gt;%1&lt;/font&gt;&lt;/b&gt;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wenn Sie die &lt;b&gt;online-Hilfe&lt;/b&gt; oder die &lt;b&gt;Reglementtexte&lt;/b&gt; geöffnet haben, kann es etwas dauern, bis die Dokumente gelesen werden.&lt;br&gt;&lt;br&gt;Bei einigen wenigen Programmen z.B. &lt;b&gt;Tarv und TolmeTraining&lt;/b&gt; müssen Sie das &lt;b&gt;Programm neu starten&lt;/b&gt; damit auch das &lt;b&gt;Hauptfenster die neue Einstellung übernimmt&lt;/b&gt;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hinweis:&lt;p&gt;Sie verwenden die &lt;b&gt;alternative Datenbank&lt;/b&gt;&lt;br&gt;&apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wechsel der Datenbank nicht möglich!&lt;p&gt;Schließen Sie alle offenen Dialoge und führen danach den Datenbankwechsel aus.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datenbank ist &lt;b&gt;Passwort geschützt und kann nicht bearbeitet werden!&lt;/b&gt; Sie können lediglich die vorliegenden Daten ausdrucken!&lt;br&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datenbank ist &lt;b&gt;schreibgeschützt und kann nicht bearbeitet werden!&lt;/b&gt; Sie können lediglich die vorliegenden Daten ausdrucken!&lt;br&gt;&lt;br&gt;Um arbeiten zu können, müssen Sie der Datei &apos;&lt;b&gt;%1&lt;/b&gt;&apos; Schreibrechte geben, oder das Programm mit dem richtigen Benutzer starten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei &apos;&lt;b&gt;%1&lt;/b&gt;&apos; konnte nicht als Datenbank verwendet werden.&lt;br&gt;Sie wurde unter &apos;&lt;b&gt;%2&lt;/b&gt;&apos; aufbewahrt; eine neue, leere Datenbank wurde angelegt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datenbank &apos;&lt;b&gt;%1&lt;/b&gt;&apos; kann nicht angelegt werden!&lt;br&gt;&lt;br&gt;Folgende Ursachen sind möglich: &lt;ul&gt;&lt;li&gt; es existiert eine &lt;b&gt;fehlerhafte Datei&lt;/b&gt; &lt;/li&gt;&lt;li&gt; der Name enthält &lt;b&gt;Umlaute oder Sonderzeichen&lt;/b&gt; (z.B. Benutzername)&lt;/li&gt;&lt;li&gt; das &lt;b&gt;Verzeichnis&lt;/b&gt; ist &lt;b&gt;schreibgeschützt&lt;/b&gt;.&lt;/li&gt;&lt;/ul&gt;Korrigieren sie die Berechtigungen im Dateisystem, oder starten das Programm mit dem richtigen Benutzer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datenbank öffnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datenbank (*.ldb)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sie haben keine Datei ausgewählt.&lt;p&gt;Wollen Sie auf die &lt;b&gt;Standard Datenbank&lt;/b&gt; wechseln?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei &apos;%1&apos; existiert nicht.&lt;p&gt;&lt;b&gt;Soll sie neu angelegt und verwendet werden?&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wie wollen Sie die Datenbank verwenden?&lt;ul&gt;&lt;li&gt;&lt;b&gt;Alternative Datenbank:&lt;/b&gt;&lt;br&gt;Die Datenbank wird anstelle der Standard Datenbank verwendet.&lt;br&gt;Die alternative Datenbank sollte sich &lt;b&gt;niemals auf einem Wechseldatenträger&lt;/b&gt; befinden!&lt;br&gt;&lt;/li&gt;&lt;li&gt;&lt;b&gt;Standard Datenbank:&lt;/b&gt;&lt;br&gt;Die Standard Datenbank wird ersetzt. Dabei werden &lt;b&gt;die derzeitigen Daten überschrieben!&lt;/b&gt;&lt;br&gt;(z.B. Einspielen Datensicherung oder Export)&lt;/li&gt;&lt;/ul&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alternativ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei &apos;&lt;b&gt;%1&lt;/b&gt;&apos; konnte nicht an die Stelle der Standard Datenbank kopiert werden!&lt;br&gt;&lt;br&gt;&lt;b&gt;%2&lt;/b&gt;&lt;br&gt;&lt;br&gt;Es wurde nichts geändert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Sicherung ist fehlgeschlagen!&lt;br&gt;&lt;br&gt;&lt;b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zur Zeit ist die Windows &lt;b&gt;Problemlösung&lt;/b&gt; aktive.&lt;br&gt;Wollen Sie diese nun wieder &lt;b&gt;deaktivieren&lt;/b&gt;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unter Windows gibt es gelegentlich Probleme mit dem Dateizugriff.&lt;br&gt;Wollen Sie die Windows &lt;b&gt;Problemlösung aktivieren&lt;/b&gt;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;br&gt;Sie müssen das &lt;b&gt;Programm neu starten&lt;/b&gt;, damit die Änderung aktiv wird.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schrift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Namen Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dezimal Trennzeichen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>,  (Komma)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.  (Punkt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email Einstellungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Startgemeinschaften ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mannschaften U13/U11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aktualisierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stammverein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Werkzeuge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alle WB prüfen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teams melden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>über Tarv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>über Tolme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tutorials</source>
        <translation>Anleitungen</translation>
    </message>
    <message>
        <source>Tooltipps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datenbank &apos;&lt;b&gt;%1&lt;/b&gt;&apos; kann nicht geöffnet werden: %2&lt;br&gt;&lt;br&gt;Die Datei bleibt unverändert. Beenden Sie das andere Programm und wählen Sie &lt;b&gt;Wiederholen&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die angegebenen Datei kann nicht verwendet werden!&lt;br&gt;%1&lt;br&gt;&lt;b&gt;%2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Athlete</name>
    <message>
        <source>Das Datenfeld &lt;b&gt;Sportler&lt;/b&gt; wurde verallgemeinert und wird als &lt;b&gt;Personen&lt;/b&gt; auch für Kommissäre und Verantwortliche genutzt.&lt;p&gt;Alle bisher gespeicherten Personen werden jetzt als &lt;b&gt;Sportler&lt;/b&gt; gekennzeichnet.&lt;p&gt;Bitte ergänzen Sie selbständig die Kennzeichnung als Kommissär und/oder Verantworlicher.&lt;br&gt;Weitere Hinweise finden Sie in der Hilfe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Person &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BusyState</name>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CahkImport</name>
    <message>
        <source>falsches Dateiformat - das ist keine CAHK Datei.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;Figure&apos; sheet nicht gefunden - das ist keine CAHK Datei.</source>
        <translation>Blatt &apos;Figure&apos; nicht gefunden - das ist keine CAHK Datei.</translation>
    </message>
    <message>
        <source>invalid/empty sheet &apos;%1&apos; ignored!</source>
        <translation>ungültiges/leeres Blatt &apos;%1&apos; ignoriert!</translation>
    </message>
    <message>
        <source>Zuordnung der Sportler fehlgeschlagen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid Sporter reference</source>
        <translation>ungültiger Verweis auf einen Sportler</translation>
    </message>
    <message>
        <source>ungültige Übungsanzahl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Meldung wird gelesen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Arbeitsmappe ist zu groß, um gelesen zu werden.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Club</name>
    <message>
        <source>Das Logo des Vereins ist nicht mehr zu lesen: seine Datenbank ist geschlossen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Logo des Vereins ist nicht mehr gespeichert: sein Eintrag wurde gelöscht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Verein &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Competition</name>
    <message>
        <source>Der Wettbewerb &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DateiDialog</name>
    <message>
        <source>Wählen Sie bitte Format und Name der Datei aus.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>interactive</source>
        <translation>interaktiv</translation>
    </message>
    <message>
        <source>Auswahl der Importdatei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auswahl der Exportdatei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine Datei ausgewählt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>die angegebene Datei existiert nicht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>die Datei ist nicht lesebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei &lt;b&gt;%1 kann nicht überschrieben werden&lt;/b&gt;!&lt;br&gt;&lt;br&gt;Entweder es fehlen die benötigten &lt;b&gt;Rechte&lt;/b&gt;, oder die Datei wird von einem &lt;b&gt;anderen Programm verwendet&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dateiname</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExcelReader</name>
    <message>
        <source>Grund: Die Blätter der Arbeitsmappe haben zusammen mehr als %1 gefüllte Zellen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Die Arbeitsmappe hat mehr als %1 Blätter.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Suchtext:  </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HttpCompetitionReader</name>
    <message>
        <source>nicht erneut informieren.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es konnten nicht alle Daten von &lt;b&gt;%1&lt;/b&gt; gelesen werden.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HttpCompetitionWidget</name>
    <message>
        <source>Wettbewerbe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>international</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitte prüfen Sie die Internetverbindung und versuchen Sie es später noch einmal.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HttpEngine</name>
    <message>
        <source>Die Datei kann nicht heruntergeladen werden!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 existiert, ist aber keine Datei!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 existiert, kann aber nicht überschrieben werden!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht gespeichert werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bei &lt;b&gt;neueren Linuxversionen&lt;/b&gt; kann es bei der Initialisierung der Internetverbindung zum &lt;b&gt;Programmabsturz&lt;/b&gt; kommen.&lt;br&gt;Weiter Informationen finden Sie unter &lt;b&gt;Details&lt;/b&gt;.&lt;p&gt;Sollte es zum Programmabsturz kommen, wird der Internetzugriff automatisch deaktiviert.&lt;p&gt;Wollen Sie den &lt;b&gt;Internetzugriff&lt;/b&gt; erlauben?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Problem liegt an OpenSSL.

Zur Lösung bitte in der Datei     /etc/ssl/openssl.cnf 
folgende Einträge wie dargestellt auskommentieren
(ein # an den Zeilenfang einfügen)

[openssl_init]
# providers = provider_sect
# ssl_conf = ssl_sect

Hinweise: 
  - Wenn die Datei nicht existiert, sollte es auch keine Probleme geben.
  - Es werden root-Rechte benötigt.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internetzugriff</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HttpPardixReader</name>
    <message>
        <source>Der Wettkampfkalender von &lt;b&gt;%1&lt;/b&gt; ist nicht erreichbar:&lt;br&gt;%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Antwort von &lt;b&gt;%1&lt;/b&gt; ist kein lesbarer Wettkampfkalender.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HttpUpdateChecker</name>
    <message>
        <source>Die Software bietet die Möglichkeit, regelmäßig auf Aktualisierungen zu prüfen.&lt;br&gt;&lt;br&gt;Möchten Sie die automatische Prüfung aktivieren?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es steht keine neuere Version zur Verfügung. Die Software ist auf dem aktuellen Stand.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Prüfung auf Aktualisierungen ist mehrfach fehlgeschlagen.&lt;br&gt;&lt;br&gt;Informationen zu aktuellen updates finden Sie unter:&lt;br&gt;%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Für dieses Betriebssystem ist keine Update bekannt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Herunterladen der benötigten Updatedatei ist fehlgeschlagen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beim Herunterladen der benötigten Updatedatei ist ein Fehler aufgetreten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die nötige Datei wurde erfolgreich heruntergeladen.&lt;br&gt;&lt;br&gt;&lt;b&gt;%1 wird jetzt geschlossen, und die Aktualisierung gestartet.&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportLogoDecoding</name>
    <message>
        <source>Die Logos der Datei werden gelesen …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportSlices</name>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportWriteBatch</name>
    <message>
        <source>Die zuletzt gelesenen Einträge konnten nicht in die Datenbank geschrieben werden; sie sind nicht gespeichert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Meldung wird gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sie haben das Speichern der Meldung abgebrochen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Programm wird beendet: Der Import wurde bei einer Frage abgebrochen, die niemand beantwortet hat.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Programm wird beendet: Das Speichern der Meldung wurde abgebrochen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KurasFbImport</name>
    <message>
        <source>Das KURAS Format wird auf dieser Platform nicht unterstützt.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KurasXmlExporter</name>
    <message>
        <source>Das &lt;b&gt;BDR/Kuras XML&lt;/b&gt; Meldungsformat verlangt die &lt;b&gt;mindestens ein Übung&lt;/b&gt; (%1).&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die email Adresse(n) sind zu lang für </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das &lt;b&gt;BDR/Kuras XML&lt;/b&gt; Meldungsformat verlangt das &lt;b&gt;Geschlecht&lt;/b&gt; (%1).&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das &lt;b&gt;BDR/Kuras XML&lt;/b&gt; Meldungsformat verlangt die &lt;b&gt;Wettbewerbdaten&lt;/b&gt; (Wettbewerb, Ort, ggf. Veranstalter).&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das &lt;b&gt;BDR/Kuras XML&lt;/b&gt; Meldungsformat verlangt einen &lt;b&gt;Ansprechpartners&lt;/b&gt; des meldenden Vereins.&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das &lt;b&gt;BDR/Kuras XML&lt;/b&gt; Meldungsformat verlangt &lt;b&gt;Vor- und Nachname&lt;/b&gt; des &lt;b&gt;Ansprechpartners&lt;/b&gt;.&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das &lt;b&gt;BDR/Kuras XML&lt;/b&gt; Meldungsformat verlangt die &lt;b&gt;email Adresse&lt;/b&gt; des &lt;b&gt;Ansprechpartners&lt;/b&gt;.&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei kann nicht angelegt werden: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KurasXmlImport</name>
    <message>
        <source>Die Datei enthält nicht das erwartete Datenformat.&lt;br&gt;Wahrscheinlich handelt es sich um eine &lt;b&gt;Tarv XML&lt;/b&gt; Meldung.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unbekannter Verein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kein Verein gefunden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zuordnung der Sportler fehlgeschlagen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nicht decodierbare Sporter data</source>
        <translation>nicht decodierbare Sportlerdaten</translation>
    </message>
    <message>
        <source>invalid Sporter reference</source>
        <translation>ungültiger Verweis auf einen Sportler</translation>
    </message>
    <message>
        <source>keine laufende Nummer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ungültige Übungsanzahl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übung doppelt definiert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine Übungs Nummer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ungültige Ügungsnummer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine aufgestellten Punkte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Meldung wird gelesen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei ist eine &lt;b&gt;BDR/Kuras XML&lt;/b&gt; Meldung, die das Programm so nicht liest. Bitten Sie den Absender, die Meldung neu zu exportieren.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListingRows</name>
    <message>
        <source>Löschen nicht möglich:&lt;br&gt;%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogoInput</name>
    <message>
        <source>Bild per Drag&amp;Drop oder über das Contextmenü einfügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Öffnet Dialog zur Dateiauswahl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOGO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Images (*.png *.xpm *.jpg *.gif)</source>
        <translation>Bilder (*.png *.xpm *.jpg *.gif)</translation>
    </message>
    <message>
        <source>Es wurde nicht übernommen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei ist kein lesbares Bild.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Daten sind kein lesbares Bild.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Löscht das Logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Logo wird gelesen …</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeldeAuswahl</name>
    <message>
        <source>Die Wettkampfdaten sind nicht vollständig!&lt;br&gt;Für das &lt;b&gt;BDR/Kuras&lt;/b&gt; Format ist der Wettkampf &lt;b&gt;zwingend&lt;/b&gt; erforderlich!&lt;br&gt;&lt;br&gt;Wollen Sie trotzdem fortfahren?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Wettkampfdatum liegt in der Vergangenheit!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zum angegebenen Wettkampfdatum ist ihr &lt;b&gt;&lt;font color=#FF0000&gt;Reglement noch nicht gültig&lt;/font&gt;&lt;/b&gt;!&lt;br&gt;&lt;br&gt;Wollen Sie trotzdem fortfahren?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zum angegebenen Wettkampfdatum ist ihr &lt;b&gt;&lt;font color=#FF0000&gt;Reglement wahrscheinlich nicht mehr gültig!&lt;/font&gt;&lt;br&gt;&lt;br&gt;Bitte aktualisieren Sie Tarv!&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bei einer Wettkampfmeldung muß der Mannschaftsname den Verein enthalten.&lt;br&gt;Außerdem müssen die Mannschaften eines Vereins eindeutig durchnummeriert sein.&lt;br&gt;Deshalb muß folgender Wertungsbogen umbenannt werden!&lt;br&gt;&lt;br&gt;&lt;b&gt;%1 --&gt; %2&lt;/b&gt;&lt;br&gt;Disziplin: %3&lt;br&gt;Sportler: %4&lt;br&gt;&lt;br&gt;&lt;b&gt;Bitte weisen Sie noch die entsprechende Nummerierung zu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sie haben im Reiter &lt;b&gt;Wertungsbogen %1 Starter&lt;/b&gt; und im Reiter &lt;b&gt;Teams %2 Starter&lt;/b&gt; ausgewählt.&lt;br&gt;&lt;br&gt;Welche Starter sollen exportiert werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der aktuell &lt;b&gt;ausgewählte&lt;/b&gt; (farblich markierte) Starter wird z.Z. &lt;b&gt;nicht&lt;/b&gt; exportiert!&lt;br&gt;&lt;br&gt;Soll er noch in die Liste aufgenommen werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kein Wertungsbogen ausgewählt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Meldung enthält keinen Starter des meldenden Vereins.&lt;br&gt;&lt;br&gt; Wollen Sie wirklich nur &lt;b&gt;Starter anderer Vereine&lt;/b&gt; melden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wertungsbogen &apos;%1&apos; ist fehlerhaft und kann deshalb nicht exportiert werden!&lt;br&gt;&lt;br&gt;%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeldeExporter</name>
    <message>
        <source>Die Meldung wird erstellt …</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeldeImportDialog</name>
    <message>
        <source>Der Import wurde abgebrochen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>meldet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> für:&lt;b&gt; %1&lt;/b&gt;&lt;br&gt;am &lt;b&gt;%2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Sportler&lt;br&gt;%2 Starter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wollen Sie die Meldung importieren?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diese Dateien gibt es nicht; sie wurden nicht importiert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ordner der Importdateien</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeldeImportEngine</name>
    <message>
        <source>keinen &apos;Starter&apos; gefunden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;%1 neue&lt;/b&gt; Wertungsbögen übernommen&lt;br&gt;&lt;b&gt;%2 identische&lt;/b&gt; Wertungsbögen ignoriert&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;%1 neue&lt;/b&gt; Teams übernommen&lt;br&gt;&lt;b&gt;%2&lt;/b&gt; Teams &lt;b&gt;aktualisiert&lt;/b&gt;&lt;br&gt;&lt;b&gt;%3 identische&lt;/b&gt; Teams ignoriert&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;li&gt;2011: neue Einradübungen&lt;/li&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;li&gt;2012: &lt;b&gt;neues Reglement Einrad&lt;/b&gt;&lt;br&gt;neue Übungen im 1er und 2er Kunstfahren&lt;/li&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;li&gt;2014: überarbeitetes Reglement Einrad&lt;/li&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;li&gt;2016: überarbeitetes Reglement Kunst- und Einrad&lt;/li&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;li&gt;&lt;b&gt;2020:&lt;/b&gt; neue Übungen im 1er und 2er Kunstfahren&lt;br&gt;&lt;b&gt;stark überarbeitetes Reglement Mannschaften und Einrad&lt;/b&gt;&lt;/li&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;li&gt;&lt;b&gt;2021:&lt;/b&gt; Punktwerte im 1er Kunstfahren&lt;br&gt;Drehsprung, Handstände</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;li&gt;&lt;b&gt;2022:&lt;/b&gt; Punktwerte im 4er/6er Kunstfahren&lt;br&gt;taktische Übungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Meldung basiert auf dem &lt;b&gt;veralteten Reglement&lt;/b&gt; (1998 - 2006).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;br&gt;Die Wertungsbogen können nicht import werden.&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sie verwenden das Reglement Stand: &lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Die Meldung beruht auf dem Reglement von: &lt;b&gt;%2&lt;/b&gt;.&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;Folgende Änderungen sind bekannt: &lt;ul&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitte aktualisieren Sie ihre Software!&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;Prüfen Sie die Wertungsbögen bitte sorgfältig!&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wollen Sie die Wertungsbogen importieren?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Name der Mannschaft: &lt;br&gt;&lt;b&gt;%1&lt;br&gt;%2&lt;/b&gt;&lt;br&gt;&lt;br&gt;wurde automatisch angepaßt:&lt;br&gt;von: &lt;b&gt;%3&lt;/b&gt;&lt;br&gt;nach: &lt;b&gt;%4&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Wertungsbogen &lt;b&gt;%1&lt;/b&gt; exisitiert bereits unter folgenden Namen:&lt;ul&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Wollen Sie trotzdem importieren?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Wertungsbogen &lt;b&gt;%1&lt;/b&gt; exisitiert für das &lt;b&gt;Team %2 &lt;/b&gt;bereits unter folgenden Namen:&lt;ul&gt;&lt;li&gt;%3&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;&lt;b&gt;&lt;font color=&quot;red&quot;&gt;Aber mit unterschiedlicher Besetzung!&lt;/font&gt;&lt;/b&gt;&lt;p&gt;Wollen Sie importieren?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitte geben Sie die Startnummer ein:&lt;br&gt;&lt;br&gt;%1 &amp;nbsp; %2 &amp;nbsp; %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Error&lt;br&gt;WbName=&apos;%1&apos;&lt;br&gt;&lt;br&gt;%2</source>
        <translation>Importfehler&lt;br&gt;WB-Name=&apos;%1&apos;&lt;br&gt;&lt;br&gt;%2</translation>
    </message>
    <message>
        <source>Verein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vereine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sportler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Team</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teams</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wertungsbogen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wertungsbögen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Meldung beruht auf dem veralteten Reglement oder nennt keines; ihre Wertungsbögen können nicht übernommen werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Wertungsbögen wurden nicht übernommen, da die Meldung auf einem anderen Reglement beruht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Aus der Datei „%1“ wurde nicht alles übernommen:&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Der Import der Datei „%1“ wurde abgebrochen.&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es wurde nichts übernommen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 und %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 wurde übernommen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 wurden übernommen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Wertungsbogen &lt;b&gt;%1&lt;/b&gt; ist nicht gespeichert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Bestleistung des Teams &lt;b&gt;%1&lt;/b&gt; ist nicht gespeichert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Team &lt;b&gt;%1&lt;/b&gt; ist nicht gespeichert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>… und %1 weitere; die Details nennen alle.</source>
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
    <name>NameIcon</name>
    <message>
        <source>Der Eintrag &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Nation &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Verband &lt;b&gt;%1&lt;/b&gt;</source>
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
        <translation>Durchsuchen...</translation>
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
        <source>Die Datenbank kann nicht während einer Transaktion komprimiert werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der angegebene Index ist ungültig (&amp;lt;=0).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ein anderes Programm benutzt die Datei gerade; nach %1 Sekunden Warten wurde aufgegeben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eine Regel der Datei (ein Trigger) weist die Änderung zurück:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Änderung verstößt gegen eine Bedingung der Datei:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auf dem Datenträger der Datei ist kein Platz mehr frei:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei darf nicht geändert werden:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei konnte nicht gelesen oder geschrieben werden:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei ist beschädigt:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei ist keine Datenbank:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei kann nicht geöffnet werden:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dem Programm fehlt Arbeitsspeicher:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datenbank hat die Anweisung nicht ausgeführt:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datenbank kann nicht während einer Transaktion kopiert werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neben der Datei liegt %1, ein Journal eines anderen Programms, das SQLite in eine Kopie unter diesem Namen spielen würde.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Änderung wurde nicht ausgeführt: das Programm liest die Datei gerade nur und schreibt dabei nicht in sie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Änderung wurde nicht ausgeführt: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>die geöffnete Datei %1 wurde gelöscht oder an eine andere Stelle verschoben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ein anderes Programm hat eine andere Datei an die Stelle der geöffneten Datei %1 gelegt; öffnen Sie die Datei neu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei belegt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ein anderes Programm benutzt die Datei gerade.
Das Programm wartet, bis es sie freigibt …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Anweisung wurde nicht ausgeführt: das Programm wartet gerade darauf, dass ein anderes Programm die Datei freigibt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei ist beschädigt; vielleicht wurde sie nur zum Teil kopiert oder gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ein anderes Programm benutzt die Datei gerade; da das Programm beendet werden sollte, wurde nicht weiter gewartet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrvoDBList</name>
    <message>
        <source>Die %1 &lt;b&gt;%2&lt;/b&gt; und &lt;b&gt;%3&lt;/b&gt; sind sehr ähnlich.&lt;p&gt;Handelt es sich um den gleichen %1 ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; existiert bereits!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doppelter Eintrag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ähnlicher Eintrag</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrvoDBListing</name>
    <message>
        <source>Volltextsuche in der Liste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suchtext</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>child(ren)</source>
        <translation>Unterelement(e)</translation>
    </message>
    <message>
        <source>alle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sollen die ausgewählten Einträge gelöscht werden ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeilen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ausgewählt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soll dieser Eintrag gelöscht werden ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>und %1 weitere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Zeilen der Liste &lt;b&gt;%1&lt;/b&gt; stammen nicht aus der Datenbank, die jetzt verwendet wird (&apos;%2&apos;); es wurde nichts ausgeführt.&lt;br&gt;&lt;br&gt;Die Liste wurde neu gelesen. Bitte wählen Sie die Einträge erneut aus.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Liste wird gelesen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrvoDBSelector</name>
    <message>
        <source>ermöglicht die Bearbeitung des ausgewählten Eintrags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>speichert den ausgewählten Eintrag in der Datenbank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>löscht den ausgewählten Eintrag aus der Datenbank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sortierung auf-/absteigend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ein leerer Eintrag kann nicht gespeichert werden!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Eintrag ist unbekannt!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;Sie haben den Eintrag&lt;br&gt;&lt;b&gt;%1&lt;/b&gt; geändert in &lt;b&gt;%2&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>überschreiben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>neu anlegen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Was wollen Sie tun?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Eintrag befindet sich noch nicht in der Datenbank</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrvoDialog</name>
    <message>
        <source>Der Datensatz wurde in der Datenbank gelöscht!&lt;br&gt;Was sollen mit den hier angezeigten/eingegebenen Werten passieren? </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sollen alle Eingaben seit dem letzten &apos;Speichern&apos; gelöscht werden ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Daten wurden bearbeitet, aber noch nicht gespeichert.&lt;br&gt;&lt;br&gt;Was wollen Sie tun?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Daten konnten nicht gespeichert werden!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrvoMainWindow</name>
    <message>
        <source>&lt;b&gt;Bearbeiten von Einträgen&lt;/b&gt;&lt;br&gt;Sie können einen Datensatz, durch &lt;b&gt;&apos;Doppelklick&apos;&lt;/b&gt; mit der &lt;b&gt; linken Maustaste&lt;/b&gt; zum Bearbeiten öffnen.&lt;br&gt;Ein Doppelklick in der &lt;b&gt;&apos;sort&apos;-Spalte&lt;/b&gt; setzt/entfernt die Favoritenmarke.&lt;p&gt;Mit der &lt;b&gt;rechten Maustaste&lt;/b&gt; stehen die Funktionen Duplizieren und Löschen zur Verfügung.&lt;/p&gt;&lt;p&gt;Mit den Knöpfen unter dieser Liste können die ausgewählten Einträge gleichzeitig bearbeitet werden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auswahl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meldung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>email Meldung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Mit den Knöpfen unter dieser Liste können die ausgewählten Einträge gleichzeitig bearbeitet / gelöscht / dupliziert, bzw. ein neuer Datensatz angelegt werden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meldedaten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die PDF Datei &lt;b&gt;%1&lt;/b&gt; konnte nicht geschrieben werden!&lt;br&gt;&lt;br&gt;%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Export ist fehlgeschlagen!&lt;br&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es wird jetzt Ihr email-Programm mit den benötigten Daten geöffnet. Leider wird das automatische Anhängen von Dateien nicht von allen Programmen unterstützt.&lt;br&gt;&lt;br&gt;Prüfen Sie bitte, ob die Datei &lt;b&gt;%1&lt;/b&gt; angehängt ist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sehr geehrte Damen und Herren,

Der %1 meldet für %2 .
Im Anhang finden Sie die Meldedatei.

Mit sportlichem Gruss
%3

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das email-Programm konnte nicht gestartet werden.&lt;br&gt;&lt;br&gt;Die Meldedatei wurde gespeichert unter &lt;b&gt;%1&lt;/b&gt;. Bitte hängen Sie sie in Ihrem email-Programm von Hand an.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrvoPicture</name>
    <message>
        <source>Das Bild ist ungewöhnlich aufgebaut und verlangt zum Lesen zu viel Arbeit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Bild ist in einer Kodierung gespeichert, die das Programm nicht liest.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Bild ist beschädigt oder unvollständig.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Bilder verlangen zusammen zu viel Arbeit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Bild ist zu groß. Das Programm nimmt Bilder bis %1 x %1 Bildpunkte.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Bild hat für eine Farbtiefe von 16 Bit je Farbkanal zu viele Bildpunkte. Das Programm nimmt PNG-Bilder dieser Farbtiefe in Echtfarben bis %1 x %1 und in Echtfarben mit Transparenz bis %2 x %2 Bildpunkte.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrvoProps</name>
    <message>
        <source>Die Einstellung &lt;b&gt;%1&lt;/b&gt; konnte nicht gespeichert werden!&lt;br&gt;&lt;br&gt;%2</source>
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
    <name>QCoreApplication</name>
    <message>
        <source>Der Dateiname wurde korrigiert: &lt;br&gt;%1 --&gt; &lt;br&gt;&lt;b&gt;%2&lt;/b&gt;&lt;br&gt;&lt;br&gt;Wollen Sie diesen Namen verwenden?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Are sure you want to delete &apos;%1&apos;?</source>
        <translation>Sind Sie sicher, dass Sie &apos;%1&apos; löschen möchten?</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>Über Qt</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Internetzugriff ausgeschaltet!&lt;br&gt; siehe Menü - Einstellungen - Internetzugriff </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Die benötigte Datei wird heruntergeladen.&lt;br&gt;Dies kann etwas dauern...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReglementBrowser</name>
    <message>
        <source>Erläuterungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suche in der Beschreibung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Öffnet das offizielle PDF-Reglement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;Das Programm zur Darstellung wird gestart.&lt;br&gt;&lt;br&gt;Es kann einen Moment daueren.&lt;br&gt;&lt;br&gt;Prüfen Sie bitte ob das Programm bereits &lt;b&gt;geöffnet aber minimiert&lt;/b&gt; ist, &lt;br&gt;dann wird es u.U. &lt;b&gt;nicht angezeigt&lt;/b&gt;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auf Ihrem Computer konnte &lt;b&gt;kein Programm zur Darstellung&lt;/b&gt;&lt;br&gt;von: %1&lt;br&gt;gefunden werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das original PDF-Dokument steht für die gewählte Sprache nicht zur Verfügung.&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Reglement wird jetzt von der offiziellen Homepage geladen und im Browser geöffnet.&lt;br&gt;&lt;br&gt;Wenn Sie das Dokument unter:&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;speichern, steht es ihnen später auch &apos;offline&apos; zur Verfügung.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auf Ihrem Rechner ist kein geeignetes Programm zum Öffnen von PDF-Dokumenten registriert.&lt;br&gt;Sie finden das PDF-Dokument unter: &lt;br&gt;&lt;br&gt;&lt;b&gt;&apos;%1&apos;&lt;/b&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReglementViewer</name>
    <message>
        <source>%1 (Reglement - Suche)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hier wird die Erklärung der ausgewählten Übung angezeigt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übung nicht im Wertungsbogen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übungsgruppe nicht im Wertungsbogen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt; Punkte &lt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SendMailMenu</name>
    <message>
        <source>Adressen Trennzeichen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Komma (Standard)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Semikolon (Outlook)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anhang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>attach=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>attachment=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Trennzeichen für mehrere Mailadressen wurde noch nicht konfiguriert!&lt;p&gt;Es wird das Standard Komma verwendet. Unter &apos;Menu - Einstellungen - Email&apos; können Sie dies ggf. anpassen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Schlüsselwort für den Anhang wurde noch nicht konfiguriert!&lt;p&gt;Es wird &apos;attach=&apos; verwendet. Unter &apos;Menu - Einstellungen - Email&apos; können Sie dies ggf. anpassen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SimpleName</name>
    <message>
        <source>Der Name &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SportlerEdit</name>
    <message>
        <source>Sprache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sportler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kommissär</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verantwortlicher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notfall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kontaktperson</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Sportler MUSS einen Namen und Vornamen haben!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Sportler MUSS einem Verein zugeordnet sein!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Sportler hat keinen gültigen Jahrgang!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Sportler hat kein gültiges Geschlecht!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Sportler hat keine gültige Nation!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Sportler hat keine gültige UCI-ID!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verantwortliche benötigen eine gültige email!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Person MUSS eine Funktion (Sportler/Kommissär/Verantwortlicher) haben!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sind die Sportler identisch und können zusammengeführt werden ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sportlerdaten NEU aus der Datenbank übernommen !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Verein &lt;b&gt;%1&lt;/b&gt; ist nicht mehr in der Datenbank: ein anderes Programm oder Fenster hat ihn gelöscht.&lt;br&gt;Bitte wählen Sie einen Verein für den Sportler.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SportlerListing</name>
    <message>
        <source>Personen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StarterTable</name>
    <message>
        <source>Der Wertungsbogen &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartgemeinschaftEdit</name>
    <message>
        <source>&lt;br&gt;Geben Sie hier die Disziplinen ein, in denen Startgemeinschaften&lt;br&gt;d.h. &lt;b&gt;Sportler aus mehreren Vereinen&lt;/b&gt; zugelassen sind.&lt;br&gt;&lt;br&gt;Beachten Sie hierbei bitte die &lt;b&gt;nationalen Regelungen&lt;b&gt;.&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Hinweise zu nationalen Regelungen:&lt;/b&gt;&lt;p&gt;Derzeit sind keine nationalen Einschränkungen bekannt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Startgemeinschaften: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TarvAppWindow</name>
    <message>
        <source>Die Vereine der Datenbank konnten nicht gelesen werden.&lt;br&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zum Jahreswechsel ist das &lt;b&gt;&lt;font color=#FF0000&gt;Reglement wahrscheinlich nicht mehr gültig!&lt;/font&gt;&lt;br&gt;&lt;br&gt;Bitte aktualisieren Sie Tarv!&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;b&gt;Ab 2009&lt;/b&gt; sind die &lt;b&gt;UCI-Lizenzen&lt;/b&gt; zu verwenden.&lt;br&gt;&lt;br&gt;Wollen Sie jetzt alle Vereine und Sportler auf diese neue Regelung umstellen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nachfolgend werden die Eingabefenster aller Vereine geöffnet.&lt;br&gt;&lt;br&gt;Führen Sie folgende Eingaben aus:&lt;br&gt;&lt;b&gt;1)&lt;/b&gt; wählen Sie die Nationalität&lt;br&gt;&lt;b&gt;2)&lt;/b&gt; speichern Sie die Änderung ab&lt;br&gt;&lt;b&gt;3)&lt;/b&gt; lassen Sie die Nationalität aller Sportler ändern&lt;br&gt;&lt;b&gt;4)&lt;/b&gt; schließen Sie das Eingabefenster&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prüfen Sie bitte die Lizenzen auf Richtigkeit - speziell bei unvollständigem Geburtsdatum sind die errechneten Lizenzen falsch!&lt;br&gt;&lt;br&gt;&lt;b&gt;HINWEIS:&lt;/b&gt;&lt;br&gt;Für Sportler mit ausländischer Lizenz (abweichend von der Nationalität des Vereins) muß die Nationalität manuell korrigiert werden.&lt;br&gt;Für Sportler ohne offizielle UCI-Lizenz (&lt;b&gt;SchüKa&lt;/b&gt;) wählen Sie bitte &lt;b&gt;XXX&lt;/b&gt; als Nationalität.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Reglement wurde auf die Version &lt;b&gt;%1&lt;/b&gt; aktualisiert.&lt;br&gt;&lt;b&gt;Bitte prüfen und korrigieren sie die betroffenen Wertungsbogen!&lt;/b&gt;&lt;br&gt;&lt;br&gt;Nähere Informationen zu den Reglementänderungen finden Sie im Internet unter:&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Kunstradreglement)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>und</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Einradreglement)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wollen Sie alle Wertungsbogen jetzt prüfen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Prüfung aller Wertungsbogen ist abgeschlossen.&lt;br&gt;&lt;br&gt;Es wurden:&lt;br&gt;&amp;nbsp;&amp;nbsp; %1 Wertungsbogen geprüft.&lt;br&gt;&amp;nbsp;&amp;nbsp; %2 Wertungsbogen angepaßt.&lt;br&gt;&amp;nbsp;&amp;nbsp; %3 fehlerhafte Wertungsbogen zur Bearbeitung geöffnet.&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;angepaßt wurden: &lt;ul&gt;&lt;li&gt; Altersklasse&lt;/li&gt;&lt;li&gt; aufgestellte Punkte&lt;/li&gt;&lt;/ul&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Altersklasse &lt;b&gt;U13/U11&lt;/b&gt; sind für &lt;b&gt;Mannschaften&lt;/b&gt; z.Z. nur vom &lt;b&gt;Bayrischen Radsportverband&lt;/b&gt; freigegeben!&lt;br&gt;&lt;br&gt;In einer &lt;b&gt;4er&lt;/b&gt; Mannschaft:&lt;ul&gt;&lt;li&gt;U13 darf ein Sportler U15 starten&lt;/li&gt;    &lt;li&gt;U11 darf ein Sportler U13 starten&lt;/li&gt;&lt;/ul&gt;In einer &lt;b&gt;6er&lt;/b&gt; Mannschaft:&lt;ul&gt;&lt;li&gt;U13 dürfen zwei Sportler U15 starten&lt;/li&gt;    &lt;li&gt;U11 dürfen zwei Sportler U13 starten&lt;/li&gt;&lt;/ul&gt;&lt;br&gt;Nicht bei allen Wettkämpfen werden diese Altersklassen untertstützt!&lt;br&gt;&lt;b&gt;Wollen Sie die Alterklassen trotzdem verwenden?&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wählen Sie ihren Stammverein aus:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reglement: &lt;b&gt;%1&lt;/b&gt;&lt;br&gt;SQLite: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das &lt;b&gt;Reglement&lt;/b&gt; dieser Version ist &lt;b&gt;ungültig!&lt;/b&gt;&lt;br&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates sind unter %1 verfügbar!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sie verwenden gerade eine &lt;b&gt;alternative Datenbank&lt;/b&gt;.&lt;p&gt; Wollen Sie beim nächsten Programmstart auf ihre Standard Daten wechseln?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erledigte Schritte beim Programmstart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ohne geöffnete Datenbank wurden diese Dateien nicht importiert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Programm wird beendet; diese Dateien wurden nicht mehr importiert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ohne geöffnete Datenbank kann nichts importiert werden.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TeamEdit</name>
    <message>
        <source>Kopie: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altersklasse:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ersatz:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Startgemeinschaft.
 Dies erlaubt, Mannschaften mit Sportlern verschiedener Vereine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Daten können nicht gespeichert werden, weil sie folgende Fehler enthalten: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zu den Daten gibt es folgende Hinweise:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wollen Sie trotzdem speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sie haben die &lt;b&gt;Disziplin&lt;/b&gt; geändert.&lt;br&gt;Dieser Wert kann nicht verändert werden, weil dem Team bereits Wertungsbogen zugeordnet sind!&lt;br&gt;&lt;br&gt;Wollen sie die Daten als &lt;b&gt;neues Team&lt;/b&gt; speichern?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sie haben die &lt;b&gt;Sportler&lt;/b&gt; geändert.&lt;br&gt;Diese Änderung wirkt erst auf neue  Wertungsbogen!&lt;br&gt;&lt;br&gt;Hinweis:&lt;br&gt;Ggf. müssen Sie eine neue Teammeldung abgeben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teamdaten aus der Datenbank aktualisiert!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Daten konnten nicht gespeichert werden!&lt;br&gt;&lt;br&gt;%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TeamExport</name>
    <message>
        <source>&lt;html&gt;Bitte wählen Sie vorher die zu exportierenden Teams aus!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;Bitte wählen Sie noch die nötigen Informationen aus&lt;br&gt;und führen dann den Export durch.&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Landesverband:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Bezirk ist bei Startgemeinschaften erforderlich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bezirk:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wettkampfjahr:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auswahl der Exportdatei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine Datei ausgewählt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kein Landesverband ausgewählt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitte tragen Sie die Werte noch ein!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Team konnte nicht in der Datenbank gefunden werden!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das &lt;b&gt;BDR/Kuras XML&lt;/b&gt; Meldungsformat verlangt &lt;b&gt;Vor- und Nachname&lt;/b&gt; des &lt;b&gt;Ansprechpartners&lt;/b&gt;.&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das &lt;b&gt;BDR/Kuras XML&lt;/b&gt; Meldungsformat verlangt die &lt;b&gt;email Adresse&lt;/b&gt; des &lt;b&gt;Ansprechpartners&lt;/b&gt;.&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei kann nicht angelegt werden: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Für Startgemeinschaften ist der &lt;b&gt;Bezirk&lt;/b&gt; erforderlich!&lt;br&gt;&lt;br&gt;Bitte tragen Sie diesen noch ein.&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dem Team &lt;b&gt;%1&lt;/b&gt; ist noch keine Altersklasse zugiewesen!&lt;br&gt;Bitte ergänzen Sie die Daten.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TeamListing</name>
    <message>
        <source>Teams</source>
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
        <translation>keine Reglement-Datenbank</translation>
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
    <name>UpdateNewsDialog</name>
    <message>
        <source>über diese Version nicht mehr informieren.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es steht die neue Software Version &lt;b&gt;%1&lt;/b&gt; zur Verfügung.&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alle Informationen zur neuen Version finden Sie unter:&lt;br&gt;%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Möchten Sie das &lt;b&gt;Update jetzt herunterladen und installieren?&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ja</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VereinEdit</name>
    <message>
        <source>Der Verein MUSS einen Namen haben!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Verein MUSS eine Nationalität  haben!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;Sie haben die Nationalität geändert.&lt;br&gt;&lt;br&gt;Soll auch bei allen Sportlern dieses Vereins die Nationalität geändert werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;Es werden jetzt die beiden Vereine zusammengeführt und:&lt;ul&gt;&lt;li&gt;die Sporler dem bestehenden Verein &apos;%1&apos; zugwiesen&lt;/li&gt;    &lt;li&gt;der aktuelle Verein gelöscht&lt;/li&gt;    &lt;li&gt;die Daten des Vereins &apos;%1&apos; übernommen&lt;/li&gt;&lt;/ul&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vereinsdaten NEU aus der Datenbank übernommen !</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VereinListing</name>
    <message>
        <source>Vereine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vereinsname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VereinView</name>
    <message>
        <source>Nummer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nur dieser Verein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das gespeicherte Logo kann nicht angezeigt werden; es bleibt erhalten.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WertungListeDB</name>
    <message>
        <source>Wettkampf Wertungen können nicht gelöscht werden!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Starter kann nicht gelöscht werden, weil Wertungen zugeordnet sind!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Starter kann nicht geändert werden, weil Wertungen zugeordnet sind!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Wettkampf kann nicht gelöscht werden, weil Wertungen zugeordnet sind!</source>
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
    <message>
        <source>Training</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sportler Nummer %1 nicht in der Datenbank!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mehrfach enthalten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hat falsches Geschlecht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ist von anderem Verein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zu wenig Sportler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zu viele Sportler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kein/falscher Jahrgang (Alter=%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altersklasse nicht getestet --- no Reglement-Database</source>
        <translation>Altersklasse nicht getestet --- keine Reglement-Datenbank</translation>
    </message>
    <message>
        <source>Keine gemeinsame Altersklasse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altersklasse korrigiert auf &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übungen nicht getestet --- no Reglement-Database</source>
        <translation>Übungen nicht getestet --- keine Reglement-Datenbank</translation>
    </message>
    <message>
        <source>Übung %1 bis %2 nicht definiert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übung &apos;%1&apos; von anderer Disziplin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übung %1 auf zwei Rädern &apos;%2&apos; nach Übung auf einem Rad.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übung %1 auf einem Rad &apos;%2&apos; nach Übung auf zwei Rädern.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übung %1 auf einem Rad &apos;%2&apos; vor Übung auf zwei Rädern.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übungsgruppe &apos;%1&apos; mehrfach enthalten (%2 + %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übung %1 nach der Schlußübung!</source>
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
        <source>keine Übung auf zwei Rädern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nr %1: Übung &apos;%2&apos; nicht im Reglement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übergänge nicht getestet --- no Reglement-Database</source>
        <translation>Übergänge nicht getestet --- keine Reglement-Datenbank</translation>
    </message>
    <message>
        <source>Reglement-Database Fehler</source>
        <translation>Reglement-Datenbank Fehler</translation>
    </message>
    <message>
        <source>Übung %1 &apos;%2&apos; --- keine/falsche Folgeübung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standdrehungen nicht getestet --- no Reglement-Database</source>
        <translation>Standdrehungen nicht getestet --- keine Reglement-Datenbank</translation>
    </message>
    <message>
        <source>mehr als die erlaubten %1 Standdrehungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;Einzeln&apos; gibt es erst ab 2008</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einzeln nicht getestet --- no Reglement-Database</source>
        <translation>Einzeln nicht getestet --- keine Reglement-Datenbank</translation>
    </message>
    <message>
        <source>mehr als die erlaubten %1 Einzel Übungen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WettkampfDialog</name>
    <message>
        <source>Wettkampf Dialog</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WettkampfEdit</name>
    <message>
        <source>Wettbewerb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ort:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Veranstalter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sucht im &lt;b&gt;Internet&lt;/b&gt; nach &lt;b&gt;Ausschreibungen&lt;/b&gt; &lt;br&gt;für das angegebenen Datum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>der &lt;b&gt;Ort&lt;/b&gt; wurde geändert&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>der &lt;b&gt;Veranstalter&lt;/b&gt; wurde geändert&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>das &lt;b&gt;Datum&lt;/b&gt; wurde geändert&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XlsReader</name>
    <message>
        <source>Das Hilfsprogramm tarv-xlsread zum Lesen von XLS-Dateien fehlt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Hilfsprogramm tarv-xlsread zum Lesen von XLS-Dateien konnte nicht gestartet werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Hilfsprogramm tarv-xlsread zum Lesen von XLS-Dateien hat zu lange gebraucht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Hilfsprogramm tarv-xlsread zum Lesen von XLS-Dateien ist fehlgeschlagen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Das Hilfsprogramm tarv-xlsread ist beim Lesen der Datei abgestürzt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Die Datei ist weder eine XLSX- noch eine lesbare XLS-Arbeitsmappe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Die Datei braucht zum Lesen mehr Speicher, als ein Formular braucht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Die Datei braucht zum Lesen mehr Rechenzeit, als ein Formular braucht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Die Arbeitsmappe enthält mehr Daten, als ein Formular hat.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Das Hilfsprogramm tarv-xlsread hat die Datei nicht vollständig übergeben.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XlsxPackage</name>
    <message>
        <source>Grund: Das Zip-Verzeichnis der Datei ist größer, als eine Arbeitsmappe es braucht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Das Zip-Verzeichnis der Datei ist beschädigt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Der Arbeitsmappe fehlt ein Teil.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Ein Teil der Arbeitsmappe ist beschädigt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Ein Teil der Arbeitsmappe (%1) ist entpackt %2 groß. Ein Teil darf entpackt höchstens %3 groß sein.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Die Teile der Arbeitsmappe, die gelesen werden, sind entpackt zusammen mehr als %1 groß. Sie dürfen zusammen höchstens %1 groß sein.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XlsxReader</name>
    <message>
        <source>Grund: Die Arbeitsmappe hat kein Blatt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Eine Zelle der Arbeitsmappe hat einen ungültigen Wert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Eine Zeilen- oder Zellangabe liegt außerhalb des Tabellenblatts.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XmlDocumentReader</name>
    <message>
        <source>Die gepackte Datei ist zu groß: entpackt hätte sie mehr als %1. Eine Datei darf entpackt höchstens %1 groß sein.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei ist zu groß: %1. Eine Datei darf höchstens %2 groß sein.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei wurde nicht übernommen. Nichts aus der Datei wurde gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XmlExporter</name>
    <message>
        <source>Die Datei kann nicht angelegt werden: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Logo des Vereins &lt;b&gt;%1&lt;/b&gt; fehlt in der Datei: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das gespeicherte Logo ist kein lesbares Bild.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Logos der Vereine werden geschrieben …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei wird geschrieben …</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XmlImport</name>
    <message>
        <source>Die Datei enthält nicht das erwartete Datenformat.&lt;br&gt;Wahrscheinlich handelt es sich um eine &lt;b&gt;BDR/Kuras XML&lt;/b&gt; Meldung.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Logos der Datei verlangen zusammen zu viel Arbeit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Daten sind kein lesbares Bild.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei kann nicht entpackt werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sie haben den Import abgebrochen, während die Logos der Datei gelesen wurden. Nichts aus der Datei wurde gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Meldung wird gelesen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei ist eine &lt;b&gt;Tarv XML&lt;/b&gt; Meldung, die das Programm so nicht liest. Exportieren Sie die Meldung neu, oder bitten Sie den Absender darum.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Programm wird beendet: Der Import wurde abgebrochen, während die Logos der Datei gelesen wurden. Nichts aus der Datei wurde gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XmlRefusal</name>
    <message>
        <source>Grund: Die Elemente sind tiefer als %1 Ebenen verschachtelt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Die Datei ist zu groß.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Die Datei ist keine XML-Datei.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Die Kodierung „%1“ der Datei ist unbekannt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Die Datei ist nicht in ihrer Kodierung %1 geschrieben (Zeile %2, Spalte %3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Ein Element hat mehr als %1 Attribute.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Die gepackte Datei ist beschädigt oder unvollständig.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Die Datei enthält eine Dokumenttyp-Deklaration (DOCTYPE), die das Programm nicht liest. Löschen Sie die Deklaration aus der Datei, oder bitten Sie den Absender um eine Datei ohne sie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Die Elemente, Attribute und Texte der Datei brauchen gelesen zu viel Speicher. Teilen Sie die Datei in kleinere auf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grund: Das Programm wird beendet, die Datei wurde nicht zu Ende gelesen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XmlTreeRecords</name>
    <message>
        <source>unbekannter Verein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zuordnung der Sportler fehlgeschlagen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Die Datei ist unvollständig.&lt;/b&gt; Sie kündigt %1 an, gelesen wurden nur %2. %3 Bitte lassen Sie sich die Meldung noch einmal schicken.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wertungsbogen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wertungsbögen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es fehlt einer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es fehlen %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altersklasse, Geschlecht oder Disziplin fehlen oder sind ungültig.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Er weicht vom zuvor gelesenen Wertungsbogen gleicher Nummer ab.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der %1. Wertungsbogen der Datei:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der %1. Wertungsbogen der Datei (&lt;b&gt;%2&lt;/b&gt;):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nicht decodierbare Sporter data</source>
        <translation>nicht decodierbare Sportlerdaten</translation>
    </message>
    <message>
        <source>invalid Sporter reference</source>
        <translation>ungültiger Verweis auf einen Sportler</translation>
    </message>
    <message>
        <source>keine laufende Nummer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ungültige Übungsanzahl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übung doppelt definiert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine Übungs Nummer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ungültige Ügungsnummer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine aufgestellten Punkte</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mysave</name>
    <message>
        <source>Speichert den ausgewählten Wettkampf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Löscht den ausgewählten Wettkampf</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>singleInstance</name>
    <message>
        <source>Programmstart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Programm &lt;b&gt;%1&lt;/b&gt; scheint &lt;b&gt;schon einmal gestartet&lt;/b&gt; zu sein.&lt;br&gt;Wenn das Programm mehrfach gestartet wird, kann es zu &lt;b&gt;Datenverlusten&lt;/b&gt; kommen! &lt;br&gt;&lt;br&gt;Wollen Sie das Programm &lt;b&gt;trotzdem (noch einmal) starten&lt;/b&gt;?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
