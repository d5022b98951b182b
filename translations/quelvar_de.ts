<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CommandLine</name>
    <message>
        <source>Changes the extension of many files at once.</source>
        <translation>Ändert die Endung vieler Dateien auf einmal.</translation>
    </message>
    <message>
        <source>The file mask (the window&apos;s FileMask).</source>
        <translation>Die Dateimaske (im Fenster „Maske“).</translation>
    </message>
    <message>
        <source>The new extension (the window&apos;s NewExt).</source>
        <translation>Die neue Endung (im Fenster „Endung“).</translation>
    </message>
    <message>
        <source>The start directory; searched at once.</source>
        <translation>Der Startordner; er wird sofort durchsucht.</translation>
    </message>
    <message>
        <source>Only one DIR.</source>
        <translation>Nur ein DIR.</translation>
    </message>
</context>
<context>
    <name>FailureDialog</name>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Unknown failure</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Press OK to ignore the failure and go on; the program may be in an unexpected state.
Press Cancel to end the program.</source>
        <translation>Drücken Sie „OK“, um den Fehler zu übergehen und fortzufahren; das Programm kann danach in einem unerwarteten Zustand sein.
Drücken Sie „Abbrechen“, um das Programm zu beenden.</translation>
    </message>
</context>
<context>
    <name>FolderDrop</name>
    <message>
        <source>Not a local folder</source>
        <translation>Kein lokaler Ordner</translation>
    </message>
</context>
<context>
    <name>ListBox</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>&amp;Open Containing Folder</source>
        <translation>Übergeordneten &amp;Ordner öffnen</translation>
    </message>
</context>
<context>
    <name>NewExtension</name>
    <message>
        <source>%1 would become %2</source>
        <translation>%1 würde zu %2</translation>
    </message>
</context>
<context>
    <name>ReportDialogs</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>&amp;Stop renaming</source>
        <translation>Umbenennen &amp;anhalten</translation>
    </message>
    <message>
        <source>&amp;Do not show again during this run</source>
        <translation>In diesem Durchlauf &amp;nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>1 more file was not renamed.</source>
        <translation>1 weitere Datei wurde nicht umbenannt.</translation>
    </message>
    <message numerus="yes">
        <source>%n more files were not renamed.</source>
        <translation>
            <numerusform>%n weitere Datei wurde nicht umbenannt.</numerusform>
            <numerusform>%n weitere Dateien wurden nicht umbenannt.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Stop and close</source>
        <translation>&amp;Anhalten und schließen</translation>
    </message>
    <message>
        <source>&amp;Keep running</source>
        <translation>&amp;Weiterlaufen lassen</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>the file was moved or removed meanwhile</source>
        <translation>die Datei wurde inzwischen verschoben oder gelöscht</translation>
    </message>
    <message>
        <source>the file is gone: the file system lost it while refusing the rename</source>
        <translation>die Datei ist fort: das Dateisystem hat sie verloren, als es das Umbenennen ablehnte</translation>
    </message>
    <message>
        <source>another program saved a new file under the old name meanwhile; that file keeps the old name, and the new name holds the file as it was</source>
        <translation>ein anderes Programm hat inzwischen eine neue Datei unter dem alten Namen gespeichert; diese Datei behält den alten Namen, und unter dem neuen Namen liegt die Datei, wie sie war</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files (search stopped)</source>
        <translation>
            <numerusform>%n Datei (Suche angehalten)</numerusform>
            <numerusform>%n Dateien (Suche angehalten)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Searching… %n files</source>
        <translation>
            <numerusform>Suche … %n Datei</numerusform>
            <numerusform>Suche … %n Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 renamed OK</source>
        <translation>%1 erfolgreich umbenannt</translation>
    </message>
    <message>
        <source>File: %1 not found</source>
        <translation>Datei: %1 nicht gefunden</translation>
    </message>
    <message>
        <source>%1 rename failed with error : %2</source>
        <translation>Umbenennen in %1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>; the file is now %1</source>
        <translation>; die Datei heißt jetzt %1</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2</source>
        <translation>Angehalten nach %1 von %2</translation>
    </message>
    <message>
        <source>%1 renamed · %2 refused · %3 not found</source>
        <translation>%1 umbenannt · %2 abgelehnt · %3 nicht gefunden</translation>
    </message>
    <message>
        <source>looks the same as a folder already read, which this file system cannot tell apart from it: not read again</source>
        <translation>sieht genauso aus wie ein bereits gelesener Ordner, den dieses Dateisystem nicht von ihm unterscheiden kann: nicht erneut gelesen</translation>
    </message>
    <message>
        <source>this disk cannot hold that name (no &quot;*/:&lt;&gt;?\| or control characters, no space or full stop at the end)</source>
        <translation>dieser Datenträger kann diesen Namen nicht speichern (keine Zeichen &quot;*/:&lt;&gt;?\| oder Steuerzeichen, kein Leerzeichen oder Punkt am Ende)</translation>
    </message>
    <message>
        <source>another listed file will take this name first</source>
        <translation>eine andere aufgelistete Datei erhält diesen Namen zuerst</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder meanwhile, so nothing is done in it</source>
        <translation>ein anderes Programm hat den Ordner inzwischen verschoben oder ersetzt, daher wird darin nichts getan</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; every name the file was given is kept, the new name too</source>
        <translation>ein anderes Programm hat den Ordner während dieser Umbenennung verschoben oder ersetzt, daher wird darin nichts mehr getan; jeder Name, den die Datei erhalten hat, bleibt bestehen, auch der neue</translation>
    </message>
    <message>
        <source>another program moved the old name elsewhere meanwhile: the file has the new name and the one it was moved to</source>
        <translation>ein anderes Programm hat den alten Namen inzwischen woandershin verschoben: die Datei hat den neuen Namen und den, unter den sie verschoben wurde</translation>
    </message>
    <message>
        <source>another program moved or removed the old name meanwhile: if it was moved, the file also has the name it was moved to</source>
        <translation>ein anderes Programm hat den alten Namen inzwischen verschoben oder entfernt: wurde er verschoben, hat die Datei auch den Namen, unter den sie verschoben wurde</translation>
    </message>
    <message>
        <source>an earlier run was stopped while changing the letter case of this name, and this run finished it</source>
        <translation>ein früherer Lauf wurde beim Ändern der Groß- und Kleinschreibung dieses Namens beendet, und dieser Lauf hat die Änderung abgeschlossen</translation>
    </message>
    <message>
        <source>Undo Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>Rückgängigmachen läuft: %1 von %2 erledigt. Anhalten und schließen?</translation>
    </message>
    <message>
        <source>Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>Umbenennen läuft: %1 von %2 erledigt. Anhalten und schließen?</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; the folder the rename began in holds the file under the new name and under a temporary name quelvar-….tmp</source>
        <translation>ein anderes Programm hat den Ordner während dieser Umbenennung verschoben oder ersetzt, daher wird darin nichts mehr getan; der Ordner, in dem die Umbenennung begann, enthält die Datei unter dem neuen Namen und unter einem temporären Namen quelvar-….tmp</translation>
    </message>
    <message numerus="yes">
        <source>%n would be refused</source>
        <translation>
            <numerusform>%n würde abgelehnt</numerusform>
            <numerusform>%n würden abgelehnt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not found</source>
        <translation>
            <numerusform>%n nicht gefunden</numerusform>
            <numerusform>%n nicht gefunden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Find files</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>StartDir:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>FileMask:</source>
        <translation>Maske:</translation>
    </message>
    <message>
        <source>In StartDir you specify the starting directory, including the disk drive. If you want to search an </source>
        <translation>Unter „Ordner“ geben Sie den Startordner samt Laufwerk an. Um ein ganzes Laufwerk zu</translation>
    </message>
    <message>
        <source>entire disk, specify the root directory (root folder) of that disk, such as C:\ or A:\</source>
        <translation>durchsuchen, geben Sie dessen Stammordner (Wurzelordner) an, etwa C:\ oder A:\</translation>
    </message>
    <message>
        <source>In FileMask you pass the name of the files to find, or a file mask with wildcards ( ? and *).</source>
        <translation>Unter „Maske“ geben Sie den Dateinamen oder eine Maske mit Platzhaltern ( ? und *) an.</translation>
    </message>
    <message>
        <source>NewExt:</source>
        <translation>Endung:</translation>
    </message>
    <message>
        <source>NewExt is the new file extension for the selected files</source>
        <translation>„Endung“ ist die neue Dateiendung der ausgewählten Dateien</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Undo Rename</source>
        <translation>Umbenennen &amp;rückgängig machen</translation>
    </message>
    <message>
        <source>Show New Names</source>
        <translation>Neue Namen anzeigen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
</context>
<context>
    <name>WindowKeys</name>
    <message>
        <source>File mask (Alt+M); Enter runs Find files</source>
        <translation>Dateimaske (Alt+M); die Eingabetaste startet die Suche</translation>
    </message>
    <message>
        <source>New extension (Alt+N); Enter runs Find files</source>
        <translation>Neue Endung (Alt+N); die Eingabetaste startet die Suche</translation>
    </message>
    <message>
        <source>Start directory (Alt+S); Alt+Down opens the folder browser; Enter runs Find files</source>
        <translation>Startordner (Alt+S); Alt+Unten öffnet die Ordnerauswahl; die Eingabetaste startet die Suche</translation>
    </message>
    <message>
        <source>Rename every listed file (Alt+R)</source>
        <translation>Alle aufgelisteten Dateien umbenennen (Alt+R)</translation>
    </message>
    <message>
        <source>List the matching files (Enter in a field)</source>
        <translation>Die passenden Dateien auflisten (Eingabetaste in einem Feld)</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::DirectoryEdit</name>
    <message>
        <source>Browse for the start directory</source>
        <translation>Startordner auswählen</translation>
    </message>
    <message>
        <source>Opens the folder browser; Alt+Down in the field does too</source>
        <translation>Öffnet die Ordnerauswahl; Alt+Unten im Feld ebenso</translation>
    </message>
    <message>
        <source>Browse for the start directory (Alt+Down)</source>
        <translation>Startordner auswählen (Alt+Unten)</translation>
    </message>
    <message>
        <source>The start directory; Alt+Down opens the folder browser</source>
        <translation>Der Startordner; Alt+Unten öffnet die Ordnerauswahl</translation>
    </message>
    <message>
        <source>Start directory; Alt+Down opens the folder browser</source>
        <translation>Startordner; Alt+Unten öffnet die Ordnerauswahl</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::PathListModel</name>
    <message>
        <source>New name: %1</source>
        <translation>Neuer Name: %1</translation>
    </message>
    <message>
        <source>Rename would refuse it: an entry of that name already exists</source>
        <translation>Umbenennen würde abgelehnt: ein Eintrag mit diesem Namen existiert bereits</translation>
    </message>
    <message>
        <source>Rename would refuse it: the new extension holds a path delimiter</source>
        <translation>Umbenennen würde abgelehnt: die neue Endung enthält ein Pfadtrennzeichen</translation>
    </message>
    <message>
        <source>Rename would refuse it: %1</source>
        <translation>Umbenennen würde abgelehnt: %1</translation>
    </message>
    <message>
        <source>Rename would not find it: the file is gone</source>
        <translation>Umbenennen würde sie nicht finden: die Datei ist fort</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::TForm1</name>
    <message>
        <source>Checking new names… %1 of %2</source>
        <translation>Neue Namen werden geprüft … %1 von %2</translation>
    </message>
    <message>
        <source>The check of the new names stopped: %1</source>
        <translation>Die Prüfung der neuen Namen wurde abgebrochen: %1</translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation>%v von %m</translation>
    </message>
    <message>
        <source>1 folder could not be read</source>
        <translation>1 Ordner konnte nicht gelesen werden</translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read</source>
        <translation>
            <numerusform>%n Ordner konnte nicht gelesen werden</numerusform>
            <numerusform>%n Ordner konnten nicht gelesen werden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weiterer</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Developed by Torvance.</source>
        <translation>Entwickelt von Torvance.</translation>
    </message>
</context>
</TS>
