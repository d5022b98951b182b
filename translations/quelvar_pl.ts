<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>CommandLine</name>
    <message>
        <source>Changes the extension of many files at once.</source>
        <translation>Zmienia rozszerzenie wielu plików naraz.</translation>
    </message>
    <message>
        <source>The file mask (the window&apos;s FileMask).</source>
        <translation>Maska plików („Maska” w oknie).</translation>
    </message>
    <message>
        <source>The new extension (the window&apos;s NewExt).</source>
        <translation>Nowe rozszerzenie („Rozsz.” w oknie).</translation>
    </message>
    <message>
        <source>The start directory; searched at once.</source>
        <translation>Katalog początkowy; przeszukiwany od razu.</translation>
    </message>
    <message>
        <source>Only one DIR.</source>
        <translation>Tylko jeden DIR.</translation>
    </message>
</context>
<context>
    <name>FailureDialog</name>
    <message>
        <source>Out of memory</source>
        <translation>Brak pamięci</translation>
    </message>
    <message>
        <source>Unknown failure</source>
        <translation>Nieznany błąd</translation>
    </message>
    <message>
        <source>Press OK to ignore the failure and go on; the program may be in an unexpected state.
Press Cancel to end the program.</source>
        <translation>Naciśnij OK, aby zignorować błąd i kontynuować; program może być w nieoczekiwanym stanie.
Naciśnij Anuluj, aby zakończyć program.</translation>
    </message>
</context>
<context>
    <name>FolderDrop</name>
    <message>
        <source>Not a local folder</source>
        <translation>To nie jest katalog lokalny</translation>
    </message>
</context>
<context>
    <name>ListBox</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopiuj</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Zaznacz &amp;wszystko</translation>
    </message>
    <message>
        <source>&amp;Open Containing Folder</source>
        <translation>&amp;Otwórz katalog nadrzędny</translation>
    </message>
</context>
<context>
    <name>NewExtension</name>
    <message>
        <source>%1 would become %2</source>
        <translation>%1 zmieniłby się w %2</translation>
    </message>
</context>
<context>
    <name>ReportDialogs</name>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>&amp;Stop renaming</source>
        <translation>&amp;Zatrzymaj zmianę nazw</translation>
    </message>
    <message>
        <source>&amp;Do not show again during this run</source>
        <translation>&amp;Nie pokazuj więcej w tym przebiegu</translation>
    </message>
    <message>
        <source>1 more file was not renamed.</source>
        <translation>Nazwy jeszcze 1 pliku nie zmieniono.</translation>
    </message>
    <message numerus="yes">
        <source>%n more files were not renamed.</source>
        <translation>
            <numerusform>Nazwy jeszcze %n pliku nie zmieniono.</numerusform>
            <numerusform>Nazw jeszcze %n plików nie zmieniono.</numerusform>
            <numerusform>Nazw jeszcze %n plików nie zmieniono.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Stop and close</source>
        <translation>&amp;Zatrzymaj i zamknij</translation>
    </message>
    <message>
        <source>&amp;Keep running</source>
        <translation>&amp;Kontynuuj</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>the file was moved or removed meanwhile</source>
        <translation>plik został w międzyczasie przeniesiony lub usunięty</translation>
    </message>
    <message>
        <source>the file is gone: the file system lost it while refusing the rename</source>
        <translation>pliku już nie ma: system plików utracił go, odmawiając zmiany nazwy</translation>
    </message>
    <message>
        <source>another program saved a new file under the old name meanwhile; that file keeps the old name, and the new name holds the file as it was</source>
        <translation>inny program zapisał w międzyczasie nowy plik pod starą nazwą; ten plik zachowuje starą nazwę, a pod nową nazwą jest plik w dawnej postaci</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n plik</numerusform>
            <numerusform>%n pliki</numerusform>
            <numerusform>%n plików</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files (search stopped)</source>
        <translation>
            <numerusform>%n plik (wyszukiwanie zatrzymane)</numerusform>
            <numerusform>%n pliki (wyszukiwanie zatrzymane)</numerusform>
            <numerusform>%n plików (wyszukiwanie zatrzymane)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Searching… %n files</source>
        <translation>
            <numerusform>Wyszukiwanie… %n plik</numerusform>
            <numerusform>Wyszukiwanie… %n pliki</numerusform>
            <numerusform>Wyszukiwanie… %n plików</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 renamed OK</source>
        <translation>Zmieniono nazwę na %1</translation>
    </message>
    <message>
        <source>File: %1 not found</source>
        <translation>Plik: nie znaleziono %1</translation>
    </message>
    <message>
        <source>%1 rename failed with error : %2</source>
        <translation>Nie udało się zmienić nazwy na %1: %2</translation>
    </message>
    <message>
        <source>; the file is now %1</source>
        <translation>; plik ma teraz nazwę %1</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2</source>
        <translation>Zatrzymano po %1 z %2</translation>
    </message>
    <message>
        <source>%1 renamed · %2 refused · %3 not found</source>
        <translation>Zmieniono: %1 · odrzucono: %2 · nie znaleziono: %3</translation>
    </message>
    <message>
        <source>looks the same as a folder already read, which this file system cannot tell apart from it: not read again</source>
        <translation>wygląda tak samo jak już odczytany folder, którego ten system plików nie potrafi od niego odróżnić: nie odczytano ponownie</translation>
    </message>
    <message>
        <source>this disk cannot hold that name (no &quot;*/:&lt;&gt;?\| or control characters, no space or full stop at the end)</source>
        <translation>ten dysk nie może przechować takiej nazwy (bez &quot;*/:&lt;&gt;?\| i znaków sterujących, bez spacji ani kropki na końcu)</translation>
    </message>
    <message>
        <source>another listed file will take this name first</source>
        <translation>inny plik z listy wcześniej otrzyma tę nazwę</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder meanwhile, so nothing is done in it</source>
        <translation>inny program w międzyczasie przeniósł lub zastąpił folder, więc nic w nim nie jest robione</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; every name the file was given is kept, the new name too</source>
        <translation>inny program przeniósł lub zastąpił folder podczas tej zmiany nazwy, więc nic więcej nie jest w nim robione; każda nazwa nadana plikowi zostaje zachowana, także nowa</translation>
    </message>
    <message>
        <source>another program moved the old name elsewhere meanwhile: the file has the new name and the one it was moved to</source>
        <translation>inny program w międzyczasie przeniósł starą nazwę w inne miejsce: plik ma nową nazwę i tę, pod którą go przeniesiono</translation>
    </message>
    <message>
        <source>another program moved or removed the old name meanwhile: if it was moved, the file also has the name it was moved to</source>
        <translation>inny program w międzyczasie przeniósł lub usunął starą nazwę: jeśli ją przeniesiono, plik ma też nazwę, pod którą go przeniesiono</translation>
    </message>
    <message>
        <source>an earlier run was stopped while changing the letter case of this name, and this run finished it</source>
        <translation>wcześniejsze uruchomienie zostało przerwane podczas zmiany wielkości liter tej nazwy, a to uruchomienie ją dokończyło</translation>
    </message>
    <message>
        <source>Undo Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>Trwa cofanie zmiany nazw: gotowe %1 z %2. Zatrzymać i zamknąć?</translation>
    </message>
    <message>
        <source>Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>Trwa zmiana nazw: gotowe %1 z %2. Zatrzymać i zamknąć?</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; the folder the rename began in holds the file under the new name and under a temporary name quelvar-….tmp</source>
        <translation>inny program przeniósł lub zastąpił folder podczas tej zmiany nazwy, więc nic więcej nie jest w nim robione; folder, w którym zaczęła się zmiana nazwy, zawiera plik pod nową nazwą i pod nazwą tymczasową quelvar-….tmp</translation>
    </message>
    <message numerus="yes">
        <source>%n would be refused</source>
        <translation>
            <numerusform>%n zostałby odrzucony</numerusform>
            <numerusform>%n zostałyby odrzucone</numerusform>
            <numerusform>%n zostałoby odrzuconych</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not found</source>
        <translation>
            <numerusform>%n nie znaleziony</numerusform>
            <numerusform>%n nie znalezione</numerusform>
            <numerusform>%n nie znalezionych</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Find files</source>
        <translation>Znajdź</translation>
    </message>
    <message>
        <source>StartDir:</source>
        <translation>Katalog:</translation>
    </message>
    <message>
        <source>FileMask:</source>
        <translation>Maska:</translation>
    </message>
    <message>
        <source>In StartDir you specify the starting directory, including the disk drive. If you want to search an </source>
        <translation>W polu „Katalog” podaj katalog początkowy wraz z dyskiem. Aby przeszukać cały dysk,</translation>
    </message>
    <message>
        <source>entire disk, specify the root directory (root folder) of that disk, such as C:\ or A:\</source>
        <translation>podaj katalog główny tego dysku, np. C:\ lub A:\</translation>
    </message>
    <message>
        <source>In FileMask you pass the name of the files to find, or a file mask with wildcards ( ? and *).</source>
        <translation>W polu „Maska” podaj nazwę plików lub maskę z symbolami wieloznacznymi ( ? i *).</translation>
    </message>
    <message>
        <source>NewExt:</source>
        <translation>Rozsz.:</translation>
    </message>
    <message>
        <source>NewExt is the new file extension for the selected files</source>
        <translation>„Rozsz.” to nowe rozszerzenie zaznaczonych plików</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Zmień</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Plik</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Widok</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Pomo&amp;c</translation>
    </message>
    <message>
        <source>&amp;Undo Rename</source>
        <translation>&amp;Cofnij zmianę nazw</translation>
    </message>
    <message>
        <source>Show New Names</source>
        <translation>Pokaż nowe nazwy</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programie</translation>
    </message>
</context>
<context>
    <name>WindowKeys</name>
    <message>
        <source>File mask (Alt+M); Enter runs Find files</source>
        <translation>Maska plików (Alt+M); Enter uruchamia wyszukiwanie</translation>
    </message>
    <message>
        <source>New extension (Alt+N); Enter runs Find files</source>
        <translation>Nowe rozszerzenie (Alt+N); Enter uruchamia wyszukiwanie</translation>
    </message>
    <message>
        <source>Start directory (Alt+S); Alt+Down opens the folder browser; Enter runs Find files</source>
        <translation>Katalog początkowy (Alt+S); Alt+Strzałka w dół otwiera wybór katalogu; Enter uruchamia wyszukiwanie</translation>
    </message>
    <message>
        <source>Rename every listed file (Alt+R)</source>
        <translation>Zmień nazwy wszystkich plików z listy (Alt+R)</translation>
    </message>
    <message>
        <source>List the matching files (Enter in a field)</source>
        <translation>Wyświetl pasujące pliki (Enter w polu)</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::DirectoryEdit</name>
    <message>
        <source>Browse for the start directory</source>
        <translation>Wybierz katalog początkowy</translation>
    </message>
    <message>
        <source>Opens the folder browser; Alt+Down in the field does too</source>
        <translation>Otwiera wybór katalogu; Alt+Strzałka w dół w polu również</translation>
    </message>
    <message>
        <source>Browse for the start directory (Alt+Down)</source>
        <translation>Wybierz katalog początkowy (Alt+Strzałka w dół)</translation>
    </message>
    <message>
        <source>The start directory; Alt+Down opens the folder browser</source>
        <translation>Katalog początkowy; Alt+Strzałka w dół otwiera wybór katalogu</translation>
    </message>
    <message>
        <source>Start directory; Alt+Down opens the folder browser</source>
        <translation>Katalog początkowy; Alt+Strzałka w dół otwiera wybór katalogu</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::PathListModel</name>
    <message>
        <source>New name: %1</source>
        <translation>Nowa nazwa: %1</translation>
    </message>
    <message>
        <source>Rename would refuse it: an entry of that name already exists</source>
        <translation>Zmiana nazwy zostałaby odrzucona: wpis o tej nazwie już istnieje</translation>
    </message>
    <message>
        <source>Rename would refuse it: the new extension holds a path delimiter</source>
        <translation>Zmiana nazwy zostałaby odrzucona: nowe rozszerzenie zawiera separator ścieżki</translation>
    </message>
    <message>
        <source>Rename would refuse it: %1</source>
        <translation>Zmiana nazwy zostałaby odrzucona: %1</translation>
    </message>
    <message>
        <source>Rename would not find it: the file is gone</source>
        <translation>Zmiana nazwy by go nie znalazła: pliku już nie ma</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::TForm1</name>
    <message>
        <source>Checking new names… %1 of %2</source>
        <translation>Sprawdzanie nowych nazw… %1 z %2</translation>
    </message>
    <message>
        <source>The check of the new names stopped: %1</source>
        <translation>Sprawdzanie nowych nazw zostało przerwane: %1</translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation>%v z %m</translation>
    </message>
    <message>
        <source>1 folder could not be read</source>
        <translation>Nie można odczytać 1 katalogu</translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read</source>
        <translation>
            <numerusform>Nie można odczytać %n katalogu</numerusform>
            <numerusform>Nie można odczytać %n katalogów</numerusform>
            <numerusform>Nie można odczytać %n katalogów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>i %n inny</numerusform>
            <numerusform>i %n inne</numerusform>
            <numerusform>i %n innych</numerusform>
        </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Zatrzymaj</translation>
    </message>
    <message>
        <source>Developed by Torvance.</source>
        <translation>Autor: Torvance.</translation>
    </message>
</context>
</TS>
