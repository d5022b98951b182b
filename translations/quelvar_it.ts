<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>CommandLine</name>
    <message>
        <source>Changes the extension of many files at once.</source>
        <translation>Cambia l&apos;estensione di molti file in una volta.</translation>
    </message>
    <message>
        <source>The file mask (the window&apos;s FileMask).</source>
        <translation>La maschera dei file («Maschera» nella finestra).</translation>
    </message>
    <message>
        <source>The new extension (the window&apos;s NewExt).</source>
        <translation>La nuova estensione («Est.» nella finestra).</translation>
    </message>
    <message>
        <source>The start directory; searched at once.</source>
        <translation>La cartella di partenza; la ricerca parte subito.</translation>
    </message>
    <message>
        <source>Only one DIR.</source>
        <translation>Un solo DIR.</translation>
    </message>
</context>
<context>
    <name>FailureDialog</name>
    <message>
        <source>Out of memory</source>
        <translation>Memoria insufficiente</translation>
    </message>
    <message>
        <source>Unknown failure</source>
        <translation>Errore sconosciuto</translation>
    </message>
    <message>
        <source>Press OK to ignore the failure and go on; the program may be in an unexpected state.
Press Cancel to end the program.</source>
        <translation>Premi OK per ignorare l&apos;errore e continuare; il programma potrebbe trovarsi in uno stato imprevisto.
Premi Annulla per chiudere il programma.</translation>
    </message>
</context>
<context>
    <name>FolderDrop</name>
    <message>
        <source>Not a local folder</source>
        <translation>Non è una cartella locale</translation>
    </message>
</context>
<context>
    <name>ListBox</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copia</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Seleziona &amp;tutto</translation>
    </message>
    <message>
        <source>&amp;Open Containing Folder</source>
        <translation>Apri la cartella &amp;contenitore</translation>
    </message>
</context>
<context>
    <name>NewExtension</name>
    <message>
        <source>%1 would become %2</source>
        <translation>%1 diventerebbe %2</translation>
    </message>
</context>
<context>
    <name>ReportDialogs</name>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>&amp;Stop renaming</source>
        <translation>&amp;Interrompi la rinomina</translation>
    </message>
    <message>
        <source>&amp;Do not show again during this run</source>
        <translation>&amp;Non mostrare più durante questa esecuzione</translation>
    </message>
    <message>
        <source>1 more file was not renamed.</source>
        <translation>1 altro file non è stato rinominato.</translation>
    </message>
    <message numerus="yes">
        <source>%n more files were not renamed.</source>
        <translation>
            <numerusform>%n altro file non è stato rinominato.</numerusform>
            <numerusform>Altri %n file non sono stati rinominati.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Stop and close</source>
        <translation>&amp;Interrompi e chiudi</translation>
    </message>
    <message>
        <source>&amp;Keep running</source>
        <translation>&amp;Continua</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>the file was moved or removed meanwhile</source>
        <translation>il file è stato spostato o eliminato nel frattempo</translation>
    </message>
    <message>
        <source>the file is gone: the file system lost it while refusing the rename</source>
        <translation>il file è sparito: il file system lo ha perso rifiutando la rinomina</translation>
    </message>
    <message>
        <source>another program saved a new file under the old name meanwhile; that file keeps the old name, and the new name holds the file as it was</source>
        <translation>un altro programma ha salvato nel frattempo un nuovo file con il vecchio nome; quel file mantiene il vecchio nome, e il nuovo nome contiene il file com&apos;era</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n file</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files (search stopped)</source>
        <translation>
            <numerusform>%n file (ricerca interrotta)</numerusform>
            <numerusform>%n file (ricerca interrotta)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Searching… %n files</source>
        <translation>
            <numerusform>Ricerca… %n file</numerusform>
            <numerusform>Ricerca… %n file</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 renamed OK</source>
        <translation>%1 rinominato correttamente</translation>
    </message>
    <message>
        <source>File: %1 not found</source>
        <translation>File: %1 non trovato</translation>
    </message>
    <message>
        <source>%1 rename failed with error : %2</source>
        <translation>Impossibile rinominare in %1: %2</translation>
    </message>
    <message>
        <source>; the file is now %1</source>
        <translation>; ora il file è %1</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2</source>
        <translation>Interrotto dopo %1 di %2</translation>
    </message>
    <message>
        <source>%1 renamed · %2 refused · %3 not found</source>
        <translation>Rinominati: %1 · rifiutati: %2 · non trovati: %3</translation>
    </message>
    <message>
        <source>looks the same as a folder already read, which this file system cannot tell apart from it: not read again</source>
        <translation>sembra uguale a una cartella già letta, che questo file system non sa distinguere da essa: non riletta</translation>
    </message>
    <message>
        <source>this disk cannot hold that name (no &quot;*/:&lt;&gt;?\| or control characters, no space or full stop at the end)</source>
        <translation>questo disco non può contenere quel nome (niente &quot;*/:&lt;&gt;?\| né caratteri di controllo, niente spazio o punto alla fine)</translation>
    </message>
    <message>
        <source>another listed file will take this name first</source>
        <translation>un altro file dell&apos;elenco prenderà prima questo nome</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder meanwhile, so nothing is done in it</source>
        <translation>un altro programma ha spostato o sostituito la cartella nel frattempo, quindi non vi si fa nulla</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; every name the file was given is kept, the new name too</source>
        <translation>un altro programma ha spostato o sostituito la cartella durante questa rinomina, quindi non vi si fa più nulla; ogni nome dato al file viene mantenuto, anche quello nuovo</translation>
    </message>
    <message>
        <source>another program moved the old name elsewhere meanwhile: the file has the new name and the one it was moved to</source>
        <translation>un altro programma ha spostato altrove il vecchio nome nel frattempo: il file ha il nuovo nome e quello in cui è stato spostato</translation>
    </message>
    <message>
        <source>another program moved or removed the old name meanwhile: if it was moved, the file also has the name it was moved to</source>
        <translation>un altro programma ha spostato o rimosso il vecchio nome nel frattempo: se è stato spostato, il file ha anche il nome in cui è stato spostato</translation>
    </message>
    <message>
        <source>an earlier run was stopped while changing the letter case of this name, and this run finished it</source>
        <translation>un’esecuzione precedente è stata interrotta mentre cambiava maiuscole e minuscole di questo nome, e questa esecuzione l’ha completata</translation>
    </message>
    <message>
        <source>Undo Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>L’annullamento della rinomina è in corso: %1 di %2 fatti. Interrompere e chiudere?</translation>
    </message>
    <message>
        <source>Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>La rinomina è in corso: %1 di %2 fatti. Interrompere e chiudere?</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; the folder the rename began in holds the file under the new name and under a temporary name quelvar-….tmp</source>
        <translation>un altro programma ha spostato o sostituito la cartella durante questa rinomina, quindi non vi si fa più nulla; la cartella in cui è iniziata la rinomina contiene il file con il nuovo nome e con un nome temporaneo quelvar-….tmp</translation>
    </message>
    <message numerus="yes">
        <source>%n would be refused</source>
        <translation>
            <numerusform>%n verrebbe rifiutato</numerusform>
            <numerusform>%n verrebbero rifiutati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not found</source>
        <translation>
            <numerusform>%n non trovato</numerusform>
            <numerusform>%n non trovati</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Find files</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>StartDir:</source>
        <translation>Cartella:</translation>
    </message>
    <message>
        <source>FileMask:</source>
        <translation>Maschera:</translation>
    </message>
    <message>
        <source>In StartDir you specify the starting directory, including the disk drive. If you want to search an </source>
        <translation>In «Cartella» indica la cartella di partenza, unità compresa. Per cercare in un intero disco,</translation>
    </message>
    <message>
        <source>entire disk, specify the root directory (root folder) of that disk, such as C:\ or A:\</source>
        <translation>indica la cartella radice di quel disco, per esempio C:\ o A:\</translation>
    </message>
    <message>
        <source>In FileMask you pass the name of the files to find, or a file mask with wildcards ( ? and *).</source>
        <translation>In «Maschera» indica il nome dei file da trovare, o una maschera con caratteri jolly ( ? e *).</translation>
    </message>
    <message>
        <source>NewExt:</source>
        <translation>Est.:</translation>
    </message>
    <message>
        <source>NewExt is the new file extension for the selected files</source>
        <translation>«Est.» è la nuova estensione dei file selezionati</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rinomina</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Visualizza</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aiuto</translation>
    </message>
    <message>
        <source>&amp;Undo Rename</source>
        <translation>&amp;Annulla rinomina</translation>
    </message>
    <message>
        <source>Show New Names</source>
        <translation>Mostra i nuovi nomi</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
</context>
<context>
    <name>WindowKeys</name>
    <message>
        <source>File mask (Alt+M); Enter runs Find files</source>
        <translation>Maschera dei file (Alt+M); Invio avvia la ricerca</translation>
    </message>
    <message>
        <source>New extension (Alt+N); Enter runs Find files</source>
        <translation>Nuova estensione (Alt+N); Invio avvia la ricerca</translation>
    </message>
    <message>
        <source>Start directory (Alt+S); Alt+Down opens the folder browser; Enter runs Find files</source>
        <translation>Cartella di partenza (Alt+S); Alt+Giù apre la scelta della cartella; Invio avvia la ricerca</translation>
    </message>
    <message>
        <source>Rename every listed file (Alt+R)</source>
        <translation>Rinomina tutti i file dell&apos;elenco (Alt+R)</translation>
    </message>
    <message>
        <source>List the matching files (Enter in a field)</source>
        <translation>Elenca i file corrispondenti (Invio in un campo)</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::DirectoryEdit</name>
    <message>
        <source>Browse for the start directory</source>
        <translation>Scegli la cartella di partenza</translation>
    </message>
    <message>
        <source>Opens the folder browser; Alt+Down in the field does too</source>
        <translation>Apre la scelta della cartella; anche Alt+Giù nel campo</translation>
    </message>
    <message>
        <source>Browse for the start directory (Alt+Down)</source>
        <translation>Scegli la cartella di partenza (Alt+Giù)</translation>
    </message>
    <message>
        <source>The start directory; Alt+Down opens the folder browser</source>
        <translation>La cartella di partenza; Alt+Giù apre la scelta della cartella</translation>
    </message>
    <message>
        <source>Start directory; Alt+Down opens the folder browser</source>
        <translation>Cartella di partenza; Alt+Giù apre la scelta della cartella</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::PathListModel</name>
    <message>
        <source>New name: %1</source>
        <translation>Nuovo nome: %1</translation>
    </message>
    <message>
        <source>Rename would refuse it: an entry of that name already exists</source>
        <translation>La rinomina verrebbe rifiutata: esiste già una voce con quel nome</translation>
    </message>
    <message>
        <source>Rename would refuse it: the new extension holds a path delimiter</source>
        <translation>La rinomina verrebbe rifiutata: la nuova estensione contiene un separatore di percorso</translation>
    </message>
    <message>
        <source>Rename would refuse it: %1</source>
        <translation>La rinomina verrebbe rifiutata: %1</translation>
    </message>
    <message>
        <source>Rename would not find it: the file is gone</source>
        <translation>La rinomina non lo troverebbe: il file è sparito</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::TForm1</name>
    <message>
        <source>Checking new names… %1 of %2</source>
        <translation>Verifica dei nuovi nomi… %1 di %2</translation>
    </message>
    <message>
        <source>The check of the new names stopped: %1</source>
        <translation>La verifica dei nuovi nomi si è interrotta: %1</translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation>%v di %m</translation>
    </message>
    <message>
        <source>1 folder could not be read</source>
        <translation>Impossibile leggere 1 cartella</translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read</source>
        <translation>
            <numerusform>Impossibile leggere %n cartella</numerusform>
            <numerusform>Impossibile leggere %n cartelle</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>e %n altra</numerusform>
            <numerusform>e altre %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>Developed by Torvance.</source>
        <translation>Sviluppato da Torvance.</translation>
    </message>
</context>
</TS>
