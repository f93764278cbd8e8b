<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AboutBox</name>
    <message>
        <source>About Quillotrope</source>
        <translation>À propos de Quillotrope</translation>
    </message>
    <message>
        <source>Internet: </source>
        <extracomment>followed by the web site&apos;s address</extracomment>
        <translation>Internet&#xa0;: </translation>
    </message>
    <message>
        <source>E-mail: </source>
        <extracomment>followed by the mail address</extracomment>
        <translation>Courriel&#xa0;: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Acknowledgments </source>
        <translation>&amp;Remerciements </translation>
    </message>
    <message>
        <source>&amp;Web Site</source>
        <translation>Site &amp;Web</translation>
    </message>
    <message>
        <source>&amp;E-mail</source>
        <translation>&amp;Courriel</translation>
    </message>
    <message>
        <source>Can&apos;t execute default browser</source>
        <translation>Impossible de lancer le navigateur par défaut</translation>
    </message>
    <message>
        <source>Can&apos;t execute default emailer</source>
        <translation>Impossible de lancer le logiciel de courriel par défaut</translation>
    </message>
    <message>
        <source>Quillotrope logo</source>
        <translation>Logo de Quillotrope</translation>
    </message>
</context>
<context>
    <name>AlsaMixerDevice</name>
    <message>
        <source>ALSA, device &quot;%1&quot;</source>
        <translation>ALSA, périphérique «&#xa0;%1&#xa0;»</translation>
    </message>
</context>
<context>
    <name>AlsaOutputList</name>
    <message>
        <source>Default device</source>
        <translation>Périphérique par défaut</translation>
    </message>
    <message>
        <source>Card %1</source>
        <translation>Carte %1</translation>
    </message>
</context>
<context>
    <name>ApplicationsMenu</name>
    <message>
        <source>No application is playing sound</source>
        <extracomment>The Applications submenu while no program plays sound</extracomment>
        <translation>Aucune application ne joue de son</translation>
    </message>
    <message>
        <source>Show hidden applications</source>
        <translation>Afficher les applications masquées</translation>
    </message>
    <message>
        <source>%1, %2 %, muted</source>
        <extracomment>An application in the Applications submenu: %1 its name, %2 its volume in percent</extracomment>
        <translation>%1, %2&#xa0;%, en sourdine</translation>
    </message>
    <message>
        <source>%1, %2 %</source>
        <extracomment>An application in the Applications submenu: %1 its name, %2 its volume in percent</extracomment>
        <translation>%1, %2&#xa0;%</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Sourdine</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Hide from this list</source>
        <translation>Masquer de cette liste</translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>A volume in the Applications submenu, in percent</extracomment>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>Default, through the software tone</source>
        <extracomment>The default output, for one application&apos;s streams</extracomment>
        <translation>Par défaut, par le réglage logiciel de la tonalité</translation>
    </message>
    <message>
        <source>Default</source>
        <extracomment>The default output, for one application&apos;s streams</extracomment>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>%1, around the software tone</source>
        <translation>%1, sans le réglage logiciel de la tonalité</translation>
    </message>
    <message>
        <source>System sounds</source>
        <translation>Sons système</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>The start-up entry %1 could not be removed.</source>
        <translation>L’entrée de démarrage %1 n’a pas pu être supprimée.</translation>
    </message>
    <message>
        <source>The folder for %1 could not be created.</source>
        <translation>Le dossier de %1 n’a pas pu être créé.</translation>
    </message>
    <message>
        <source>The start-up entry %1 could not be written: %2</source>
        <translation>L’entrée de démarrage %1 n’a pas pu être écrite&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Sets volume, balance, treble and bass from a small skinned window or the tray.</source>
        <translation>Règle le volume, la balance, les aigus et les graves depuis une petite fenêtre habillée ou la zone de notification.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Affiche cette aide et quitte.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Affiche la version et quitte.</translation>
    </message>
    <message>
        <source>Use this sound system: pulse, alsa or alsa:DEVICE (as the QUILLOTROPE_MIXER environment variable does).</source>
        <translation>Utilise ce système audio&#xa0;: pulse, alsa ou alsa:PÉRIPHÉRIQUE (comme la variable d’environnement QUILLOTROPE_MIXER).</translation>
    </message>
    <message>
        <source>system</source>
        <extracomment>the value of --mixer in the help: pulse, alsa or alsa:DEVICE</extracomment>
        <translation>système</translation>
    </message>
    <message>
        <source>Start another copy even when one is running (by default a second start brings the running copy&apos;s window to the front).</source>
        <translation>Lance une autre instance même si une instance est déjà en cours (par défaut, un second lancement met au premier plan la fenêtre de l’instance en cours).</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>Argument inattendu&#xa0;: %1</translation>
    </message>
    <message>
        <source>Unknown sound system &quot;%1&quot;: use pulse, alsa or alsa:DEVICE.</source>
        <translation>Système audio inconnu «&#xa0;%1&#xa0;»&#xa0;: utilisez pulse, alsa ou alsa:PÉRIPHÉRIQUE.</translation>
    </message>
</context>
<context>
    <name>ControlInput</name>
    <message>
        <source>Another program already uses the keyboard&apos;s volume keys, so Quillotrope leaves them to it.</source>
        <translation>Un autre programme utilise déjà les touches de volume du clavier&#xa0;; Quillotrope les lui laisse.</translation>
    </message>
</context>
<context>
    <name>DiagnosticDialog</name>
    <message>
        <source>Quillotrope: start-up diagnostic</source>
        <translation>Quillotrope&#xa0;: diagnostic au démarrage</translation>
    </message>
    <message>
        <source>Tone adjustments hardware is not detected.</source>
        <translation>Aucun matériel de réglage de tonalité n’a été détecté.</translation>
    </message>
    <message>
        <source>Probably, sound card is not capable or drivers </source>
        <extracomment>the first of two lines of one sentence</extracomment>
        <translation>La carte son n’en est probablement pas capable, ou les pilotes </translation>
    </message>
    <message>
        <source>are not properly set.</source>
        <extracomment>the second of two lines of one sentence</extracomment>
        <translation>ne sont pas correctement configurés.</translation>
    </message>
    <message>
        <source>Quillotrope 1.07 allows to adjust volume and balance,</source>
        <extracomment>the first of two lines of one sentence</extracomment>
        <translation>Quillotrope 1.07 permet de régler le volume et la balance,</translation>
    </message>
    <message>
        <source>use mute, normalization and presets with current configuration. </source>
        <extracomment>the second of two lines of one sentence</extracomment>
        <translation>et d’utiliser la sourdine, la normalisation et les préréglages avec cette configuration. </translation>
    </message>
    <message>
        <source>Software tone adjustments will be available in the future releases.</source>
        <translation>Le réglage logiciel de la tonalité sera disponible dans les prochaines versions.</translation>
    </message>
    <message>
        <source>Do not display this message in the future</source>
        <translation>Ne plus afficher ce message</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Another copy of Quillotrope runs the software tone adjustments.</source>
        <translation>Une autre instance de Quillotrope assure le réglage logiciel de la tonalité.</translation>
    </message>
    <message>
        <source>Treble and bass are adjusted in its window.</source>
        <translation>Les aigus et les graves se règlent dans sa fenêtre.</translation>
    </message>
</context>
<context>
    <name>GraphicalSession</name>
    <message>
        <source>Quillotrope is a desktop program and needs a graphical session (DISPLAY or WAYLAND_DISPLAY).</source>
        <translation>Quillotrope est un programme de bureau et a besoin d’une session graphique (DISPLAY ou WAYLAND_DISPLAY).</translation>
    </message>
    <message>
        <source>Quillotrope: the display platform &quot;%1&quot; is not available (available: %2).</source>
        <extracomment>%1 is the platform asked for, %2 the list of those that are available</extracomment>
        <translation>Quillotrope&#xa0;: la plateforme d’affichage «&#xa0;%1&#xa0;» n’est pas disponible (disponibles&#xa0;: %2).</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Quillotrope Help</source>
        <translation>Aide de Quillotrope</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Précédent</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head&gt;&lt;title&gt;Topic not found&lt;/title&gt;&lt;/head&gt;&lt;body&gt;&lt;p&gt;There is no help topic for this item.&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%1&quot;&gt;Contents&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head&gt;&lt;title&gt;Rubrique introuvable&lt;/title&gt;&lt;/head&gt;&lt;body&gt;&lt;p&gt;Il n’y a pas de rubrique d’aide pour cet élément.&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%1&quot;&gt;Sommaire&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>HoverHint</name>
    <message>
        <source>Drag</source>
        <extracomment>tooltip of the window&apos;s top strip, by which the window is dragged</extracomment>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Store...</source>
        <translation>Mémoriser...</translation>
    </message>
    <message>
        <source>Treble</source>
        <translation>Aigus</translation>
    </message>
    <message>
        <source>Treble - na</source>
        <extracomment>&quot;na&quot;: not available, the sound card has no treble control</extracomment>
        <translation>Aigus - n. d.</translation>
    </message>
    <message>
        <source>Bass</source>
        <translation>Graves</translation>
    </message>
    <message>
        <source>Bass - na</source>
        <extracomment>&quot;na&quot;: not available, the sound card has no bass control</extracomment>
        <translation>Graves - n. d.</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>Normaliser</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Couper le son</translation>
    </message>
    <message>
        <source>Volume/Bal</source>
        <extracomment>tooltip of the sound disc, which sets the volume and the balance</extracomment>
        <translation>Volume/Balance</translation>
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
        <translation>Impossible d’exécuter %1</translation>
    </message>
    <message>
        <source>Can not execute Control Panel Applet</source>
        <translation>Impossible d’ouvrir les paramètres du son</translation>
    </message>
    <message>
        <source>The operating system is out of memory or resources</source>
        <translation>Le système d’exploitation manque de mémoire ou de ressources</translation>
    </message>
    <message>
        <source>The specified file was not found</source>
        <translation>Le fichier indiqué est introuvable</translation>
    </message>
    <message>
        <source>The specified path was not found</source>
        <translation>Le chemin indiqué est introuvable</translation>
    </message>
    <message>
        <source>The operating system denied access to the specified file</source>
        <translation>Le système d’exploitation a refusé l’accès au fichier indiqué</translation>
    </message>
    <message>
        <source>There was not enough memory to complete the operation</source>
        <translation>La mémoire était insuffisante pour terminer l’opération</translation>
    </message>
    <message>
        <source>The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)</source>
        <translation>Le fichier .EXE n’est pas valide (pas un .EXE Win32 ou image .EXE erronée)</translation>
    </message>
    <message>
        <source>A sharing violation occurred</source>
        <translation>Une violation de partage s’est produite</translation>
    </message>
    <message>
        <source>The filename association is incomplete or invalid</source>
        <translation>L’association du nom de fichier est incomplète ou non valide</translation>
    </message>
    <message>
        <source>The DDE transaction could not be completed because the request timed out</source>
        <translation>La transaction DDE n’a pas pu aboutir car le délai de la requête a expiré</translation>
    </message>
    <message>
        <source>The DDE transaction failed</source>
        <translation>La transaction DDE a échoué</translation>
    </message>
    <message>
        <source>The DDE transaction could not be completed because other DDE transactions were being processed</source>
        <translation>La transaction DDE n’a pas pu aboutir car d’autres transactions DDE étaient en cours</translation>
    </message>
    <message>
        <source>There is no application associated with the given filename extension</source>
        <translation>Aucune application n’est associée à l’extension de fichier indiquée</translation>
    </message>
    <message>
        <source>The specified dynamic-link library was not found</source>
        <translation>La bibliothèque dynamique indiquée est introuvable</translation>
    </message>
    <message>
        <source>This desktop has no sound mixer for it to start.</source>
        <translation>Ce bureau n’a pas de mélangeur audio qu’elle puisse lancer.</translation>
    </message>
    <message>
        <source>On this desktop it starts the sound mixer %1.</source>
        <extracomment>%1 is the program&apos;s file name, such as pavucontrol</extracomment>
        <translation>Sur ce bureau, elle lance le mélangeur audio %1.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Sound card not found</source>
        <translation>Carte son introuvable</translation>
    </message>
    <message>
        <source>The setting &quot;%1&quot; could not be saved to %2.</source>
        <extracomment>%1 is the setting&apos;s stored name, %2 the settings file</extracomment>
        <translation>Le réglage «&#xa0;%1&#xa0;» n’a pas pu être enregistré dans %2.</translation>
    </message>
</context>
<context>
    <name>MicrophoneNotification</name>
    <message>
        <source>Microphone muted</source>
        <translation>Micro coupé</translation>
    </message>
    <message>
        <source>Microphone on</source>
        <translation>Micro activé</translation>
    </message>
    <message>
        <source>The microphone is muted</source>
        <translation>Le micro est coupé</translation>
    </message>
    <message>
        <source>%1 is recording from a muted microphone.</source>
        <extracomment>The reminder&apos;s text: %1 is the name of the program that started recording</extracomment>
        <translation>%1 enregistre depuis un micro coupé.</translation>
    </message>
</context>
<context>
    <name>MixerComponent</name>
    <message>
        <source>System</source>
        <extracomment>the kind of error in &quot;Multimedia %1 Error&quot;: a system error</extracomment>
        <translation>Système</translation>
    </message>
    <message>
        <source>Mixer</source>
        <extracomment>the kind of error in &quot;Multimedia %1 Error&quot;: a mixer error</extracomment>
        <translation>Mélangeur</translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>the kind of error in &quot;Multimedia %1 Error&quot;: of no known kind</extracomment>
        <translation>Inconnue</translation>
    </message>
    <message>
        <source>Multimedia %1 Error %2 - %3 in %4</source>
        <extracomment>%1 the kind of error, %2 its number, %3 what it means, %4 the operation that failed</extracomment>
        <translation>Erreur multimédia (%1) %2 - %3 dans %4</translation>
    </message>
    <message>
        <source>Unspecified error</source>
        <translation>Erreur non précisée</translation>
    </message>
    <message>
        <source>Device ID out of range</source>
        <translation>Identifiant de périphérique hors limites</translation>
    </message>
    <message>
        <source>Driver failed enable</source>
        <translation>Le pilote n’a pas pu être activé</translation>
    </message>
    <message>
        <source>Device already allocated</source>
        <translation>Le périphérique est déjà utilisé</translation>
    </message>
    <message>
        <source>Device handle is invalid</source>
        <translation>Le descripteur de périphérique n’est pas valide</translation>
    </message>
    <message>
        <source>No device driver present</source>
        <translation>Aucun pilote de périphérique présent</translation>
    </message>
    <message>
        <source>Memory allocation error</source>
        <translation>Erreur d’allocation mémoire</translation>
    </message>
    <message>
        <source>Function isn&apos;t supported</source>
        <translation>Fonction non prise en charge</translation>
    </message>
    <message>
        <source>Error value out of range</source>
        <translation>Valeur d’erreur hors limites</translation>
    </message>
    <message>
        <source>Invalid flag passed</source>
        <translation>Indicateur non valide transmis</translation>
    </message>
    <message>
        <source>Invalid parameter passed</source>
        <translation>Paramètre non valide transmis</translation>
    </message>
    <message>
        <source>Handle being used simultaneously on another thread (eg callback)</source>
        <translation>Descripteur utilisé simultanément dans un autre thread (p. ex. rappel)</translation>
    </message>
    <message>
        <source>Specified alias not found</source>
        <translation>Alias indiqué introuvable</translation>
    </message>
    <message>
        <source>Bad registry database</source>
        <translation>Base de registre endommagée</translation>
    </message>
    <message>
        <source>Registry key not found</source>
        <translation>Clé de registre introuvable</translation>
    </message>
    <message>
        <source>Registry read error</source>
        <translation>Erreur de lecture du registre</translation>
    </message>
    <message>
        <source>Registry write error</source>
        <translation>Erreur d’écriture du registre</translation>
    </message>
    <message>
        <source>Registry delete error</source>
        <translation>Erreur de suppression dans le registre</translation>
    </message>
    <message>
        <source>Registry value not found</source>
        <translation>Valeur de registre introuvable</translation>
    </message>
    <message>
        <source>Driver does not call DriverCallback</source>
        <translation>Le pilote n’appelle pas DriverCallback</translation>
    </message>
    <message>
        <source>Invalid Mixer Line</source>
        <translation>Ligne de mélangeur non valide</translation>
    </message>
    <message>
        <source>Invalid Mixer Control</source>
        <translation>Contrôle de mélangeur non valide</translation>
    </message>
    <message>
        <source>Invalid Mixer Value</source>
        <translation>Valeur de mélangeur non valide</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>Device: %1</source>
        <translation>Périphérique&#xa0;: %1</translation>
    </message>
    <message>
        <source>Sound system&apos;s error: %1</source>
        <translation>Erreur du système audio&#xa0;: %1</translation>
    </message>
    <message>
        <source>Can&apos;t find audio output mixer line for %1</source>
        <translation>Ligne de mélangeur de la sortie audio introuvable pour %1</translation>
    </message>
    <message>
        <source>Can&apos;t find MIDI output source line for %1</source>
        <translation>Ligne source de sortie MIDI introuvable pour %1</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Quillotrope color schemes (*.qcs *.QCS)</source>
        <translation>Jeux de couleurs Quillotrope (*.qcs *.QCS)</translation>
    </message>
    <message>
        <source>Quillotrope color scheme (*.qcs)</source>
        <translation>Jeu de couleurs Quillotrope (*.qcs)</translation>
    </message>
    <message>
        <source>Options</source>
        <extracomment>page of the behaviour options</extracomment>
        <translation>Options</translation>
    </message>
    <message>
        <source>Scheme</source>
        <extracomment>page of the colour scheme and tray icons</extracomment>
        <translation>Jeu de couleurs</translation>
    </message>
    <message>
        <source>Presets names</source>
        <translation>Noms des préréglages</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Open Quillotrope color scheme file</source>
        <translation>Ouvrir un jeu de couleurs Quillotrope</translation>
    </message>
    <message>
        <source>Save Quillotrope color scheme file</source>
        <translation>Enregistrer le jeu de couleurs Quillotrope</translation>
    </message>
    <message>
        <source>Select the application file</source>
        <translation>Choisir le fichier de l’application</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source> Gradient type </source>
        <translation> Type de dégradé </translation>
    </message>
    <message>
        <source>Radial</source>
        <extracomment>names of the disc&apos;s gradient types</extracomment>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linéaire</translation>
    </message>
    <message>
        <source>Corner</source>
        <translation>Coin</translation>
    </message>
    <message>
        <source> Tray icon </source>
        <translation> Icône de notification </translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>the tray icon shown while not muted</extracomment>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Muted</source>
        <extracomment>the tray icon shown while muted</extracomment>
        <translation>Sourdine</translation>
    </message>
    <message>
        <source> Colors (drag-n-drop to duplicate) </source>
        <translation> Couleurs (glisser-déposer pour copier) </translation>
    </message>
    <message>
        <source>Background</source>
        <extracomment>colour of the window&apos;s body</extracomment>
        <translation>Fond</translation>
    </message>
    <message>
        <source>High volume</source>
        <translation>Volume fort</translation>
    </message>
    <message>
        <source>Mid volume</source>
        <translation>Volume moyen</translation>
    </message>
    <message>
        <source>Low volume</source>
        <translation>Volume faible</translation>
    </message>
    <message>
        <source>Sliders</source>
        <extracomment>colour of the treble and bass sliders</extracomment>
        <translation>Curseurs</translation>
    </message>
    <message>
        <source>Indicator Bkg</source>
        <extracomment>background colour of the dot-matrix readout</extracomment>
        <translation>Fond afficheur</translation>
    </message>
    <message>
        <source>Indicator</source>
        <extracomment>colour of the dot-matrix readout&apos;s dots</extracomment>
        <translation>Afficheur</translation>
    </message>
    <message>
        <source>Buttons</source>
        <extracomment>colour of the window&apos;s buttons</extracomment>
        <translation>Boutons</translation>
    </message>
    <message>
        <source>Auto-apply</source>
        <translation>Appliquer aussitôt</translation>
    </message>
    <message>
        <source>Random</source>
        <extracomment>button that makes up a colour scheme by chance</extracomment>
        <translation>Au hasard</translation>
    </message>
    <message>
        <source>Load</source>
        <extracomment>button that loads a colour scheme file</extracomment>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>button that saves a colour scheme file</extracomment>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Defaults</source>
        <extracomment>button that restores the default values (of the colours; of the program and menu text)</extracomment>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Scheme name</source>
        <translation>Nom du jeu</translation>
    </message>
    <message>
        <source> Main window </source>
        <translation> Fenêtre principale </translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>Toujours au premier plan</translation>
    </message>
    <message>
        <source>Show tooltips</source>
        <translation>Afficher les infobulles</translation>
    </message>
    <message>
        <source>Minimize in tray</source>
        <translation>Réduire dans la zone de notification</translation>
    </message>
    <message>
        <source>Start Quillotrope when I log in</source>
        <translation>Lancer Quillotrope à l’ouverture de session</translation>
    </message>
    <message>
        <source> Normalize action </source>
        <translation> Action de normalisation </translation>
    </message>
    <message>
        <source>Volume</source>
        <extracomment>what Normalize sets back: the volume, the balance, the bass, the treble</extracomment>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Bass</source>
        <translation>Graves</translation>
    </message>
    <message>
        <source>Treble</source>
        <translation>Aigus</translation>
    </message>
    <message>
        <source> Stereo </source>
        <translation> Stéréo </translation>
    </message>
    <message>
        <source>Reverse</source>
        <extracomment>swaps the left and right channels</extracomment>
        <translation>Inverser</translation>
    </message>
    <message>
        <source> Minimize </source>
        <translation> Réduire </translation>
    </message>
    <message>
        <source>When idle</source>
        <translation>Si inactif</translation>
    </message>
    <message>
        <source>sec</source>
        <extracomment>unit after the idle time: seconds</extracomment>
        <translation>s</translation>
    </message>
    <message>
        <source> Tray icon double-click action </source>
        <translation> Double-clic sur l’icône </translation>
    </message>
    <message>
        <source>Mute</source>
        <extracomment>what a double click on the tray icon does: mute</extracomment>
        <translation>Couper le son</translation>
    </message>
    <message>
        <source>Launch the application: </source>
        <translation>Lancer l’application&#xa0;: </translation>
    </message>
    <message>
        <source>Menu text:</source>
        <translation>Texte du menu&#xa0;:</translation>
    </message>
    <message>
        <source> Treble and bass </source>
        <translation> Aigus et graves </translation>
    </message>
    <message>
        <source> Keys and tray icon </source>
        <translation> Touches et icône </translation>
    </message>
    <message>
        <source>Use the keyboard&apos;s volume keys</source>
        <translation>Utiliser les touches de volume du clavier</translation>
    </message>
    <message>
        <source>Middle click on the tray icon mutes</source>
        <translation>Un clic du milieu sur l’icône coupe le son</translation>
    </message>
    <message>
        <source>Mouse wheel over the tray icon sets the volume</source>
        <translation>La molette sur l’icône règle le volume</translation>
    </message>
    <message>
        <source> Presets names </source>
        <translation> Noms des préréglages </translation>
    </message>
    <message>
        <source>(Max length is 12 characters)</source>
        <translation>(12 caractères au plus)</translation>
    </message>
    <message>
        <source>Software treble and bass</source>
        <translation>Aigus et graves logiciels</translation>
    </message>
    <message>
        <source>Show a notification when the volume changes while the window is hidden</source>
        <translation>Afficher une notification quand le volume change pendant que la fenêtre est masquée</translation>
    </message>
    <message>
        <source>Tray icon while muted</source>
        <translation>Icône de notification en sourdine</translation>
    </message>
    <message>
        <source>Tray icon while not muted</source>
        <translation>Icône de notification avec le son</translation>
    </message>
    <message>
        <source>Icon %1</source>
        <translation>Icône %1</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Couleur du fond</translation>
    </message>
    <message>
        <source>Color of the disc at high volume</source>
        <translation>Couleur du disque à volume élevé</translation>
    </message>
    <message>
        <source>Color of the disc at mid volume</source>
        <translation>Couleur du disque à volume moyen</translation>
    </message>
    <message>
        <source>Color of the disc at low volume</source>
        <translation>Couleur du disque à volume faible</translation>
    </message>
    <message>
        <source>Color of the slider knobs</source>
        <translation>Couleur des boutons des curseurs</translation>
    </message>
    <message>
        <source>Readout background color</source>
        <translation>Couleur du fond de l’afficheur</translation>
    </message>
    <message>
        <source>Readout dot color</source>
        <translation>Couleur des points de l’afficheur</translation>
    </message>
    <message>
        <source>Color of the window&apos;s buttons</source>
        <translation>Couleur des boutons de la fenêtre</translation>
    </message>
    <message>
        <source>Drag it onto another swatch to give that one the same color</source>
        <translation>Faites-la glisser sur une autre pastille pour lui donner la même couleur</translation>
    </message>
    <message>
        <source>Idle time in seconds</source>
        <translation>Délai d’inactivité en secondes</translation>
    </message>
    <message>
        <source>Application to launch</source>
        <translation>Application à lancer</translation>
    </message>
    <message>
        <source>Browse for the application</source>
        <translation>Rechercher l’application</translation>
    </message>
    <message>
        <source>Menu text</source>
        <translation>Texte du menu</translation>
    </message>
    <message>
        <source>Name of preset %1</source>
        <translation>Nom du préréglage %1</translation>
    </message>
    <message>
        <source>(another program holds them)</source>
        <extracomment>Beside &quot;Use the keyboard&apos;s volume keys&quot;: they are on, but another program holds them now</extracomment>
        <translation>(un autre programme les occupe)</translation>
    </message>
    <message>
        <source>Volume level icon</source>
        <translation>Icône du niveau de volume</translation>
    </message>
    <message>
        <source>Mark the tray icon while the microphone is muted</source>
        <translation>Marquer l’icône quand le micro est coupé</translation>
    </message>
    <message>
        <source>Loudness follows the volume</source>
        <translation>Le loudness suit le volume</translation>
    </message>
    <message>
        <source> %</source>
        <extracomment>The unit after the loudness reference&apos;s number</extracomment>
        <translation>&#xa0;%</translation>
    </message>
    <message>
        <source>Loudness reference in percent of the volume</source>
        <translation>Référence du loudness en pourcentage du volume</translation>
    </message>
    <message>
        <source>Loudness reference:</source>
        <translation>Référence du loudness&#xa0;:</translation>
    </message>
    <message>
        <source>The volume you listen loud at: loudness adds nothing there, and the further you turn the volume below it, the more it lifts bass and treble, as the ear needs.</source>
        <translation>Le volume auquel vous écoutez fort&#xa0;: le loudness n’y ajoute rien, et plus vous baissez le volume en dessous, plus il relève les graves et les aigus, comme l’oreille en a besoin.</translation>
    </message>
    <message>
        <source>Unavailable with ALSA: loudness runs in the software tone filter, which PulseAudio and PipeWire run.</source>
        <translation>Indisponible avec ALSA&#xa0;: le loudness passe par le filtre de tonalité logiciel, que font tourner PulseAudio et PipeWire.</translation>
    </message>
    <message>
        <source> Outputs </source>
        <translation> Sorties </translation>
    </message>
    <message>
        <source>Remember treble and bass for each output</source>
        <translation>Retenir les aigus et les graves pour chaque sortie</translation>
    </message>
    <message>
        <source>Switch to a newly connected output</source>
        <translation>Passer à une sortie nouvellement connectée</translation>
    </message>
</context>
<context>
    <name>PipeWireToneFilter</name>
    <message>
        <source>PipeWire refused the tone filter&apos;s gains (%1)</source>
        <translation>PipeWire a refusé les gains du filtre de tonalité (%1)</translation>
    </message>
    <message>
        <source>PipeWire has no filter-chain module here</source>
        <translation>PipeWire n’a pas de module filter-chain ici</translation>
    </message>
    <message>
        <source>PipeWire&apos;s filter-chain module refused the filter (%1)</source>
        <translation>Le module filter-chain de PipeWire a refusé le filtre (%1)</translation>
    </message>
    <message>
        <source>PipeWire could not be set up in this program</source>
        <translation>PipeWire n’a pas pu être initialisé dans ce programme</translation>
    </message>
    <message>
        <source>no PipeWire server answers</source>
        <translation>aucun serveur PipeWire ne répond</translation>
    </message>
    <message>
        <source>PipeWire did not answer in time</source>
        <translation>PipeWire n’a pas répondu à temps</translation>
    </message>
</context>
<context>
    <name>PulseMixerDevice</name>
    <message>
        <source>the default server</source>
        <translation>le serveur par défaut</translation>
    </message>
    <message>
        <source>PulseAudio, %1</source>
        <translation>PulseAudio, %1</translation>
    </message>
    <message>
        <source>PulseAudio, output &quot;%1&quot; on %2</source>
        <translation>PulseAudio, sortie «&#xa0;%1&#xa0;» sur %2</translation>
    </message>
</context>
<context>
    <name>PulseToneFilter</name>
    <message>
        <source>PulseAudio refused the tone filter&apos;s gains (%1)</source>
        <translation>PulseAudio a refusé les gains du filtre de tonalité (%1)</translation>
    </message>
    <message>
        <source>the server is PipeWire, not PulseAudio</source>
        <translation>le serveur est PipeWire, pas PulseAudio</translation>
    </message>
    <message>
        <source>the PulseAudio server&apos;s D-Bus socket does not answer</source>
        <translation>le socket D-Bus du serveur PulseAudio ne répond pas</translation>
    </message>
    <message>
        <source>the PulseAudio server cannot load module-dbus-protocol, which changes the gains</source>
        <translation>le serveur PulseAudio ne peut pas charger module-dbus-protocol, qui modifie les gains</translation>
    </message>
    <message>
        <source>no PulseAudio server answers</source>
        <translation>aucun serveur PulseAudio ne répond</translation>
    </message>
    <message>
        <source>PulseAudio did not set up the filter in time</source>
        <translation>PulseAudio n’a pas mis en place le filtre à temps</translation>
    </message>
    <message>
        <source>the PulseAudio server cannot load module-ladspa-sink with the tone plugin %1</source>
        <translation>le serveur PulseAudio ne peut pas charger module-ladspa-sink avec le greffon de tonalité %1</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>a folder</source>
        <translation>un dossier</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>un tube nommé</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>un périphérique</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
</context>
<context>
    <name>RunningCopy</name>
    <message>
        <source>%1 is not a folder of this user&apos;s own with mode 0700</source>
        <translation>%1 n’est pas un dossier propre à cet utilisateur avec les droits 0700</translation>
    </message>
    <message>
        <source>cannot hold the lock %1</source>
        <translation>impossible de tenir le verrou %1</translation>
    </message>
    <message>
        <source>cannot listen on %1 (%2)</source>
        <translation>impossible d’écouter sur %1 (%2)</translation>
    </message>
</context>
<context>
    <name>SchemeFile</name>
    <message>
        <source>it holds %1 bytes, but a color scheme file has %2 (or %3 in the older layout)</source>
        <translation>il contient %1 octets, alors qu’un jeu de couleurs en a %2 (ou %3 dans l’ancien format)</translation>
    </message>
    <message>
        <source>Cannot load the color scheme file %1: %2.</source>
        <translation>Impossible de charger le jeu de couleurs %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>le fichier n’existe pas</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>Cannot save the color scheme file %1: it is %2, not a file.</source>
        <translation>Impossible d’enregistrer le jeu de couleurs %1&#xa0;: c’est %2, pas un fichier.</translation>
    </message>
    <message>
        <source>Cannot save the color scheme file %1: the disk is full.</source>
        <translation>Impossible d’enregistrer le jeu de couleurs %1&#xa0;: le disque est plein.</translation>
    </message>
    <message>
        <source>Cannot save the color scheme file %1: %2.</source>
        <translation>Impossible d’enregistrer le jeu de couleurs %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>it names tray icon %1, but only icons 0 to %2 exist</source>
        <extracomment>%1 is the index the file names, %2 the highest there is</extracomment>
        <translation>il désigne l’icône&#xa0;%1, mais seules les icônes 0 à&#xa0;%2 existent</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>The settings file was damaged and has been kept as %1; Quillotrope started with default settings.</source>
        <translation>Le fichier de réglages était endommagé et a été conservé sous le nom %1&#xa0;; Quillotrope a démarré avec les réglages par défaut.</translation>
    </message>
    <message>
        <source>The settings file %1 is damaged and could not be kept aside; Quillotrope started with default settings and leaves the file as it is.</source>
        <translation>Le fichier de réglages %1 est endommagé et n’a pas pu être mis de côté&#xa0;; Quillotrope a démarré avec les réglages par défaut et laisse le fichier tel quel.</translation>
    </message>
    <message>
        <source>Quillotrope started with default settings and will not save them there.</source>
        <translation>Quillotrope a démarré avec les réglages par défaut et ne les y enregistrera pas.</translation>
    </message>
    <message>
        <source>The settings file %1 is missing: it is a link to %2, which does not exist. %3</source>
        <translation>Le fichier de réglages %1 est absent&#xa0;: c’est un lien vers %2, qui n’existe pas. %3</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be reached (%2). %3</source>
        <translation>Le fichier de réglages %1 est inaccessible (%2). %3</translation>
    </message>
    <message>
        <source>The settings file %1 is %2, not a file. %3</source>
        <translation>Le fichier de réglages %1 est %2, pas un fichier. %3</translation>
    </message>
    <message>
        <source>The settings file %1 is not a file. %2</source>
        <translation>Le fichier de réglages %1 n’est pas un fichier. %2</translation>
    </message>
    <message>
        <source>The settings file %1 is not readable (%2). Quillotrope started with default settings and leaves the file as it is.</source>
        <translation>Le fichier de réglages %1 est illisible (%2). Quillotrope a démarré avec les réglages par défaut et laisse le fichier tel quel.</translation>
    </message>
    <message>
        <source>The settings file %1 is damaged; it is a link to %2, which belongs to another user, so it is left as it is. %3</source>
        <translation>Le fichier de réglages %1 est endommagé&#xa0;; c’est un lien vers %2, qui appartient à un autre utilisateur, il est donc laissé tel quel. %3</translation>
    </message>
    <message>
        <source>The settings file %1 is a link to %2, which belongs to another user. Quillotrope read its settings from there but will not save them.</source>
        <translation>Le fichier de réglages %1 est un lien vers %2, qui appartient à un autre utilisateur. Quillotrope y a lu ses réglages mais ne les enregistrera pas.</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>process %1 did not bring its window to the front</source>
        <translation>le processus %1 n’a pas mis sa fenêtre au premier plan</translation>
    </message>
</context>
<context>
    <name>SoundOutputSearch</name>
    <message>
        <source>%1 (from PULSE_SERVER)</source>
        <translation>%1 (d’après PULSE_SERVER)</translation>
    </message>
    <message>
        <source>the default address (XDG_RUNTIME_DIR is not set)</source>
        <translation>l’adresse par défaut (XDG_RUNTIME_DIR n’est pas défini)</translation>
    </message>
    <message>
        <source>%1 (the default)</source>
        <extracomment>%1 is the server&apos;s address</extracomment>
        <translation>%1 (par défaut)</translation>
    </message>
    <message>
        <source>no server answered</source>
        <translation>aucun serveur n’a répondu</translation>
    </message>
    <message>
        <source>the server answered but has no output</source>
        <translation>le serveur a répondu mais n’a aucune sortie</translation>
    </message>
    <message>
        <source>the server has %1 output(s)</source>
        <translation>le serveur a %1 sortie(s)</translation>
    </message>
    <message>
        <source>PulseAudio server at %1: %2.</source>
        <translation>Serveur PulseAudio à %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>ALSA device &quot;%1&quot;: %2.</source>
        <translation>Périphérique ALSA «&#xa0;%1&#xa0;»&#xa0;: %2.</translation>
    </message>
    <message>
        <source>has playback controls</source>
        <translation>a des contrôles de lecture</translation>
    </message>
    <message>
        <source>no playback control, or it cannot be opened</source>
        <translation>aucun contrôle de lecture, ou il ne peut pas être ouvert</translation>
    </message>
    <message>
        <source>ALSA sound cards of the kernel: none.</source>
        <translation>Cartes son ALSA du noyau&#xa0;: aucune.</translation>
    </message>
    <message>
        <source>ALSA sound cards of the kernel: %1.</source>
        <translation>Cartes son ALSA du noyau&#xa0;: %1.</translation>
    </message>
    <message>
        <source>--mixer %1: only this sound system was looked at.</source>
        <translation>--mixer %1&#xa0;: seul ce système audio a été examiné.</translation>
    </message>
    <message>
        <source>%1=%2: only this sound system was looked at.</source>
        <translation>%1=%2&#xa0;: seul ce système audio a été examiné.</translation>
    </message>
    <message>
        <source>%1=%2 is ignored: it is not pulse, alsa or alsa:DEVICE.</source>
        <translation>%1=%2 est ignoré&#xa0;: ce n’est ni pulse, ni alsa, ni alsa:PÉRIPHÉRIQUE.</translation>
    </message>
    <message>
        <source>QUILLOTROPE_MIXER is not set: PulseAudio was tried first, then ALSA.</source>
        <translation>QUILLOTROPE_MIXER n’est pas défini&#xa0;: PulseAudio a été essayé d’abord, puis ALSA.</translation>
    </message>
</context>
<context>
    <name>ToneFilter</name>
    <message>
        <source>another copy of Quillotrope (process %1) runs its filter</source>
        <translation>une autre instance de Quillotrope (processus %1) fait tourner son filtre</translation>
    </message>
    <message>
        <source>another sink is named %1</source>
        <translation>une autre sortie s’appelle déjà %1</translation>
    </message>
    <message>
        <source>a filter is left alone whose copy of Quillotrope (process %1) runs but does not answer</source>
        <translation>un filtre est laissé en place&#xa0;: son instance de Quillotrope (processus %1) tourne mais ne répond pas</translation>
    </message>
</context>
<context>
    <name>ToneFilterMixerDevice</name>
    <message>
        <source>Quillotrope: software treble and bass are off: %1.</source>
        <extracomment>%1 says why, in a few words</extracomment>
        <translation>Quillotrope&#xa0;: les aigus et graves logiciels sont désactivés&#xa0;: %1.</translation>
    </message>
</context>
<context>
    <name>TonePlugin</name>
    <message>
        <source>the tone plugin %1 is not installed in %2</source>
        <translation>le greffon de tonalité %1 n’est pas installé dans %2</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Mute</source>
        <translation>Sourdine</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Options...</translation>
    </message>
    <message>
        <source>Multimedia...</source>
        <translation>Multimédia...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>À propos...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Restore</source>
        <extracomment>menu command that brings the hidden window back</extracomment>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Minimize</source>
        <extracomment>menu command that hides the window to the tray</extracomment>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Micro</translation>
    </message>
    <message>
        <source>No microphone found</source>
        <translation>Aucun micro trouvé</translation>
    </message>
    <message>
        <source>Mute microphone</source>
        <translation>Couper le micro</translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>a level of the microphone in percent</extracomment>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>Applications</source>
        <translation>Applications</translation>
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
        <translation>%1 (votre choix, non connectée)</translation>
    </message>
</context>
<context>
    <name>TrayTooltip</name>
    <message>
        <source>Quillotrope: muted</source>
        <translation>Quillotrope&#xa0;: son coupé</translation>
    </message>
    <message>
        <source>Quillotrope: volume %1 %, balance left %2</source>
        <extracomment>%1 is the volume in percent, %2 how far the balance leans to the left</extracomment>
        <translation>Quillotrope&#xa0;: volume %1&#xa0;%, balance à gauche %2</translation>
    </message>
    <message>
        <source>Quillotrope: volume %1 %, balance right %2</source>
        <extracomment>%1 is the volume in percent, %2 how far the balance leans to the right</extracomment>
        <translation>Quillotrope&#xa0;: volume %1&#xa0;%, balance à droite %2</translation>
    </message>
    <message>
        <source>Quillotrope: volume %1 %</source>
        <extracomment>%1 is the volume in percent</extracomment>
        <translation>Quillotrope&#xa0;: volume %1&#xa0;%</translation>
    </message>
    <message>
        <source>Microphone muted</source>
        <translation>Micro coupé</translation>
    </message>
    <message>
        <source>%1, loudness on</source>
        <extracomment>%1 is the rest of the tooltip&apos;s first line (&quot;Quillotrope: volume 40 %&quot;); loudness follows the volume</extracomment>
        <translation>%1, loudness activé</translation>
    </message>
</context>
<context>
    <name>VolumeNotification</name>
    <message>
        <source>Volume %1 %</source>
        <extracomment>The desktop notification&apos;s title: %1 is the volume in percent.</extracomment>
        <translation>Volume %1&#xa0;%</translation>
    </message>
    <message>
        <source>Muted</source>
        <extracomment>The desktop notification&apos;s title while the sound is muted.</extracomment>
        <translation>Son coupé</translation>
    </message>
    <message>
        <source>%1 muted</source>
        <extracomment>An application muted from the tray menu: %1 its name</extracomment>
        <translation>%1 en sourdine</translation>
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
        <translation>Afficheur</translation>
    </message>
    <message>
        <source>While on, a preset button stores the sound as it is now instead of recalling it</source>
        <translation>Activé, un bouton de préréglage mémorise le son actuel au lieu de le rappeler</translation>
    </message>
    <message>
        <source>na: this output has no treble control</source>
        <translation>na&#xa0;: cette sortie n’a pas de réglage des aigus</translation>
    </message>
    <message>
        <source>na: this output has no bass control</source>
        <translation>na&#xa0;: cette sortie n’a pas de réglage des graves</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>na: this output has no volume control</source>
        <translation>na&#xa0;: cette sortie n’a pas de réglage du volume</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>na: this output has no mute control</source>
        <translation>na&#xa0;: cette sortie n’a pas de coupure du son</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Try &apos;quillotrope --help&apos;.</source>
        <translation>Essayez «&#xa0;quillotrope --help&#xa0;».</translation>
    </message>
    <message>
        <source>a copy is already running but does not answer (%1)</source>
        <translation>une instance est déjà en cours mais ne répond pas (%1)</translation>
    </message>
    <message>
        <source>later starts cannot reach this copy (%1)</source>
        <translation>les lancements suivants ne peuvent pas joindre cette instance (%1)</translation>
    </message>
</context>
</TS>
