<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CommandLine</name>
    <message>
        <source>Changes the extension of many files at once.</source>
        <translation>Изменяет расширение множества файлов за один раз.</translation>
    </message>
    <message>
        <source>The file mask (the window&apos;s FileMask).</source>
        <translation>Маска файлов («Маска» в окне).</translation>
    </message>
    <message>
        <source>The new extension (the window&apos;s NewExt).</source>
        <translation>Новое расширение («Расш.» в окне).</translation>
    </message>
    <message>
        <source>The start directory; searched at once.</source>
        <translation>Начальная папка; поиск в ней начинается сразу.</translation>
    </message>
    <message>
        <source>Only one DIR.</source>
        <translation>Допустим только один DIR.</translation>
    </message>
</context>
<context>
    <name>FailureDialog</name>
    <message>
        <source>Out of memory</source>
        <translation>Недостаточно памяти</translation>
    </message>
    <message>
        <source>Unknown failure</source>
        <translation>Неизвестный сбой</translation>
    </message>
    <message>
        <source>Press OK to ignore the failure and go on; the program may be in an unexpected state.
Press Cancel to end the program.</source>
        <translation>Нажмите «OK», чтобы пропустить сбой и продолжить; программа может оказаться в непредвиденном состоянии.
Нажмите «Отмена», чтобы завершить программу.</translation>
    </message>
</context>
<context>
    <name>FolderDrop</name>
    <message>
        <source>Not a local folder</source>
        <translation>Это не локальная папка</translation>
    </message>
</context>
<context>
    <name>ListBox</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Выделить &amp;всё</translation>
    </message>
    <message>
        <source>&amp;Open Containing Folder</source>
        <translation>&amp;Открыть папку с файлом</translation>
    </message>
</context>
<context>
    <name>NewExtension</name>
    <message>
        <source>%1 would become %2</source>
        <translation>%1 станет %2</translation>
    </message>
</context>
<context>
    <name>ReportDialogs</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>&amp;Stop renaming</source>
        <translation>&amp;Остановить переименование</translation>
    </message>
    <message>
        <source>&amp;Do not show again during this run</source>
        <translation>&amp;Больше не показывать в этом запуске</translation>
    </message>
    <message>
        <source>1 more file was not renamed.</source>
        <translation>Ещё 1 файл не переименован.</translation>
    </message>
    <message numerus="yes">
        <source>%n more files were not renamed.</source>
        <translation>
            <numerusform>Ещё %n файл не переименован.</numerusform>
            <numerusform>Ещё %n файла не переименованы.</numerusform>
            <numerusform>Ещё %n файлов не переименованы.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Stop and close</source>
        <translation>&amp;Остановить и закрыть</translation>
    </message>
    <message>
        <source>&amp;Keep running</source>
        <translation>&amp;Продолжить</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>the file was moved or removed meanwhile</source>
        <translation>файл был перемещён или удалён за это время</translation>
    </message>
    <message>
        <source>the file is gone: the file system lost it while refusing the rename</source>
        <translation>файл пропал: файловая система потеряла его, отказав в переименовании</translation>
    </message>
    <message>
        <source>another program saved a new file under the old name meanwhile; that file keeps the old name, and the new name holds the file as it was</source>
        <translation>другая программа за это время сохранила новый файл под старым именем; этот файл сохраняет старое имя, а под новым именем находится файл в прежнем виде</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n файл</numerusform>
            <numerusform>%n файла</numerusform>
            <numerusform>%n файлов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files (search stopped)</source>
        <translation>
            <numerusform>%n файл (поиск остановлен)</numerusform>
            <numerusform>%n файла (поиск остановлен)</numerusform>
            <numerusform>%n файлов (поиск остановлен)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Searching… %n files</source>
        <translation>
            <numerusform>Поиск… %n файл</numerusform>
            <numerusform>Поиск… %n файла</numerusform>
            <numerusform>Поиск… %n файлов</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 renamed OK</source>
        <translation>%1: переименовано</translation>
    </message>
    <message>
        <source>File: %1 not found</source>
        <translation>Файл: %1 не найден</translation>
    </message>
    <message>
        <source>%1 rename failed with error : %2</source>
        <translation>Не удалось переименовать в %1: %2</translation>
    </message>
    <message>
        <source>; the file is now %1</source>
        <translation>; теперь файл называется %1</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2</source>
        <translation>Остановлено после %1 из %2</translation>
    </message>
    <message>
        <source>%1 renamed · %2 refused · %3 not found</source>
        <translation>Переименовано: %1 · отказано: %2 · не найдено: %3</translation>
    </message>
    <message>
        <source>looks the same as a folder already read, which this file system cannot tell apart from it: not read again</source>
        <translation>выглядит так же, как уже прочитанная папка, которую эта файловая система не может от неё отличить: повторно не читается</translation>
    </message>
    <message>
        <source>this disk cannot hold that name (no &quot;*/:&lt;&gt;?\| or control characters, no space or full stop at the end)</source>
        <translation>этот диск не может хранить такое имя (без &quot;*/:&lt;&gt;?\| и управляющих символов, без пробела или точки в конце)</translation>
    </message>
    <message>
        <source>another listed file will take this name first</source>
        <translation>другой файл из списка получит это имя раньше</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder meanwhile, so nothing is done in it</source>
        <translation>другая программа тем временем переместила или заменила папку, поэтому в ней ничего не делается</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; every name the file was given is kept, the new name too</source>
        <translation>другая программа переместила или заменила папку во время этого переименования, поэтому в ней больше ничего не делается; все имена, данные файлу, сохранены, и новое тоже</translation>
    </message>
    <message>
        <source>another program moved the old name elsewhere meanwhile: the file has the new name and the one it was moved to</source>
        <translation>другая программа тем временем переместила старое имя в другое место: у файла есть новое имя и то, под которым его переместили</translation>
    </message>
    <message>
        <source>another program moved or removed the old name meanwhile: if it was moved, the file also has the name it was moved to</source>
        <translation>другая программа тем временем переместила или удалила старое имя: если его переместили, у файла есть и имя, под которым его переместили</translation>
    </message>
    <message>
        <source>an earlier run was stopped while changing the letter case of this name, and this run finished it</source>
        <translation>предыдущий запуск был остановлен во время смены регистра букв этого имени, и этот запуск завершил её</translation>
    </message>
    <message>
        <source>Undo Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>Идёт отмена переименования: готово %1 из %2. Остановить и закрыть?</translation>
    </message>
    <message>
        <source>Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>Идёт переименование: готово %1 из %2. Остановить и закрыть?</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; the folder the rename began in holds the file under the new name and under a temporary name quelvar-….tmp</source>
        <translation>другая программа переместила или заменила папку во время этого переименования, поэтому в ней больше ничего не делается; в папке, где началось переименование, файл есть под новым именем и под временным именем quelvar-….tmp</translation>
    </message>
    <message numerus="yes">
        <source>%n would be refused</source>
        <translation>
            <numerusform>%n будет отклонён</numerusform>
            <numerusform>%n будут отклонены</numerusform>
            <numerusform>%n будут отклонены</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not found</source>
        <translation>
            <numerusform>%n не найден</numerusform>
            <numerusform>%n не найдено</numerusform>
            <numerusform>%n не найдено</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Find files</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>StartDir:</source>
        <translation>Папка:</translation>
    </message>
    <message>
        <source>FileMask:</source>
        <translation>Маска:</translation>
    </message>
    <message>
        <source>In StartDir you specify the starting directory, including the disk drive. If you want to search an </source>
        <translation>В поле «Папка» укажите начальную папку вместе с диском. Чтобы искать по всему диску,</translation>
    </message>
    <message>
        <source>entire disk, specify the root directory (root folder) of that disk, such as C:\ or A:\</source>
        <translation>укажите корневую папку этого диска, например C:\ или A:\</translation>
    </message>
    <message>
        <source>In FileMask you pass the name of the files to find, or a file mask with wildcards ( ? and *).</source>
        <translation>В поле «Маска» укажите имя файлов или маску с подстановочными знаками ( ? и *).</translation>
    </message>
    <message>
        <source>NewExt:</source>
        <translation>Расш.:</translation>
    </message>
    <message>
        <source>NewExt is the new file extension for the selected files</source>
        <translation>«Расш.» — новое расширение выбранных файлов</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;Undo Rename</source>
        <translation>&amp;Отменить переименование</translation>
    </message>
    <message>
        <source>Show New Names</source>
        <translation>Показать новые имена</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
</context>
<context>
    <name>WindowKeys</name>
    <message>
        <source>File mask (Alt+M); Enter runs Find files</source>
        <translation>Маска файлов (Alt+M); Enter запускает поиск</translation>
    </message>
    <message>
        <source>New extension (Alt+N); Enter runs Find files</source>
        <translation>Новое расширение (Alt+N); Enter запускает поиск</translation>
    </message>
    <message>
        <source>Start directory (Alt+S); Alt+Down opens the folder browser; Enter runs Find files</source>
        <translation>Начальная папка (Alt+S); Alt+Вниз открывает выбор папки; Enter запускает поиск</translation>
    </message>
    <message>
        <source>Rename every listed file (Alt+R)</source>
        <translation>Переименовать все файлы списка (Alt+R)</translation>
    </message>
    <message>
        <source>List the matching files (Enter in a field)</source>
        <translation>Показать подходящие файлы (Enter в поле)</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::DirectoryEdit</name>
    <message>
        <source>Browse for the start directory</source>
        <translation>Выбрать начальную папку</translation>
    </message>
    <message>
        <source>Opens the folder browser; Alt+Down in the field does too</source>
        <translation>Открывает выбор папки; Alt+Вниз в поле тоже</translation>
    </message>
    <message>
        <source>Browse for the start directory (Alt+Down)</source>
        <translation>Выбрать начальную папку (Alt+Вниз)</translation>
    </message>
    <message>
        <source>The start directory; Alt+Down opens the folder browser</source>
        <translation>Начальная папка; Alt+Вниз открывает выбор папки</translation>
    </message>
    <message>
        <source>Start directory; Alt+Down opens the folder browser</source>
        <translation>Начальная папка; Alt+Вниз открывает выбор папки</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::PathListModel</name>
    <message>
        <source>New name: %1</source>
        <translation>Новое имя: %1</translation>
    </message>
    <message>
        <source>Rename would refuse it: an entry of that name already exists</source>
        <translation>В переименовании будет отказано: элемент с таким именем уже существует</translation>
    </message>
    <message>
        <source>Rename would refuse it: the new extension holds a path delimiter</source>
        <translation>В переименовании будет отказано: новое расширение содержит разделитель пути</translation>
    </message>
    <message>
        <source>Rename would refuse it: %1</source>
        <translation>В переименовании будет отказано: %1</translation>
    </message>
    <message>
        <source>Rename would not find it: the file is gone</source>
        <translation>Переименование его не найдёт: файл пропал</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::TForm1</name>
    <message>
        <source>Checking new names… %1 of %2</source>
        <translation>Проверка новых имён… %1 из %2</translation>
    </message>
    <message>
        <source>The check of the new names stopped: %1</source>
        <translation>Проверка новых имён остановлена: %1</translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation>%v из %m</translation>
    </message>
    <message>
        <source>1 folder could not be read</source>
        <translation>Не удалось прочитать 1 папку</translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read</source>
        <translation>
            <numerusform>Не удалось прочитать %n папку</numerusform>
            <numerusform>Не удалось прочитать %n папки</numerusform>
            <numerusform>Не удалось прочитать %n папок</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>и ещё %n</numerusform>
            <numerusform>и ещё %n</numerusform>
            <numerusform>и ещё %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Developed by Torvance.</source>
        <translation>Разработчик: Torvance.</translation>
    </message>
</context>
</TS>
