<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutBox</name>
    <message>
        <source>About Quillotrope</source>
        <translation>Über Quillotrope</translation>
    </message>
    <message>
        <source>Internet: </source>
        <extracomment>followed by the web site&apos;s address</extracomment>
        <translation>Internet: </translation>
    </message>
    <message>
        <source>E-mail: </source>
        <extracomment>followed by the mail address</extracomment>
        <translation>E-Mail: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Acknowledgments </source>
        <translation>&amp;Danksagungen </translation>
    </message>
    <message>
        <source>&amp;Web Site</source>
        <translation>&amp;Website</translation>
    </message>
    <message>
        <source>&amp;E-mail</source>
        <translation>&amp;E-Mail</translation>
    </message>
    <message>
        <source>Can&apos;t execute default browser</source>
        <translation>Der Standardbrowser kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>Can&apos;t execute default emailer</source>
        <translation>Das Standard-E-Mail-Programm kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>Quillotrope logo</source>
        <translation>Quillotrope-Logo</translation>
    </message>
</context>
<context>
    <name>AlsaMixerDevice</name>
    <message>
        <source>ALSA, device &quot;%1&quot;</source>
        <translation>ALSA, Gerät „%1“</translation>
    </message>
</context>
<context>
    <name>AlsaOutputList</name>
    <message>
        <source>Default device</source>
        <translation>Standardgerät</translation>
    </message>
    <message>
        <source>Card %1</source>
        <translation>Karte %1</translation>
    </message>
</context>
<context>
    <name>ApplicationsMenu</name>
    <message>
        <source>No application is playing sound</source>
        <extracomment>The Applications submenu while no program plays sound</extracomment>
        <translation>Keine Anwendung gibt Ton wieder</translation>
    </message>
    <message>
        <source>Show hidden applications</source>
        <translation>Ausgeblendete Anwendungen anzeigen</translation>
    </message>
    <message>
        <source>%1, %2 %, muted</source>
        <extracomment>An application in the Applications submenu: %1 its name, %2 its volume in percent</extracomment>
        <translation>%1, %2&#xa0;%, stumm</translation>
    </message>
    <message>
        <source>%1, %2 %</source>
        <extracomment>An application in the Applications submenu: %1 its name, %2 its volume in percent</extracomment>
        <translation>%1, %2&#xa0;%</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Hide from this list</source>
        <translation>In dieser Liste ausblenden</translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>A volume in the Applications submenu, in percent</extracomment>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>Default, through the software tone</source>
        <extracomment>The default output, for one application&apos;s streams</extracomment>
        <translation>Standard, über die Software-Klangregelung</translation>
    </message>
    <message>
        <source>Default</source>
        <extracomment>The default output, for one application&apos;s streams</extracomment>
        <translation>Standard</translation>
    </message>
    <message>
        <source>%1, around the software tone</source>
        <translation>%1, an der Software-Klangregelung vorbei</translation>
    </message>
    <message>
        <source>System sounds</source>
        <translation>Systemklänge</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>The start-up entry %1 could not be removed.</source>
        <translation>Der Autostart-Eintrag %1 konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <source>The folder for %1 could not be created.</source>
        <translation>Der Ordner für %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The start-up entry %1 could not be written: %2</source>
        <translation>Der Autostart-Eintrag %1 konnte nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Sets volume, balance, treble and bass from a small skinned window or the tray.</source>
        <translation>Stellt Lautstärke, Balance, Höhen und Bässe in einem kleinen Fenster mit eigener Oberfläche oder im Systemabschnitt der Kontrollleiste ein.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Use this sound system: pulse, alsa or alsa:DEVICE (as the QUILLOTROPE_MIXER environment variable does).</source>
        <translation>Dieses Soundsystem verwenden: pulse, alsa oder alsa:GERÄT (wie die Umgebungsvariable QUILLOTROPE_MIXER).</translation>
    </message>
    <message>
        <source>system</source>
        <extracomment>the value of --mixer in the help: pulse, alsa or alsa:DEVICE</extracomment>
        <translation>System</translation>
    </message>
    <message>
        <source>Start another copy even when one is running (by default a second start brings the running copy&apos;s window to the front).</source>
        <translation>Eine weitere Instanz starten, auch wenn schon eine läuft (sonst holt ein zweiter Start das Fenster der laufenden Instanz nach vorn).</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>Unerwartetes Argument: %1</translation>
    </message>
    <message>
        <source>Unknown sound system &quot;%1&quot;: use pulse, alsa or alsa:DEVICE.</source>
        <translation>Unbekanntes Soundsystem „%1“: pulse, alsa oder alsa:GERÄT verwenden.</translation>
    </message>
</context>
<context>
    <name>ControlInput</name>
    <message>
        <source>Another program already uses the keyboard&apos;s volume keys, so Quillotrope leaves them to it.</source>
        <translation>Ein anderes Programm verwendet bereits die Lautstärketasten der Tastatur, daher überlässt Quillotrope sie ihm.</translation>
    </message>
</context>
<context>
    <name>DiagnosticDialog</name>
    <message>
        <source>Quillotrope: start-up diagnostic</source>
        <translation>Quillotrope: Diagnose beim Start</translation>
    </message>
    <message>
        <source>Tone adjustments hardware is not detected.</source>
        <translation>Es wurde keine Hardware zur Klangregelung erkannt.</translation>
    </message>
    <message>
        <source>Probably, sound card is not capable or drivers </source>
        <extracomment>the first of two lines of one sentence</extracomment>
        <translation>Wahrscheinlich kann die Soundkarte das nicht, oder die Treiber </translation>
    </message>
    <message>
        <source>are not properly set.</source>
        <extracomment>the second of two lines of one sentence</extracomment>
        <translation>sind nicht richtig eingerichtet.</translation>
    </message>
    <message>
        <source>Quillotrope 1.07 allows to adjust volume and balance,</source>
        <extracomment>the first of two lines of one sentence</extracomment>
        <translation>Mit Quillotrope 1.07 lassen sich Lautstärke und Balance einstellen,</translation>
    </message>
    <message>
        <source>use mute, normalization and presets with current configuration. </source>
        <extracomment>the second of two lines of one sentence</extracomment>
        <translation>sowie Stummschaltung, Normalisierung und Voreinstellungen nutzen. </translation>
    </message>
    <message>
        <source>Software tone adjustments will be available in the future releases.</source>
        <translation>Eine Klangregelung per Software wird in künftigen Versionen verfügbar sein.</translation>
    </message>
    <message>
        <source>Do not display this message in the future</source>
        <translation>Diese Meldung künftig nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Another copy of Quillotrope runs the software tone adjustments.</source>
        <translation>Eine andere Instanz von Quillotrope betreibt die Klangregelung per Software.</translation>
    </message>
    <message>
        <source>Treble and bass are adjusted in its window.</source>
        <translation>Höhen und Bässe werden in deren Fenster eingestellt.</translation>
    </message>
</context>
<context>
    <name>GraphicalSession</name>
    <message>
        <source>Quillotrope is a desktop program and needs a graphical session (DISPLAY or WAYLAND_DISPLAY).</source>
        <translation>Quillotrope ist ein Desktop-Programm und benötigt eine grafische Sitzung (DISPLAY oder WAYLAND_DISPLAY).</translation>
    </message>
    <message>
        <source>Quillotrope: the display platform &quot;%1&quot; is not available (available: %2).</source>
        <extracomment>%1 is the platform asked for, %2 the list of those that are available</extracomment>
        <translation>Quillotrope: Die Anzeigeplattform „%1“ ist nicht verfügbar (verfügbar: %2).</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Quillotrope Help</source>
        <translation>Quillotrope-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head&gt;&lt;title&gt;Topic not found&lt;/title&gt;&lt;/head&gt;&lt;body&gt;&lt;p&gt;There is no help topic for this item.&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%1&quot;&gt;Contents&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head&gt;&lt;title&gt;Thema nicht gefunden&lt;/title&gt;&lt;/head&gt;&lt;body&gt;&lt;p&gt;Zu diesem Element gibt es kein Hilfethema.&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%1&quot;&gt;Inhalt&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>HoverHint</name>
    <message>
        <source>Drag</source>
        <extracomment>tooltip of the window&apos;s top strip, by which the window is dragged</extracomment>
        <translation>Ziehen</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Store...</source>
        <translation>Speichern...</translation>
    </message>
    <message>
        <source>Treble</source>
        <translation>Höhen</translation>
    </message>
    <message>
        <source>Treble - na</source>
        <extracomment>&quot;na&quot;: not available, the sound card has no treble control</extracomment>
        <translation>Höhen - n. v.</translation>
    </message>
    <message>
        <source>Bass</source>
        <translation>Bässe</translation>
    </message>
    <message>
        <source>Bass - na</source>
        <extracomment>&quot;na&quot;: not available, the sound card has no bass control</extracomment>
        <translation>Bässe - n. v.</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>Normalisieren</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stummschalten</translation>
    </message>
    <message>
        <source>Volume/Bal</source>
        <extracomment>tooltip of the sound disc, which sets the volume and the balance</extracomment>
        <translation>Lautstärke/Balance</translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <source>Information</source>
        <extracomment>a message box&apos;s title</extracomment>
        <translation>Information</translation>
    </message>
    <message>
        <source>Can&apos;t execute %1</source>
        <extracomment>%1 is the command; the reason follows on the next line</extracomment>
        <translation>%1 kann nicht ausgeführt werden</translation>
    </message>
    <message>
        <source>Can not execute Control Panel Applet</source>
        <translation>Die Systemeinstellungen für den Ton können nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The operating system is out of memory or resources</source>
        <translation>Dem Betriebssystem fehlt es an Speicher oder Ressourcen</translation>
    </message>
    <message>
        <source>The specified file was not found</source>
        <translation>Die angegebene Datei wurde nicht gefunden</translation>
    </message>
    <message>
        <source>The specified path was not found</source>
        <translation>Der angegebene Pfad wurde nicht gefunden</translation>
    </message>
    <message>
        <source>The operating system denied access to the specified file</source>
        <translation>Das Betriebssystem hat den Zugriff auf die angegebene Datei verweigert</translation>
    </message>
    <message>
        <source>There was not enough memory to complete the operation</source>
        <translation>Der Speicher reichte nicht aus, um den Vorgang abzuschließen</translation>
    </message>
    <message>
        <source>The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)</source>
        <translation>Die .EXE-Datei ist ungültig (keine Win32-.EXE oder Fehler im .EXE-Abbild)</translation>
    </message>
    <message>
        <source>A sharing violation occurred</source>
        <translation>Es ist eine Freigabeverletzung aufgetreten</translation>
    </message>
    <message>
        <source>The filename association is incomplete or invalid</source>
        <translation>Die Zuordnung des Dateinamens ist unvollständig oder ungültig</translation>
    </message>
    <message>
        <source>The DDE transaction could not be completed because the request timed out</source>
        <translation>Die DDE-Transaktion konnte nicht abgeschlossen werden, weil die Anfrage zu lange gedauert hat</translation>
    </message>
    <message>
        <source>The DDE transaction failed</source>
        <translation>Die DDE-Transaktion ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>The DDE transaction could not be completed because other DDE transactions were being processed</source>
        <translation>Die DDE-Transaktion konnte nicht abgeschlossen werden, weil andere DDE-Transaktionen bearbeitet wurden</translation>
    </message>
    <message>
        <source>There is no application associated with the given filename extension</source>
        <translation>Der angegebenen Dateiendung ist kein Programm zugeordnet</translation>
    </message>
    <message>
        <source>The specified dynamic-link library was not found</source>
        <translation>Die angegebene Programmbibliothek wurde nicht gefunden</translation>
    </message>
    <message>
        <source>This desktop has no sound mixer for it to start.</source>
        <translation>Auf diesem Desktop gibt es keinen Mixer, den er starten könnte.</translation>
    </message>
    <message>
        <source>On this desktop it starts the sound mixer %1.</source>
        <extracomment>%1 is the program&apos;s file name, such as pavucontrol</extracomment>
        <translation>Auf diesem Desktop startet er den Mixer %1.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Sound card not found</source>
        <translation>Keine Soundkarte gefunden</translation>
    </message>
    <message>
        <source>The setting &quot;%1&quot; could not be saved to %2.</source>
        <extracomment>%1 is the setting&apos;s stored name, %2 the settings file</extracomment>
        <translation>Die Einstellung „%1“ konnte nicht in %2 gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>MicrophoneNotification</name>
    <message>
        <source>Microphone muted</source>
        <translation>Mikrofon stummgeschaltet</translation>
    </message>
    <message>
        <source>Microphone on</source>
        <translation>Mikrofon an</translation>
    </message>
    <message>
        <source>The microphone is muted</source>
        <translation>Das Mikrofon ist stummgeschaltet</translation>
    </message>
    <message>
        <source>%1 is recording from a muted microphone.</source>
        <extracomment>The reminder&apos;s text: %1 is the name of the program that started recording</extracomment>
        <translation>%1 nimmt von einem stummgeschalteten Mikrofon auf.</translation>
    </message>
</context>
<context>
    <name>MixerComponent</name>
    <message>
        <source>System</source>
        <extracomment>the kind of error in &quot;Multimedia %1 Error&quot;: a system error</extracomment>
        <translation>System</translation>
    </message>
    <message>
        <source>Mixer</source>
        <extracomment>the kind of error in &quot;Multimedia %1 Error&quot;: a mixer error</extracomment>
        <translation>Mixer</translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>the kind of error in &quot;Multimedia %1 Error&quot;: of no known kind</extracomment>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Multimedia %1 Error %2 - %3 in %4</source>
        <extracomment>%1 the kind of error, %2 its number, %3 what it means, %4 the operation that failed</extracomment>
        <translation>Multimedia-Fehler (%1) %2 - %3 in %4</translation>
    </message>
    <message>
        <source>Unspecified error</source>
        <translation>Nicht näher bezeichneter Fehler</translation>
    </message>
    <message>
        <source>Device ID out of range</source>
        <translation>Gerätekennung außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>Driver failed enable</source>
        <translation>Der Treiber ließ sich nicht aktivieren</translation>
    </message>
    <message>
        <source>Device already allocated</source>
        <translation>Das Gerät ist bereits belegt</translation>
    </message>
    <message>
        <source>Device handle is invalid</source>
        <translation>Das Geräte-Handle ist ungültig</translation>
    </message>
    <message>
        <source>No device driver present</source>
        <translation>Kein Gerätetreiber vorhanden</translation>
    </message>
    <message>
        <source>Memory allocation error</source>
        <translation>Fehler bei der Speicherzuweisung</translation>
    </message>
    <message>
        <source>Function isn&apos;t supported</source>
        <translation>Die Funktion wird nicht unterstützt</translation>
    </message>
    <message>
        <source>Error value out of range</source>
        <translation>Fehlerwert außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>Invalid flag passed</source>
        <translation>Ungültiges Flag übergeben</translation>
    </message>
    <message>
        <source>Invalid parameter passed</source>
        <translation>Ungültiger Parameter übergeben</translation>
    </message>
    <message>
        <source>Handle being used simultaneously on another thread (eg callback)</source>
        <translation>Das Handle wird gleichzeitig in einem anderen Thread verwendet (z. B. Callback)</translation>
    </message>
    <message>
        <source>Specified alias not found</source>
        <translation>Der angegebene Alias wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Bad registry database</source>
        <translation>Fehlerhafte Registrierungsdatenbank</translation>
    </message>
    <message>
        <source>Registry key not found</source>
        <translation>Registrierungsschlüssel nicht gefunden</translation>
    </message>
    <message>
        <source>Registry read error</source>
        <translation>Fehler beim Lesen der Registrierung</translation>
    </message>
    <message>
        <source>Registry write error</source>
        <translation>Fehler beim Schreiben der Registrierung</translation>
    </message>
    <message>
        <source>Registry delete error</source>
        <translation>Fehler beim Löschen in der Registrierung</translation>
    </message>
    <message>
        <source>Registry value not found</source>
        <translation>Registrierungswert nicht gefunden</translation>
    </message>
    <message>
        <source>Driver does not call DriverCallback</source>
        <translation>Der Treiber ruft DriverCallback nicht auf</translation>
    </message>
    <message>
        <source>Invalid Mixer Line</source>
        <translation>Ungültige Mixer-Leitung</translation>
    </message>
    <message>
        <source>Invalid Mixer Control</source>
        <translation>Ungültiges Mixer-Steuerelement</translation>
    </message>
    <message>
        <source>Invalid Mixer Value</source>
        <translation>Ungültiger Mixer-Wert</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Device: %1</source>
        <translation>Gerät: %1</translation>
    </message>
    <message>
        <source>Sound system&apos;s error: %1</source>
        <translation>Fehler des Soundsystems: %1</translation>
    </message>
    <message>
        <source>Can&apos;t find audio output mixer line for %1</source>
        <translation>Keine Mixer-Leitung für die Audioausgabe von %1 gefunden</translation>
    </message>
    <message>
        <source>Can&apos;t find MIDI output source line for %1</source>
        <translation>Keine MIDI-Ausgabequelle für %1 gefunden</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Quillotrope color schemes (*.qcs *.QCS)</source>
        <translation>Quillotrope-Farbschemata (*.qcs *.QCS)</translation>
    </message>
    <message>
        <source>Quillotrope color scheme (*.qcs)</source>
        <translation>Quillotrope-Farbschema (*.qcs)</translation>
    </message>
    <message>
        <source>Options</source>
        <extracomment>page of the behaviour options</extracomment>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Scheme</source>
        <extracomment>page of the colour scheme and tray icons</extracomment>
        <translation>Schema</translation>
    </message>
    <message>
        <source>Presets names</source>
        <translation>Namen der Voreinstellungen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Open Quillotrope color scheme file</source>
        <translation>Quillotrope-Farbschema öffnen</translation>
    </message>
    <message>
        <source>Save Quillotrope color scheme file</source>
        <translation>Quillotrope-Farbschema speichern</translation>
    </message>
    <message>
        <source>Select the application file</source>
        <translation>Programmdatei auswählen</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source> Gradient type </source>
        <translation> Verlaufsart </translation>
    </message>
    <message>
        <source>Radial</source>
        <extracomment>names of the disc&apos;s gradient types</extracomment>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Corner</source>
        <translation>Ecke</translation>
    </message>
    <message>
        <source> Tray icon </source>
        <translation> Symbol im Systemabschnitt </translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>the tray icon shown while not muted</extracomment>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Muted</source>
        <extracomment>the tray icon shown while muted</extracomment>
        <translation>Stumm</translation>
    </message>
    <message>
        <source> Colors (drag-n-drop to duplicate) </source>
        <translation> Farben (zum Kopieren ziehen und ablegen) </translation>
    </message>
    <message>
        <source>Background</source>
        <extracomment>colour of the window&apos;s body</extracomment>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>High volume</source>
        <translation>Laut</translation>
    </message>
    <message>
        <source>Mid volume</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Low volume</source>
        <translation>Leise</translation>
    </message>
    <message>
        <source>Sliders</source>
        <extracomment>colour of the treble and bass sliders</extracomment>
        <translation>Regler</translation>
    </message>
    <message>
        <source>Indicator Bkg</source>
        <extracomment>background colour of the dot-matrix readout</extracomment>
        <translation>Anzeige-Hgr.</translation>
    </message>
    <message>
        <source>Indicator</source>
        <extracomment>colour of the dot-matrix readout&apos;s dots</extracomment>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Buttons</source>
        <extracomment>colour of the window&apos;s buttons</extracomment>
        <translation>Knöpfe</translation>
    </message>
    <message>
        <source>Auto-apply</source>
        <translation>Sofort anwenden</translation>
    </message>
    <message>
        <source>Random</source>
        <extracomment>button that makes up a colour scheme by chance</extracomment>
        <translation>Zufall</translation>
    </message>
    <message>
        <source>Load</source>
        <extracomment>button that loads a colour scheme file</extracomment>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>button that saves a colour scheme file</extracomment>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Defaults</source>
        <extracomment>button that restores the default values (of the colours; of the program and menu text)</extracomment>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Scheme name</source>
        <translation>Name des Schemas</translation>
    </message>
    <message>
        <source> Main window </source>
        <translation> Hauptfenster </translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>Show tooltips</source>
        <translation>Kurzinfos anzeigen</translation>
    </message>
    <message>
        <source>Minimize in tray</source>
        <translation>In den Systemabschnitt minimieren</translation>
    </message>
    <message>
        <source>Start Quillotrope when I log in</source>
        <translation>Quillotrope bei der Anmeldung starten</translation>
    </message>
    <message>
        <source> Normalize action </source>
        <translation> Normalisieren setzt zurück </translation>
    </message>
    <message>
        <source>Volume</source>
        <extracomment>what Normalize sets back: the volume, the balance, the bass, the treble</extracomment>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Bass</source>
        <translation>Bässe</translation>
    </message>
    <message>
        <source>Treble</source>
        <translation>Höhen</translation>
    </message>
    <message>
        <source> Stereo </source>
        <translation> Stereo </translation>
    </message>
    <message>
        <source>Reverse</source>
        <extracomment>swaps the left and right channels</extracomment>
        <translation>Vertauschen</translation>
    </message>
    <message>
        <source> Minimize </source>
        <translation> Minimieren </translation>
    </message>
    <message>
        <source>When idle</source>
        <translation>Wenn unbenutzt</translation>
    </message>
    <message>
        <source>sec</source>
        <extracomment>unit after the idle time: seconds</extracomment>
        <translation>s</translation>
    </message>
    <message>
        <source> Tray icon double-click action </source>
        <translation> Doppelklick auf das Symbol </translation>
    </message>
    <message>
        <source>Mute</source>
        <extracomment>what a double click on the tray icon does: mute</extracomment>
        <translation>Stummschalten</translation>
    </message>
    <message>
        <source>Launch the application: </source>
        <translation>Dieses Programm starten: </translation>
    </message>
    <message>
        <source>Menu text:</source>
        <translation>Menütext:</translation>
    </message>
    <message>
        <source> Treble and bass </source>
        <translation> Höhen und Bässe </translation>
    </message>
    <message>
        <source> Keys and tray icon </source>
        <translation> Tasten und Symbol </translation>
    </message>
    <message>
        <source>Use the keyboard&apos;s volume keys</source>
        <translation>Lautstärketasten der Tastatur verwenden</translation>
    </message>
    <message>
        <source>Middle click on the tray icon mutes</source>
        <translation>Mittelklick auf das Symbol schaltet stumm</translation>
    </message>
    <message>
        <source>Mouse wheel over the tray icon sets the volume</source>
        <translation>Mausrad über dem Symbol stellt die Lautstärke ein</translation>
    </message>
    <message>
        <source> Presets names </source>
        <translation> Namen der Voreinstellungen </translation>
    </message>
    <message>
        <source>(Max length is 12 characters)</source>
        <translation>(Höchstens 12 Zeichen)</translation>
    </message>
    <message>
        <source>Software treble and bass</source>
        <translation>Höhen und Bässe per Software</translation>
    </message>
    <message>
        <source>Show a notification when the volume changes while the window is hidden</source>
        <translation>Eine Benachrichtigung zeigen, wenn sich die Lautstärke bei verborgenem Fenster ändert</translation>
    </message>
    <message>
        <source>Tray icon while muted</source>
        <translation>Symbol im Systemabschnitt bei stummem Ton</translation>
    </message>
    <message>
        <source>Tray icon while not muted</source>
        <translation>Symbol im Systemabschnitt bei hörbarem Ton</translation>
    </message>
    <message>
        <source>Icon %1</source>
        <translation>Symbol %1</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Color of the disc at high volume</source>
        <translation>Farbe der Scheibe bei hoher Lautstärke</translation>
    </message>
    <message>
        <source>Color of the disc at mid volume</source>
        <translation>Farbe der Scheibe bei mittlerer Lautstärke</translation>
    </message>
    <message>
        <source>Color of the disc at low volume</source>
        <translation>Farbe der Scheibe bei niedriger Lautstärke</translation>
    </message>
    <message>
        <source>Color of the slider knobs</source>
        <translation>Farbe der Reglerknöpfe</translation>
    </message>
    <message>
        <source>Readout background color</source>
        <translation>Hintergrundfarbe der Anzeige</translation>
    </message>
    <message>
        <source>Readout dot color</source>
        <translation>Punktfarbe der Anzeige</translation>
    </message>
    <message>
        <source>Color of the window&apos;s buttons</source>
        <translation>Farbe der Knöpfe des Fensters</translation>
    </message>
    <message>
        <source>Drag it onto another swatch to give that one the same color</source>
        <translation>Auf ein anderes Farbfeld ziehen, um ihm dieselbe Farbe zu geben</translation>
    </message>
    <message>
        <source>Idle time in seconds</source>
        <translation>Leerlaufzeit in Sekunden</translation>
    </message>
    <message>
        <source>Application to launch</source>
        <translation>Zu startendes Programm</translation>
    </message>
    <message>
        <source>Browse for the application</source>
        <translation>Programm suchen</translation>
    </message>
    <message>
        <source>Menu text</source>
        <translation>Menütext</translation>
    </message>
    <message>
        <source>Name of preset %1</source>
        <translation>Name der Voreinstellung %1</translation>
    </message>
    <message>
        <source>(another program holds them)</source>
        <extracomment>Beside &quot;Use the keyboard&apos;s volume keys&quot;: they are on, but another program holds them now</extracomment>
        <translation>(ein anderes Programm belegt sie)</translation>
    </message>
    <message>
        <source>Volume level icon</source>
        <translation>Symbol mit Lautstärkepegel</translation>
    </message>
    <message>
        <source>Mark the tray icon while the microphone is muted</source>
        <translation>Symbol markieren, solange das Mikrofon stummgeschaltet ist</translation>
    </message>
    <message>
        <source>Loudness follows the volume</source>
        <translation>Loudness folgt der Lautstärke</translation>
    </message>
    <message>
        <source> %</source>
        <extracomment>The unit after the loudness reference&apos;s number</extracomment>
        <translation> %</translation>
    </message>
    <message>
        <source>Loudness reference in percent of the volume</source>
        <translation>Loudness-Bezugspegel in Prozent der Lautstärke</translation>
    </message>
    <message>
        <source>Loudness reference:</source>
        <translation>Loudness-Bezugspegel:</translation>
    </message>
    <message>
        <source>The volume you listen loud at: loudness adds nothing there, and the further you turn the volume below it, the more it lifts bass and treble, as the ear needs.</source>
        <translation>Die Lautstärke, bei der Sie laut hören: Dort fügt Loudness nichts hinzu, und je weiter Sie die Lautstärke darunter drehen, desto mehr hebt sie Bässe und Höhen an, wie es das Gehör braucht.</translation>
    </message>
    <message>
        <source>Unavailable with ALSA: loudness runs in the software tone filter, which PulseAudio and PipeWire run.</source>
        <translation>Mit ALSA nicht verfügbar: Loudness läuft im Software-Klangfilter, den PulseAudio und PipeWire ausführen.</translation>
    </message>
    <message>
        <source> Outputs </source>
        <translation> Ausgänge </translation>
    </message>
    <message>
        <source>Remember treble and bass for each output</source>
        <translation>Höhen und Bässe für jeden Ausgang merken</translation>
    </message>
    <message>
        <source>Switch to a newly connected output</source>
        <translation>Zu einem neu angeschlossenen Ausgang wechseln</translation>
    </message>
</context>
<context>
    <name>PipeWireToneFilter</name>
    <message>
        <source>PipeWire refused the tone filter&apos;s gains (%1)</source>
        <translation>PipeWire hat die Verstärkungswerte des Klangfilters abgelehnt (%1)</translation>
    </message>
    <message>
        <source>PipeWire has no filter-chain module here</source>
        <translation>PipeWire hat hier kein filter-chain-Modul</translation>
    </message>
    <message>
        <source>PipeWire&apos;s filter-chain module refused the filter (%1)</source>
        <translation>Das filter-chain-Modul von PipeWire hat den Filter abgelehnt (%1)</translation>
    </message>
    <message>
        <source>PipeWire could not be set up in this program</source>
        <translation>PipeWire konnte in diesem Programm nicht eingerichtet werden</translation>
    </message>
    <message>
        <source>no PipeWire server answers</source>
        <translation>kein PipeWire-Server antwortet</translation>
    </message>
    <message>
        <source>PipeWire did not answer in time</source>
        <translation>PipeWire hat nicht rechtzeitig geantwortet</translation>
    </message>
</context>
<context>
    <name>PulseMixerDevice</name>
    <message>
        <source>the default server</source>
        <translation>Standardserver</translation>
    </message>
    <message>
        <source>PulseAudio, %1</source>
        <translation>PulseAudio, %1</translation>
    </message>
    <message>
        <source>PulseAudio, output &quot;%1&quot; on %2</source>
        <translation>PulseAudio, Ausgabe „%1“ (%2)</translation>
    </message>
</context>
<context>
    <name>PulseToneFilter</name>
    <message>
        <source>PulseAudio refused the tone filter&apos;s gains (%1)</source>
        <translation>PulseAudio hat die Verstärkungswerte des Klangfilters abgelehnt (%1)</translation>
    </message>
    <message>
        <source>the server is PipeWire, not PulseAudio</source>
        <translation>der Server ist PipeWire, nicht PulseAudio</translation>
    </message>
    <message>
        <source>the PulseAudio server&apos;s D-Bus socket does not answer</source>
        <translation>der D-Bus-Socket des PulseAudio-Servers antwortet nicht</translation>
    </message>
    <message>
        <source>the PulseAudio server cannot load module-dbus-protocol, which changes the gains</source>
        <translation>der PulseAudio-Server kann module-dbus-protocol nicht laden, über das die Verstärkungswerte gesetzt werden</translation>
    </message>
    <message>
        <source>no PulseAudio server answers</source>
        <translation>kein PulseAudio-Server antwortet</translation>
    </message>
    <message>
        <source>PulseAudio did not set up the filter in time</source>
        <translation>PulseAudio hat den Filter nicht rechtzeitig eingerichtet</translation>
    </message>
    <message>
        <source>the PulseAudio server cannot load module-ladspa-sink with the tone plugin %1</source>
        <translation>der PulseAudio-Server kann module-ladspa-sink mit dem Klang-Plugin %1 nicht laden</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
</context>
<context>
    <name>RunningCopy</name>
    <message>
        <source>%1 is not a folder of this user&apos;s own with mode 0700</source>
        <translation>%1 ist kein eigener Ordner dieses Benutzers mit den Rechten 0700</translation>
    </message>
    <message>
        <source>cannot hold the lock %1</source>
        <translation>die Sperre %1 lässt sich nicht halten</translation>
    </message>
    <message>
        <source>cannot listen on %1 (%2)</source>
        <translation>auf %1 kann nicht gelauscht werden (%2)</translation>
    </message>
</context>
<context>
    <name>SchemeFile</name>
    <message>
        <source>it holds %1 bytes, but a color scheme file has %2 (or %3 in the older layout)</source>
        <translation>sie enthält %1 Bytes, ein Farbschema hat aber %2 (oder %3 im älteren Format)</translation>
    </message>
    <message>
        <source>Cannot load the color scheme file %1: %2.</source>
        <translation>Das Farbschema %1 kann nicht geladen werden: %2.</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>die Datei existiert nicht</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>Cannot save the color scheme file %1: it is %2, not a file.</source>
        <translation>Das Farbschema %1 kann nicht gespeichert werden: Es ist %2, keine Datei.</translation>
    </message>
    <message>
        <source>Cannot save the color scheme file %1: the disk is full.</source>
        <translation>Das Farbschema %1 kann nicht gespeichert werden: Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>Cannot save the color scheme file %1: %2.</source>
        <translation>Das Farbschema %1 kann nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>it names tray icon %1, but only icons 0 to %2 exist</source>
        <extracomment>%1 is the index the file names, %2 the highest there is</extracomment>
        <translation>sie nennt das Symbol %1, es gibt aber nur die Symbole 0 bis %2</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>The settings file was damaged and has been kept as %1; Quillotrope started with default settings.</source>
        <translation>Die Einstellungsdatei war beschädigt und wurde als %1 aufbewahrt; Quillotrope wurde mit den Standardeinstellungen gestartet.</translation>
    </message>
    <message>
        <source>The settings file %1 is damaged and could not be kept aside; Quillotrope started with default settings and leaves the file as it is.</source>
        <translation>Die Einstellungsdatei %1 ist beschädigt und konnte nicht beiseitegelegt werden; Quillotrope wurde mit den Standardeinstellungen gestartet und lässt die Datei unverändert.</translation>
    </message>
    <message>
        <source>Quillotrope started with default settings and will not save them there.</source>
        <translation>Quillotrope wurde mit den Standardeinstellungen gestartet und speichert sie dort nicht.</translation>
    </message>
    <message>
        <source>The settings file %1 is missing: it is a link to %2, which does not exist. %3</source>
        <translation>Die Einstellungsdatei %1 fehlt: Sie ist ein Verweis auf %2, das es nicht gibt. %3</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be reached (%2). %3</source>
        <translation>Die Einstellungsdatei %1 ist nicht erreichbar (%2). %3</translation>
    </message>
    <message>
        <source>The settings file %1 is %2, not a file. %3</source>
        <translation>Die Einstellungsdatei %1 ist %2, keine Datei. %3</translation>
    </message>
    <message>
        <source>The settings file %1 is not a file. %2</source>
        <translation>Die Einstellungsdatei %1 ist keine Datei. %2</translation>
    </message>
    <message>
        <source>The settings file %1 is not readable (%2). Quillotrope started with default settings and leaves the file as it is.</source>
        <translation>Die Einstellungsdatei %1 ist nicht lesbar (%2). Quillotrope wurde mit den Standardeinstellungen gestartet und lässt die Datei unverändert.</translation>
    </message>
    <message>
        <source>The settings file %1 is damaged; it is a link to %2, which belongs to another user, so it is left as it is. %3</source>
        <translation>Die Einstellungsdatei %1 ist beschädigt; sie ist ein Verweis auf %2, das einem anderen Benutzer gehört, und bleibt daher unverändert. %3</translation>
    </message>
    <message>
        <source>The settings file %1 is a link to %2, which belongs to another user. Quillotrope read its settings from there but will not save them.</source>
        <translation>Die Einstellungsdatei %1 ist ein Verweis auf %2, das einem anderen Benutzer gehört. Quillotrope hat die Einstellungen von dort gelesen, speichert sie aber nicht.</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>process %1 did not bring its window to the front</source>
        <translation>Prozess %1 hat sein Fenster nicht in den Vordergrund geholt</translation>
    </message>
</context>
<context>
    <name>SoundOutputSearch</name>
    <message>
        <source>%1 (from PULSE_SERVER)</source>
        <translation>%1 (aus PULSE_SERVER)</translation>
    </message>
    <message>
        <source>the default address (XDG_RUNTIME_DIR is not set)</source>
        <translation>der Standardadresse (XDG_RUNTIME_DIR ist nicht gesetzt)</translation>
    </message>
    <message>
        <source>%1 (the default)</source>
        <extracomment>%1 is the server&apos;s address</extracomment>
        <translation>%1 (Standard)</translation>
    </message>
    <message>
        <source>no server answered</source>
        <translation>kein Server hat geantwortet</translation>
    </message>
    <message>
        <source>the server answered but has no output</source>
        <translation>der Server hat geantwortet, hat aber keine Ausgabe</translation>
    </message>
    <message>
        <source>the server has %1 output(s)</source>
        <translation>der Server hat %1 Ausgabe(n)</translation>
    </message>
    <message>
        <source>PulseAudio server at %1: %2.</source>
        <translation>PulseAudio-Server unter %1: %2.</translation>
    </message>
    <message>
        <source>ALSA device &quot;%1&quot;: %2.</source>
        <translation>ALSA-Gerät „%1“: %2.</translation>
    </message>
    <message>
        <source>has playback controls</source>
        <translation>hat Wiedergaberegler</translation>
    </message>
    <message>
        <source>no playback control, or it cannot be opened</source>
        <translation>kein Wiedergaberegler, oder es lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>ALSA sound cards of the kernel: none.</source>
        <translation>ALSA-Soundkarten des Kernels: keine.</translation>
    </message>
    <message>
        <source>ALSA sound cards of the kernel: %1.</source>
        <translation>ALSA-Soundkarten des Kernels: %1.</translation>
    </message>
    <message>
        <source>--mixer %1: only this sound system was looked at.</source>
        <translation>--mixer %1: Nur dieses Soundsystem wurde geprüft.</translation>
    </message>
    <message>
        <source>%1=%2: only this sound system was looked at.</source>
        <translation>%1=%2: Nur dieses Soundsystem wurde geprüft.</translation>
    </message>
    <message>
        <source>%1=%2 is ignored: it is not pulse, alsa or alsa:DEVICE.</source>
        <translation>%1=%2 wird ignoriert: Es ist nicht pulse, alsa oder alsa:GERÄT.</translation>
    </message>
    <message>
        <source>QUILLOTROPE_MIXER is not set: PulseAudio was tried first, then ALSA.</source>
        <translation>QUILLOTROPE_MIXER ist nicht gesetzt: Zuerst wurde PulseAudio versucht, dann ALSA.</translation>
    </message>
</context>
<context>
    <name>ToneFilter</name>
    <message>
        <source>another copy of Quillotrope (process %1) runs its filter</source>
        <translation>eine andere Instanz von Quillotrope (Prozess %1) betreibt ihren Filter</translation>
    </message>
    <message>
        <source>another sink is named %1</source>
        <translation>ein anderes Ausgabegerät heißt bereits %1</translation>
    </message>
    <message>
        <source>a filter is left alone whose copy of Quillotrope (process %1) runs but does not answer</source>
        <translation>ein Filter bleibt unberührt, dessen Instanz von Quillotrope (Prozess %1) läuft, aber nicht antwortet</translation>
    </message>
</context>
<context>
    <name>ToneFilterMixerDevice</name>
    <message>
        <source>Quillotrope: software treble and bass are off: %1.</source>
        <extracomment>%1 says why, in a few words</extracomment>
        <translation>Quillotrope: Höhen und Bässe per Software sind aus: %1.</translation>
    </message>
</context>
<context>
    <name>TonePlugin</name>
    <message>
        <source>the tone plugin %1 is not installed in %2</source>
        <translation>das Klang-Plugin %1 ist nicht in %2 installiert</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Mute</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Optionen...</translation>
    </message>
    <message>
        <source>Multimedia...</source>
        <translation>Multimedia...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Restore</source>
        <extracomment>menu command that brings the hidden window back</extracomment>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Minimize</source>
        <extracomment>menu command that hides the window to the tray</extracomment>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>No microphone found</source>
        <translation>Kein Mikrofon gefunden</translation>
    </message>
    <message>
        <source>Mute microphone</source>
        <translation>Mikrofon stummschalten</translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>a level of the microphone in percent</extracomment>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Applications</source>
        <translation>Anwendungen</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Loudness</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <extracomment>an output and its active port, as in &quot;Built-in Audio — Headphones&quot;</extracomment>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>%1 (your choice, not connected)</source>
        <extracomment>the output the user chose, unplugged: the sound plays on the checked one meanwhile</extracomment>
        <translation>%1 (Ihre Wahl, nicht angeschlossen)</translation>
    </message>
</context>
<context>
    <name>TrayTooltip</name>
    <message>
        <source>Quillotrope: muted</source>
        <translation>Quillotrope: stumm</translation>
    </message>
    <message>
        <source>Quillotrope: volume %1 %, balance left %2</source>
        <extracomment>%1 is the volume in percent, %2 how far the balance leans to the left</extracomment>
        <translation>Quillotrope: Lautstärke %1&#xa0;%, Balance links %2</translation>
    </message>
    <message>
        <source>Quillotrope: volume %1 %, balance right %2</source>
        <extracomment>%1 is the volume in percent, %2 how far the balance leans to the right</extracomment>
        <translation>Quillotrope: Lautstärke %1&#xa0;%, Balance rechts %2</translation>
    </message>
    <message>
        <source>Quillotrope: volume %1 %</source>
        <extracomment>%1 is the volume in percent</extracomment>
        <translation>Quillotrope: Lautstärke %1&#xa0;%</translation>
    </message>
    <message>
        <source>Microphone muted</source>
        <translation>Mikrofon stummgeschaltet</translation>
    </message>
    <message>
        <source>%1, loudness on</source>
        <extracomment>%1 is the rest of the tooltip&apos;s first line (&quot;Quillotrope: volume 40 %&quot;); loudness follows the volume</extracomment>
        <translation>%1, Loudness an</translation>
    </message>
</context>
<context>
    <name>VolumeNotification</name>
    <message>
        <source>Volume %1 %</source>
        <extracomment>The desktop notification&apos;s title: %1 is the volume in percent.</extracomment>
        <translation>Lautstärke %1&#xa0;%</translation>
    </message>
    <message>
        <source>Muted</source>
        <extracomment>The desktop notification&apos;s title while the sound is muted.</extracomment>
        <translation>Stummgeschaltet</translation>
    </message>
    <message>
        <source>%1 muted</source>
        <extracomment>An application muted from the tray menu: %1 its name</extracomment>
        <translation>%1 stumm</translation>
    </message>
    <message>
        <source>%1 %2 %</source>
        <extracomment>An application&apos;s volume changed from the tray menu: %1 its name, %2 the volume in percent</extracomment>
        <translation>%1 %2&#xa0;%</translation>
    </message>
</context>
<context>
    <name>WindowControls</name>
    <message>
        <source>Readout</source>
        <extracomment>what the dot-matrix display at the top of the window is, for screen readers</extracomment>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>While on, a preset button stores the sound as it is now instead of recalling it</source>
        <translation>Solange eingeschaltet, speichert ein Voreinstellungsknopf den jetzigen Klang, statt ihn abzurufen</translation>
    </message>
    <message>
        <source>na: this output has no treble control</source>
        <translation>na: dieser Ausgang hat keine Höhenregelung</translation>
    </message>
    <message>
        <source>na: this output has no bass control</source>
        <translation>na: dieser Ausgang hat keine Bassregelung</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>na: this output has no volume control</source>
        <translation>na: dieser Ausgang hat keine Lautstärkeregelung</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>na: this output has no mute control</source>
        <translation>na: dieser Ausgang hat keine Stummschaltung</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Try &apos;quillotrope --help&apos;.</source>
        <translation>Siehe &apos;quillotrope --help&apos;.</translation>
    </message>
    <message>
        <source>a copy is already running but does not answer (%1)</source>
        <translation>eine Instanz läuft bereits, antwortet aber nicht (%1)</translation>
    </message>
    <message>
        <source>later starts cannot reach this copy (%1)</source>
        <translation>spätere Starts können diese Instanz nicht erreichen (%1)</translation>
    </message>
</context>
</TS>
