<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CommandLine</name>
    <message>
        <source>Changes the extension of many files at once.</source>
        <translation>Change l’extension de nombreux fichiers à la fois.</translation>
    </message>
    <message>
        <source>The file mask (the window&apos;s FileMask).</source>
        <translation>Le masque de fichiers (« Masque » dans la fenêtre).</translation>
    </message>
    <message>
        <source>The new extension (the window&apos;s NewExt).</source>
        <translation>La nouvelle extension (« Ext. » dans la fenêtre).</translation>
    </message>
    <message>
        <source>The start directory; searched at once.</source>
        <translation>Le dossier de départ ; la recherche y démarre aussitôt.</translation>
    </message>
    <message>
        <source>Only one DIR.</source>
        <translation>Un seul DIR.</translation>
    </message>
</context>
<context>
    <name>FailureDialog</name>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Unknown failure</source>
        <translation>Échec inconnu</translation>
    </message>
    <message>
        <source>Press OK to ignore the failure and go on; the program may be in an unexpected state.
Press Cancel to end the program.</source>
        <translation>Appuyez sur OK pour ignorer l’échec et continuer ; le programme peut se trouver dans un état inattendu.
Appuyez sur Annuler pour quitter le programme.</translation>
    </message>
</context>
<context>
    <name>FolderDrop</name>
    <message>
        <source>Not a local folder</source>
        <translation>Pas un dossier local</translation>
    </message>
</context>
<context>
    <name>ListBox</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Tout &amp;sélectionner</translation>
    </message>
    <message>
        <source>&amp;Open Containing Folder</source>
        <translation>&amp;Ouvrir le dossier parent</translation>
    </message>
</context>
<context>
    <name>NewExtension</name>
    <message>
        <source>%1 would become %2</source>
        <translation>%1 deviendrait %2</translation>
    </message>
</context>
<context>
    <name>ReportDialogs</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>&amp;Stop renaming</source>
        <translation>&amp;Arrêter le renommage</translation>
    </message>
    <message>
        <source>&amp;Do not show again during this run</source>
        <translation>&amp;Ne plus afficher pendant cette opération</translation>
    </message>
    <message>
        <source>1 more file was not renamed.</source>
        <translation>1 autre fichier n’a pas été renommé.</translation>
    </message>
    <message numerus="yes">
        <source>%n more files were not renamed.</source>
        <translation>
            <numerusform>%n autre fichier n’a pas été renommé.</numerusform>
            <numerusform>%n autres fichiers n’ont pas été renommés.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Stop and close</source>
        <translation>&amp;Arrêter et fermer</translation>
    </message>
    <message>
        <source>&amp;Keep running</source>
        <translation>&amp;Continuer</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>the file was moved or removed meanwhile</source>
        <translation>le fichier a été déplacé ou supprimé entre-temps</translation>
    </message>
    <message>
        <source>the file is gone: the file system lost it while refusing the rename</source>
        <translation>le fichier a disparu : le système de fichiers l’a perdu en refusant le renommage</translation>
    </message>
    <message>
        <source>another program saved a new file under the old name meanwhile; that file keeps the old name, and the new name holds the file as it was</source>
        <translation>un autre programme a enregistré entre-temps un nouveau fichier sous l’ancien nom ; ce fichier garde l’ancien nom, et le nouveau nom contient le fichier tel qu’il était</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n fichier</numerusform>
            <numerusform>%n fichiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files (search stopped)</source>
        <translation>
            <numerusform>%n fichier (recherche arrêtée)</numerusform>
            <numerusform>%n fichiers (recherche arrêtée)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Searching… %n files</source>
        <translation>
            <numerusform>Recherche… %n fichier</numerusform>
            <numerusform>Recherche… %n fichiers</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 renamed OK</source>
        <translation>%1 renommé avec succès</translation>
    </message>
    <message>
        <source>File: %1 not found</source>
        <translation>Fichier : %1 introuvable</translation>
    </message>
    <message>
        <source>%1 rename failed with error : %2</source>
        <translation>Échec du renommage en %1 : %2</translation>
    </message>
    <message>
        <source>; the file is now %1</source>
        <translation> ; le fichier se trouve maintenant sous %1</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2</source>
        <translation>Arrêté après %1 sur %2</translation>
    </message>
    <message>
        <source>%1 renamed · %2 refused · %3 not found</source>
        <translation>Renommés : %1 · refusés : %2 · introuvables : %3</translation>
    </message>
    <message>
        <source>looks the same as a folder already read, which this file system cannot tell apart from it: not read again</source>
        <translation>semble identique à un dossier déjà lu, que ce système de fichiers ne sait pas distinguer de lui : pas relu</translation>
    </message>
    <message>
        <source>this disk cannot hold that name (no &quot;*/:&lt;&gt;?\| or control characters, no space or full stop at the end)</source>
        <translation>ce disque ne peut pas contenir ce nom (ni &quot;*/:&lt;&gt;?\| ni caractères de contrôle, ni espace ni point à la fin)</translation>
    </message>
    <message>
        <source>another listed file will take this name first</source>
        <translation>un autre fichier de la liste prendra ce nom avant lui</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder meanwhile, so nothing is done in it</source>
        <translation>un autre programme a déplacé ou remplacé le dossier entre-temps, donc rien n’y est fait</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; every name the file was given is kept, the new name too</source>
        <translation>un autre programme a déplacé ou remplacé le dossier pendant ce renommage, donc plus rien n’y est fait ; chaque nom donné au fichier est conservé, le nouveau aussi</translation>
    </message>
    <message>
        <source>another program moved the old name elsewhere meanwhile: the file has the new name and the one it was moved to</source>
        <translation>un autre programme a déplacé l’ancien nom ailleurs entre-temps : le fichier a le nouveau nom et celui vers lequel il a été déplacé</translation>
    </message>
    <message>
        <source>another program moved or removed the old name meanwhile: if it was moved, the file also has the name it was moved to</source>
        <translation>un autre programme a déplacé ou supprimé l’ancien nom entre-temps : s’il a été déplacé, le fichier a aussi le nom vers lequel il a été déplacé</translation>
    </message>
    <message>
        <source>an earlier run was stopped while changing the letter case of this name, and this run finished it</source>
        <translation>une exécution précédente a été arrêtée pendant le changement de casse de ce nom, et cette exécution l’a terminé</translation>
    </message>
    <message>
        <source>Undo Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>L’annulation du renommage est en cours : %1 sur %2 faits. Arrêter et fermer ?</translation>
    </message>
    <message>
        <source>Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>Le renommage est en cours : %1 sur %2 faits. Arrêter et fermer ?</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; the folder the rename began in holds the file under the new name and under a temporary name quelvar-….tmp</source>
        <translation>un autre programme a déplacé ou remplacé le dossier pendant ce renommage, donc plus rien n’y est fait ; le dossier où le renommage a commencé contient le fichier sous le nouveau nom et sous un nom temporaire quelvar-….tmp</translation>
    </message>
    <message numerus="yes">
        <source>%n would be refused</source>
        <translation>
            <numerusform>%n serait refusé</numerusform>
            <numerusform>%n seraient refusés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not found</source>
        <translation>
            <numerusform>%n introuvable</numerusform>
            <numerusform>%n introuvables</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Find files</source>
        <translation>Chercher</translation>
    </message>
    <message>
        <source>StartDir:</source>
        <translation>Dossier&#xa0;:</translation>
    </message>
    <message>
        <source>FileMask:</source>
        <translation>Masque&#xa0;:</translation>
    </message>
    <message>
        <source>In StartDir you specify the starting directory, including the disk drive. If you want to search an </source>
        <translation>Dans « Dossier », indiquez le dossier de départ, lecteur compris. Pour parcourir tout un disque,</translation>
    </message>
    <message>
        <source>entire disk, specify the root directory (root folder) of that disk, such as C:\ or A:\</source>
        <translation>indiquez le dossier racine de ce disque, par exemple C:\ ou A:\</translation>
    </message>
    <message>
        <source>In FileMask you pass the name of the files to find, or a file mask with wildcards ( ? and *).</source>
        <translation>Dans « Masque », indiquez le nom des fichiers à trouver, ou un masque avec jokers ( ? et *).</translation>
    </message>
    <message>
        <source>NewExt:</source>
        <translation>Ext.&#xa0;:</translation>
    </message>
    <message>
        <source>NewExt is the new file extension for the selected files</source>
        <translation>« Ext. » est la nouvelle extension des fichiers sélectionnés</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Changer</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Undo Rename</source>
        <translation>&amp;Annuler le renommage</translation>
    </message>
    <message>
        <source>Show New Names</source>
        <translation>Afficher les nouveaux noms</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
</context>
<context>
    <name>WindowKeys</name>
    <message>
        <source>File mask (Alt+M); Enter runs Find files</source>
        <translation>Masque de fichiers (Alt+M) ; Entrée lance la recherche</translation>
    </message>
    <message>
        <source>New extension (Alt+N); Enter runs Find files</source>
        <translation>Nouvelle extension (Alt+N) ; Entrée lance la recherche</translation>
    </message>
    <message>
        <source>Start directory (Alt+S); Alt+Down opens the folder browser; Enter runs Find files</source>
        <translation>Dossier de départ (Alt+S) ; Alt+Bas ouvre le sélecteur de dossier ; Entrée lance la recherche</translation>
    </message>
    <message>
        <source>Rename every listed file (Alt+R)</source>
        <translation>Renommer tous les fichiers de la liste (Alt+R)</translation>
    </message>
    <message>
        <source>List the matching files (Enter in a field)</source>
        <translation>Lister les fichiers correspondants (Entrée dans un champ)</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::DirectoryEdit</name>
    <message>
        <source>Browse for the start directory</source>
        <translation>Choisir le dossier de départ</translation>
    </message>
    <message>
        <source>Opens the folder browser; Alt+Down in the field does too</source>
        <translation>Ouvre le sélecteur de dossier ; Alt+Bas dans le champ aussi</translation>
    </message>
    <message>
        <source>Browse for the start directory (Alt+Down)</source>
        <translation>Choisir le dossier de départ (Alt+Bas)</translation>
    </message>
    <message>
        <source>The start directory; Alt+Down opens the folder browser</source>
        <translation>Le dossier de départ ; Alt+Bas ouvre le sélecteur de dossier</translation>
    </message>
    <message>
        <source>Start directory; Alt+Down opens the folder browser</source>
        <translation>Dossier de départ ; Alt+Bas ouvre le sélecteur de dossier</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::PathListModel</name>
    <message>
        <source>New name: %1</source>
        <translation>Nouveau nom : %1</translation>
    </message>
    <message>
        <source>Rename would refuse it: an entry of that name already exists</source>
        <translation>Le renommage serait refusé : une entrée porte déjà ce nom</translation>
    </message>
    <message>
        <source>Rename would refuse it: the new extension holds a path delimiter</source>
        <translation>Le renommage serait refusé : la nouvelle extension contient un séparateur de chemin</translation>
    </message>
    <message>
        <source>Rename would refuse it: %1</source>
        <translation>Le renommage serait refusé : %1</translation>
    </message>
    <message>
        <source>Rename would not find it: the file is gone</source>
        <translation>Le renommage ne le trouverait pas : le fichier a disparu</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::TForm1</name>
    <message>
        <source>Checking new names… %1 of %2</source>
        <translation>Vérification des nouveaux noms… %1 sur %2</translation>
    </message>
    <message>
        <source>The check of the new names stopped: %1</source>
        <translation>La vérification des nouveaux noms s’est arrêtée : %1</translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation>%v sur %m</translation>
    </message>
    <message>
        <source>1 folder could not be read</source>
        <translation>1 dossier n’a pas pu être lu</translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read</source>
        <translation>
            <numerusform>%n dossier n’a pas pu être lu</numerusform>
            <numerusform>%n dossiers n’ont pas pu être lus</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>et %n autre</numerusform>
            <numerusform>et %n autres</numerusform>
        </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Developed by Torvance.</source>
        <translation>Développé par Torvance.</translation>
    </message>
</context>
</TS>
