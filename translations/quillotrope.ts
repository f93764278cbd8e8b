<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>AboutBox</name>
    <message>
        <source>About Quillotrope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internet: </source>
        <extracomment>followed by the web site&apos;s address</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-mail: </source>
        <extracomment>followed by the mail address</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Acknowledgments </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Web Site</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;E-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t execute default browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t execute default emailer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillotrope logo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlsaMixerDevice</name>
    <message>
        <source>ALSA, device &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlsaOutputList</name>
    <message>
        <source>Default device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Card %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ApplicationsMenu</name>
    <message>
        <source>No application is playing sound</source>
        <extracomment>The Applications submenu while no program plays sound</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show hidden applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2 %, muted</source>
        <extracomment>An application in the Applications submenu: %1 its name, %2 its volume in percent</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2 %</source>
        <extracomment>An application in the Applications submenu: %1 its name, %2 its volume in percent</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide from this list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>A volume in the Applications submenu, in percent</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default, through the software tone</source>
        <extracomment>The default output, for one application&apos;s streams</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <extracomment>The default output, for one application&apos;s streams</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, around the software tone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System sounds</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>The start-up entry %1 could not be removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder for %1 could not be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The start-up entry %1 could not be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Sets volume, balance, treble and bass from a small skinned window or the tray.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use this sound system: pulse, alsa or alsa:DEVICE (as the QUILLOTROPE_MIXER environment variable does).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>system</source>
        <extracomment>the value of --mixer in the help: pulse, alsa or alsa:DEVICE</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start another copy even when one is running (by default a second start brings the running copy&apos;s window to the front).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown sound system &quot;%1&quot;: use pulse, alsa or alsa:DEVICE.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ControlInput</name>
    <message>
        <source>Another program already uses the keyboard&apos;s volume keys, so Quillotrope leaves them to it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DiagnosticDialog</name>
    <message>
        <source>Quillotrope: start-up diagnostic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tone adjustments hardware is not detected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Probably, sound card is not capable or drivers </source>
        <extracomment>the first of two lines of one sentence</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>are not properly set.</source>
        <extracomment>the second of two lines of one sentence</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillotrope 1.07 allows to adjust volume and balance,</source>
        <extracomment>the first of two lines of one sentence</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>use mute, normalization and presets with current configuration. </source>
        <extracomment>the second of two lines of one sentence</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software tone adjustments will be available in the future releases.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not display this message in the future</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another copy of Quillotrope runs the software tone adjustments.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Treble and bass are adjusted in its window.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GraphicalSession</name>
    <message>
        <source>Quillotrope is a desktop program and needs a graphical session (DISPLAY or WAYLAND_DISPLAY).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillotrope: the display platform &quot;%1&quot; is not available (available: %2).</source>
        <extracomment>%1 is the platform asked for, %2 the list of those that are available</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Quillotrope Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head&gt;&lt;title&gt;Topic not found&lt;/title&gt;&lt;/head&gt;&lt;body&gt;&lt;p&gt;There is no help topic for this item.&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%1&quot;&gt;Contents&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HoverHint</name>
    <message>
        <source>Drag</source>
        <extracomment>tooltip of the window&apos;s top strip, by which the window is dragged</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Treble</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Treble - na</source>
        <extracomment>&quot;na&quot;: not available, the sound card has no treble control</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bass - na</source>
        <extracomment>&quot;na&quot;: not available, the sound card has no bass control</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume/Bal</source>
        <extracomment>tooltip of the sound disc, which sets the volume and the balance</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <source>Information</source>
        <extracomment>a message box&apos;s title</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t execute %1</source>
        <extracomment>%1 is the command; the reason follows on the next line</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not execute Control Panel Applet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The operating system is out of memory or resources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The specified file was not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The specified path was not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The operating system denied access to the specified file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was not enough memory to complete the operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A sharing violation occurred</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The filename association is incomplete or invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The DDE transaction could not be completed because the request timed out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The DDE transaction failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The DDE transaction could not be completed because other DDE transactions were being processed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no application associated with the given filename extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The specified dynamic-link library was not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This desktop has no sound mixer for it to start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On this desktop it starts the sound mixer %1.</source>
        <extracomment>%1 is the program&apos;s file name, such as pavucontrol</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Sound card not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The setting &quot;%1&quot; could not be saved to %2.</source>
        <extracomment>%1 is the setting&apos;s stored name, %2 the settings file</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MicrophoneNotification</name>
    <message>
        <source>Microphone muted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The microphone is muted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is recording from a muted microphone.</source>
        <extracomment>The reminder&apos;s text: %1 is the name of the program that started recording</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MixerComponent</name>
    <message>
        <source>System</source>
        <extracomment>the kind of error in &quot;Multimedia %1 Error&quot;: a system error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixer</source>
        <extracomment>the kind of error in &quot;Multimedia %1 Error&quot;: a mixer error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>the kind of error in &quot;Multimedia %1 Error&quot;: of no known kind</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multimedia %1 Error %2 - %3 in %4</source>
        <extracomment>%1 the kind of error, %2 its number, %3 what it means, %4 the operation that failed</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unspecified error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device ID out of range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Driver failed enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device already allocated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device handle is invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No device driver present</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory allocation error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Function isn&apos;t supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error value out of range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid flag passed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid parameter passed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Handle being used simultaneously on another thread (eg callback)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specified alias not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad registry database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registry key not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registry read error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registry write error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registry delete error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registry value not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Driver does not call DriverCallback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Mixer Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Mixer Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Mixer Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound system&apos;s error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t find audio output mixer line for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t find MIDI output source line for %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Quillotrope color schemes (*.qcs *.QCS)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillotrope color scheme (*.qcs)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <extracomment>page of the behaviour options</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheme</source>
        <extracomment>page of the colour scheme and tray icons</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Presets names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Quillotrope color scheme file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Quillotrope color scheme file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the application file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Gradient type </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radial</source>
        <extracomment>names of the disc&apos;s gradient types</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Tray icon </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>the tray icon shown while not muted</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Muted</source>
        <extracomment>the tray icon shown while muted</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Colors (drag-n-drop to duplicate) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background</source>
        <extracomment>colour of the window&apos;s body</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mid volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sliders</source>
        <extracomment>colour of the treble and bass sliders</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indicator Bkg</source>
        <extracomment>background colour of the dot-matrix readout</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indicator</source>
        <extracomment>colour of the dot-matrix readout&apos;s dots</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buttons</source>
        <extracomment>colour of the window&apos;s buttons</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Random</source>
        <extracomment>button that makes up a colour scheme by chance</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load</source>
        <extracomment>button that loads a colour scheme file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>button that saves a colour scheme file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defaults</source>
        <extracomment>button that restores the default values (of the colours; of the program and menu text)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheme name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Main window </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show tooltips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize in tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Quillotrope when I log in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Normalize action </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <extracomment>what Normalize sets back: the volume, the balance, the bass, the treble</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Treble</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Stereo </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverse</source>
        <extracomment>swaps the left and right channels</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Minimize </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When idle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sec</source>
        <extracomment>unit after the idle time: seconds</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Tray icon double-click action </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute</source>
        <extracomment>what a double click on the tray icon does: mute</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch the application: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Treble and bass </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Keys and tray icon </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the keyboard&apos;s volume keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle click on the tray icon mutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse wheel over the tray icon sets the volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Presets names </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Max length is 12 characters)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software treble and bass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show a notification when the volume changes while the window is hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tray icon while muted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tray icon while not muted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icon %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color of the disc at high volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color of the disc at mid volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color of the disc at low volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color of the slider knobs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Readout background color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Readout dot color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color of the window&apos;s buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag it onto another swatch to give that one the same color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idle time in seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application to launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse for the application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of preset %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(another program holds them)</source>
        <extracomment>Beside &quot;Use the keyboard&apos;s volume keys&quot;: they are on, but another program holds them now</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume level icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark the tray icon while the microphone is muted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loudness follows the volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %</source>
        <extracomment>The unit after the loudness reference&apos;s number</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loudness reference in percent of the volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loudness reference:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The volume you listen loud at: loudness adds nothing there, and the further you turn the volume below it, the more it lifts bass and treble, as the ear needs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unavailable with ALSA: loudness runs in the software tone filter, which PulseAudio and PipeWire run.</source>
        <translation></translation>
    </message>
    <message>
        <source> Outputs </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember treble and bass for each output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to a newly connected output</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PipeWireToneFilter</name>
    <message>
        <source>PipeWire refused the tone filter&apos;s gains (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PipeWire has no filter-chain module here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PipeWire&apos;s filter-chain module refused the filter (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PipeWire could not be set up in this program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no PipeWire server answers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PipeWire did not answer in time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PulseMixerDevice</name>
    <message>
        <source>the default server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PulseAudio, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PulseAudio, output &quot;%1&quot; on %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PulseToneFilter</name>
    <message>
        <source>PulseAudio refused the tone filter&apos;s gains (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server is PipeWire, not PulseAudio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the PulseAudio server&apos;s D-Bus socket does not answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the PulseAudio server cannot load module-dbus-protocol, which changes the gains</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no PulseAudio server answers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PulseAudio did not set up the filter in time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the PulseAudio server cannot load module-ladspa-sink with the tone plugin %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunningCopy</name>
    <message>
        <source>%1 is not a folder of this user&apos;s own with mode 0700</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot hold the lock %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot listen on %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SchemeFile</name>
    <message>
        <source>it holds %1 bytes, but a color scheme file has %2 (or %3 in the older layout)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot load the color scheme file %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save the color scheme file %1: it is %2, not a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save the color scheme file %1: the disk is full.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save the color scheme file %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it names tray icon %1, but only icons 0 to %2 exist</source>
        <extracomment>%1 is the index the file names, %2 the highest there is</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>The settings file was damaged and has been kept as %1; Quillotrope started with default settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file %1 is damaged and could not be kept aside; Quillotrope started with default settings and leaves the file as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillotrope started with default settings and will not save them there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file %1 is missing: it is a link to %2, which does not exist. %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file %1 cannot be reached (%2). %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file %1 is %2, not a file. %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file %1 is not a file. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file %1 is not readable (%2). Quillotrope started with default settings and leaves the file as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file %1 is damaged; it is a link to %2, which belongs to another user, so it is left as it is. %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file %1 is a link to %2, which belongs to another user. Quillotrope read its settings from there but will not save them.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>process %1 did not bring its window to the front</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SoundOutputSearch</name>
    <message>
        <source>%1 (from PULSE_SERVER)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the default address (XDG_RUNTIME_DIR is not set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no server answered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server answered but has no output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server has %1 output(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PulseAudio server at %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALSA device &quot;%1&quot;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>has playback controls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no playback control, or it cannot be opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALSA sound cards of the kernel: none.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALSA sound cards of the kernel: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--mixer %1: only this sound system was looked at.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1=%2: only this sound system was looked at.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1=%2 is ignored: it is not pulse, alsa or alsa:DEVICE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUILLOTROPE_MIXER is not set: PulseAudio was tried first, then ALSA.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (the default)</source>
        <extracomment>%1 is the server&apos;s address</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToneFilter</name>
    <message>
        <source>another copy of Quillotrope (process %1) runs its filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another sink is named %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a filter is left alone whose copy of Quillotrope (process %1) runs but does not answer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToneFilterMixerDevice</name>
    <message>
        <source>Quillotrope: software treble and bass are off: %1.</source>
        <extracomment>%1 says why, in a few words</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TonePlugin</name>
    <message>
        <source>the tone plugin %1 is not installed in %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multimedia...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <extracomment>menu command that brings the hidden window back</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize</source>
        <extracomment>menu command that hides the window to the tray</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No microphone found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>a level of the microphone in percent</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applications</source>
        <translation></translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation></translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <extracomment>an output and its active port, as in &quot;Built-in Audio — Headphones&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (your choice, not connected)</source>
        <extracomment>the output the user chose, unplugged: the sound plays on the checked one meanwhile</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrayTooltip</name>
    <message>
        <source>Quillotrope: muted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillotrope: volume %1 %, balance left %2</source>
        <extracomment>%1 is the volume in percent, %2 how far the balance leans to the left</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillotrope: volume %1 %, balance right %2</source>
        <extracomment>%1 is the volume in percent, %2 how far the balance leans to the right</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillotrope: volume %1 %</source>
        <extracomment>%1 is the volume in percent</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone muted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, loudness on</source>
        <extracomment>%1 is the rest of the tooltip&apos;s first line (&quot;Quillotrope: volume 40 %&quot;); loudness follows the volume</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VolumeNotification</name>
    <message>
        <source>Volume %1 %</source>
        <extracomment>The desktop notification&apos;s title: %1 is the volume in percent.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Muted</source>
        <extracomment>The desktop notification&apos;s title while the sound is muted.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 muted</source>
        <extracomment>An application muted from the tray menu: %1 its name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 %</source>
        <extracomment>An application&apos;s volume changed from the tray menu: %1 its name, %2 the volume in percent</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowControls</name>
    <message>
        <source>Readout</source>
        <extracomment>what the dot-matrix display at the top of the window is, for screen readers</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>While on, a preset button stores the sound as it is now instead of recalling it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>na: this output has no treble control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>na: this output has no bass control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>na: this output has no volume control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>na: this output has no mute control</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Try &apos;quillotrope --help&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a copy is already running but does not answer (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>later starts cannot reach this copy (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
