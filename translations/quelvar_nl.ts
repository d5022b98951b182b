<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>CommandLine</name>
    <message>
        <source>Changes the extension of many files at once.</source>
        <translation>Wijzigt de extensie van veel bestanden tegelijk.</translation>
    </message>
    <message>
        <source>The file mask (the window&apos;s FileMask).</source>
        <translation>Het bestandsmasker (‘Masker’ in het venster).</translation>
    </message>
    <message>
        <source>The new extension (the window&apos;s NewExt).</source>
        <translation>De nieuwe extensie (‘Ext.’ in het venster).</translation>
    </message>
    <message>
        <source>The start directory; searched at once.</source>
        <translation>De startmap; er wordt meteen in gezocht.</translation>
    </message>
    <message>
        <source>Only one DIR.</source>
        <translation>Slechts één DIR.</translation>
    </message>
</context>
<context>
    <name>FailureDialog</name>
    <message>
        <source>Out of memory</source>
        <translation>Onvoldoende geheugen</translation>
    </message>
    <message>
        <source>Unknown failure</source>
        <translation>Onbekende fout</translation>
    </message>
    <message>
        <source>Press OK to ignore the failure and go on; the program may be in an unexpected state.
Press Cancel to end the program.</source>
        <translation>Druk op OK om de fout te negeren en door te gaan; het programma kan in een onverwachte toestand zijn.
Druk op Annuleren om het programma te beëindigen.</translation>
    </message>
</context>
<context>
    <name>FolderDrop</name>
    <message>
        <source>Not a local folder</source>
        <translation>Geen lokale map</translation>
    </message>
</context>
<context>
    <name>ListBox</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopiëren</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles selecteren</translation>
    </message>
    <message>
        <source>&amp;Open Containing Folder</source>
        <translation>Bovenliggende map &amp;openen</translation>
    </message>
</context>
<context>
    <name>NewExtension</name>
    <message>
        <source>%1 would become %2</source>
        <translation>%1 zou %2 worden</translation>
    </message>
</context>
<context>
    <name>ReportDialogs</name>
    <message>
        <source>Error</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>&amp;Stop renaming</source>
        <translation>Hernoemen &amp;stoppen</translation>
    </message>
    <message>
        <source>&amp;Do not show again during this run</source>
        <translation>&amp;Niet meer tonen tijdens deze ronde</translation>
    </message>
    <message>
        <source>1 more file was not renamed.</source>
        <translation>Nog 1 bestand is niet hernoemd.</translation>
    </message>
    <message numerus="yes">
        <source>%n more files were not renamed.</source>
        <translation>
            <numerusform>Nog %n bestand is niet hernoemd.</numerusform>
            <numerusform>Nog %n bestanden zijn niet hernoemd.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Stop and close</source>
        <translation>&amp;Stoppen en sluiten</translation>
    </message>
    <message>
        <source>&amp;Keep running</source>
        <translation>&amp;Doorgaan</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>the file was moved or removed meanwhile</source>
        <translation>het bestand is intussen verplaatst of verwijderd</translation>
    </message>
    <message>
        <source>the file is gone: the file system lost it while refusing the rename</source>
        <translation>het bestand is weg: het bestandssysteem is het kwijtgeraakt bij het weigeren van de hernoeming</translation>
    </message>
    <message>
        <source>another program saved a new file under the old name meanwhile; that file keeps the old name, and the new name holds the file as it was</source>
        <translation>een ander programma heeft intussen een nieuw bestand onder de oude naam opgeslagen; dat bestand houdt de oude naam, en de nieuwe naam bevat het bestand zoals het was</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n bestand</numerusform>
            <numerusform>%n bestanden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files (search stopped)</source>
        <translation>
            <numerusform>%n bestand (zoeken gestopt)</numerusform>
            <numerusform>%n bestanden (zoeken gestopt)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Searching… %n files</source>
        <translation>
            <numerusform>Zoeken… %n bestand</numerusform>
            <numerusform>Zoeken… %n bestanden</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 renamed OK</source>
        <translation>%1 is hernoemd</translation>
    </message>
    <message>
        <source>File: %1 not found</source>
        <translation>Bestand: %1 niet gevonden</translation>
    </message>
    <message>
        <source>%1 rename failed with error : %2</source>
        <translation>Hernoemen naar %1 mislukt: %2</translation>
    </message>
    <message>
        <source>; the file is now %1</source>
        <translation>; het bestand heet nu %1</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2</source>
        <translation>Gestopt na %1 van %2</translation>
    </message>
    <message>
        <source>%1 renamed · %2 refused · %3 not found</source>
        <translation>Hernoemd: %1 · geweigerd: %2 · niet gevonden: %3</translation>
    </message>
    <message>
        <source>looks the same as a folder already read, which this file system cannot tell apart from it: not read again</source>
        <translation>lijkt hetzelfde als een map die al is gelezen, en dit bestandssysteem kan ze niet van elkaar onderscheiden: niet opnieuw gelezen</translation>
    </message>
    <message>
        <source>this disk cannot hold that name (no &quot;*/:&lt;&gt;?\| or control characters, no space or full stop at the end)</source>
        <translation>deze schijf kan die naam niet bevatten (geen &quot;*/:&lt;&gt;?\| of stuurtekens, geen spatie of punt aan het eind)</translation>
    </message>
    <message>
        <source>another listed file will take this name first</source>
        <translation>een ander bestand in de lijst krijgt deze naam eerst</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder meanwhile, so nothing is done in it</source>
        <translation>een ander programma heeft de map intussen verplaatst of vervangen, dus er wordt niets in gedaan</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; every name the file was given is kept, the new name too</source>
        <translation>een ander programma heeft de map tijdens deze hernoeming verplaatst of vervangen, dus er wordt niets meer in gedaan; elke naam die het bestand kreeg blijft bestaan, ook de nieuwe</translation>
    </message>
    <message>
        <source>another program moved the old name elsewhere meanwhile: the file has the new name and the one it was moved to</source>
        <translation>een ander programma heeft de oude naam intussen elders heen verplaatst: het bestand heeft de nieuwe naam en die waarheen het verplaatst is</translation>
    </message>
    <message>
        <source>another program moved or removed the old name meanwhile: if it was moved, the file also has the name it was moved to</source>
        <translation>een ander programma heeft de oude naam intussen verplaatst of verwijderd: als hij verplaatst is, heeft het bestand ook de naam waarheen het verplaatst is</translation>
    </message>
    <message>
        <source>an earlier run was stopped while changing the letter case of this name, and this run finished it</source>
        <translation>een eerdere uitvoering werd gestopt tijdens het wijzigen van de hoofdletters van deze naam, en deze uitvoering heeft het afgemaakt</translation>
    </message>
    <message>
        <source>Undo Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>Hernoemen ongedaan maken is bezig: %1 van %2 klaar. Stoppen en sluiten?</translation>
    </message>
    <message>
        <source>Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>Hernoemen is bezig: %1 van %2 klaar. Stoppen en sluiten?</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; the folder the rename began in holds the file under the new name and under a temporary name quelvar-….tmp</source>
        <translation>een ander programma heeft de map tijdens deze hernoeming verplaatst of vervangen, dus er wordt niets meer in gedaan; de map waarin de hernoeming begon, bevat het bestand onder de nieuwe naam en onder een tijdelijke naam quelvar-….tmp</translation>
    </message>
    <message numerus="yes">
        <source>%n would be refused</source>
        <translation>
            <numerusform>%n zou geweigerd worden</numerusform>
            <numerusform>%n zouden geweigerd worden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not found</source>
        <translation>
            <numerusform>%n niet gevonden</numerusform>
            <numerusform>%n niet gevonden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Find files</source>
        <translation>Zoeken</translation>
    </message>
    <message>
        <source>StartDir:</source>
        <translation>Map:</translation>
    </message>
    <message>
        <source>FileMask:</source>
        <translation>Masker:</translation>
    </message>
    <message>
        <source>In StartDir you specify the starting directory, including the disk drive. If you want to search an </source>
        <translation>Bij ‘Map’ geeft u de startmap op, inclusief het station. Wilt u een hele schijf doorzoeken,</translation>
    </message>
    <message>
        <source>entire disk, specify the root directory (root folder) of that disk, such as C:\ or A:\</source>
        <translation>geef dan de hoofdmap van die schijf op, zoals C:\ of A:\</translation>
    </message>
    <message>
        <source>In FileMask you pass the name of the files to find, or a file mask with wildcards ( ? and *).</source>
        <translation>Bij ‘Masker’ geeft u de naam van de te zoeken bestanden op, of een masker met jokers ( ? en *).</translation>
    </message>
    <message>
        <source>NewExt:</source>
        <translation>Ext.:</translation>
    </message>
    <message>
        <source>NewExt is the new file extension for the selected files</source>
        <translation>‘Ext.’ is de nieuwe bestandsextensie voor de geselecteerde bestanden</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Wijzigen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Bestand</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Beel&amp;d</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Undo Rename</source>
        <translation>Hernoemen &amp;ongedaan maken</translation>
    </message>
    <message>
        <source>Show New Names</source>
        <translation>Nieuwe namen tonen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
</context>
<context>
    <name>WindowKeys</name>
    <message>
        <source>File mask (Alt+M); Enter runs Find files</source>
        <translation>Bestandsmasker (Alt+M); Enter start het zoeken</translation>
    </message>
    <message>
        <source>New extension (Alt+N); Enter runs Find files</source>
        <translation>Nieuwe extensie (Alt+N); Enter start het zoeken</translation>
    </message>
    <message>
        <source>Start directory (Alt+S); Alt+Down opens the folder browser; Enter runs Find files</source>
        <translation>Startmap (Alt+S); Alt+Omlaag opent de mapkiezer; Enter start het zoeken</translation>
    </message>
    <message>
        <source>Rename every listed file (Alt+R)</source>
        <translation>Alle bestanden in de lijst hernoemen (Alt+R)</translation>
    </message>
    <message>
        <source>List the matching files (Enter in a field)</source>
        <translation>De overeenkomende bestanden tonen (Enter in een veld)</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::DirectoryEdit</name>
    <message>
        <source>Browse for the start directory</source>
        <translation>Startmap kiezen</translation>
    </message>
    <message>
        <source>Opens the folder browser; Alt+Down in the field does too</source>
        <translation>Opent de mapkiezer; Alt+Omlaag in het veld ook</translation>
    </message>
    <message>
        <source>Browse for the start directory (Alt+Down)</source>
        <translation>Startmap kiezen (Alt+Omlaag)</translation>
    </message>
    <message>
        <source>The start directory; Alt+Down opens the folder browser</source>
        <translation>De startmap; Alt+Omlaag opent de mapkiezer</translation>
    </message>
    <message>
        <source>Start directory; Alt+Down opens the folder browser</source>
        <translation>Startmap; Alt+Omlaag opent de mapkiezer</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::PathListModel</name>
    <message>
        <source>New name: %1</source>
        <translation>Nieuwe naam: %1</translation>
    </message>
    <message>
        <source>Rename would refuse it: an entry of that name already exists</source>
        <translation>Hernoemen zou geweigerd worden: er bestaat al een item met die naam</translation>
    </message>
    <message>
        <source>Rename would refuse it: the new extension holds a path delimiter</source>
        <translation>Hernoemen zou geweigerd worden: de nieuwe extensie bevat een padscheidingsteken</translation>
    </message>
    <message>
        <source>Rename would refuse it: %1</source>
        <translation>Hernoemen zou geweigerd worden: %1</translation>
    </message>
    <message>
        <source>Rename would not find it: the file is gone</source>
        <translation>Hernoemen zou het niet vinden: het bestand is weg</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::TForm1</name>
    <message>
        <source>Checking new names… %1 of %2</source>
        <translation>Nieuwe namen controleren… %1 van %2</translation>
    </message>
    <message>
        <source>The check of the new names stopped: %1</source>
        <translation>De controle van de nieuwe namen is gestopt: %1</translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation>%v van %m</translation>
    </message>
    <message>
        <source>1 folder could not be read</source>
        <translation>1 map kon niet gelezen worden</translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read</source>
        <translation>
            <numerusform>%n map kon niet gelezen worden</numerusform>
            <numerusform>%n mappen konden niet gelezen worden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>en nog %n</numerusform>
            <numerusform>en nog %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Developed by Torvance.</source>
        <translation>Ontwikkeld door Torvance.</translation>
    </message>
</context>
</TS>
