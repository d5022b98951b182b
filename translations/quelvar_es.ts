<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>CommandLine</name>
    <message>
        <source>Changes the extension of many files at once.</source>
        <translation>Cambia la extensión de muchos archivos a la vez.</translation>
    </message>
    <message>
        <source>The file mask (the window&apos;s FileMask).</source>
        <translation>La máscara de archivos («Máscara» en la ventana).</translation>
    </message>
    <message>
        <source>The new extension (the window&apos;s NewExt).</source>
        <translation>La nueva extensión («Ext.» en la ventana).</translation>
    </message>
    <message>
        <source>The start directory; searched at once.</source>
        <translation>La carpeta de inicio; se busca en ella de inmediato.</translation>
    </message>
    <message>
        <source>Only one DIR.</source>
        <translation>Solo un DIR.</translation>
    </message>
</context>
<context>
    <name>FailureDialog</name>
    <message>
        <source>Out of memory</source>
        <translation>Memoria insuficiente</translation>
    </message>
    <message>
        <source>Unknown failure</source>
        <translation>Error desconocido</translation>
    </message>
    <message>
        <source>Press OK to ignore the failure and go on; the program may be in an unexpected state.
Press Cancel to end the program.</source>
        <translation>Pulse Aceptar para pasar por alto el error y continuar; el programa puede quedar en un estado inesperado.
Pulse Cancelar para cerrar el programa.</translation>
    </message>
</context>
<context>
    <name>FolderDrop</name>
    <message>
        <source>Not a local folder</source>
        <translation>No es una carpeta local</translation>
    </message>
</context>
<context>
    <name>ListBox</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Seleccionar &amp;todo</translation>
    </message>
    <message>
        <source>&amp;Open Containing Folder</source>
        <translation>Abrir la carpeta &amp;contenedora</translation>
    </message>
</context>
<context>
    <name>NewExtension</name>
    <message>
        <source>%1 would become %2</source>
        <translation>%1 se convertiría en %2</translation>
    </message>
</context>
<context>
    <name>ReportDialogs</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>&amp;Stop renaming</source>
        <translation>&amp;Detener el cambio de nombre</translation>
    </message>
    <message>
        <source>&amp;Do not show again during this run</source>
        <translation>&amp;No volver a mostrar en esta ejecución</translation>
    </message>
    <message>
        <source>1 more file was not renamed.</source>
        <translation>1 archivo más no se renombró.</translation>
    </message>
    <message numerus="yes">
        <source>%n more files were not renamed.</source>
        <translation>
            <numerusform>%n archivo más no se renombró.</numerusform>
            <numerusform>%n archivos más no se renombraron.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Stop and close</source>
        <translation>&amp;Detener y cerrar</translation>
    </message>
    <message>
        <source>&amp;Keep running</source>
        <translation>&amp;Seguir</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>the file was moved or removed meanwhile</source>
        <translation>el archivo se movió o se eliminó entretanto</translation>
    </message>
    <message>
        <source>the file is gone: the file system lost it while refusing the rename</source>
        <translation>el archivo ha desaparecido: el sistema de archivos lo perdió al rechazar el cambio de nombre</translation>
    </message>
    <message>
        <source>another program saved a new file under the old name meanwhile; that file keeps the old name, and the new name holds the file as it was</source>
        <translation>otro programa guardó entretanto un archivo nuevo con el nombre antiguo; ese archivo conserva el nombre antiguo, y el nombre nuevo contiene el archivo tal como estaba</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n archivo</numerusform>
            <numerusform>%n archivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files (search stopped)</source>
        <translation>
            <numerusform>%n archivo (búsqueda detenida)</numerusform>
            <numerusform>%n archivos (búsqueda detenida)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Searching… %n files</source>
        <translation>
            <numerusform>Buscando… %n archivo</numerusform>
            <numerusform>Buscando… %n archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 renamed OK</source>
        <translation>%1 renombrado correctamente</translation>
    </message>
    <message>
        <source>File: %1 not found</source>
        <translation>Archivo: %1 no encontrado</translation>
    </message>
    <message>
        <source>%1 rename failed with error : %2</source>
        <translation>No se pudo renombrar a %1: %2</translation>
    </message>
    <message>
        <source>; the file is now %1</source>
        <translation>; el archivo es ahora %1</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2</source>
        <translation>Detenido tras %1 de %2</translation>
    </message>
    <message>
        <source>%1 renamed · %2 refused · %3 not found</source>
        <translation>Renombrados: %1 · rechazados: %2 · no encontrados: %3</translation>
    </message>
    <message>
        <source>looks the same as a folder already read, which this file system cannot tell apart from it: not read again</source>
        <translation>parece igual que una carpeta ya leída, que este sistema de archivos no puede distinguir de ella: no se vuelve a leer</translation>
    </message>
    <message>
        <source>this disk cannot hold that name (no &quot;*/:&lt;&gt;?\| or control characters, no space or full stop at the end)</source>
        <translation>este disco no puede guardar ese nombre (sin &quot;*/:&lt;&gt;?\| ni caracteres de control, sin espacio ni punto al final)</translation>
    </message>
    <message>
        <source>another listed file will take this name first</source>
        <translation>otro archivo de la lista tomará antes este nombre</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder meanwhile, so nothing is done in it</source>
        <translation>otro programa movió o sustituyó la carpeta mientras tanto, así que no se hace nada en ella</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; every name the file was given is kept, the new name too</source>
        <translation>otro programa movió o sustituyó la carpeta durante este cambio de nombre, así que no se hace nada más en ella; se conservan todos los nombres que recibió el archivo, también el nuevo</translation>
    </message>
    <message>
        <source>another program moved the old name elsewhere meanwhile: the file has the new name and the one it was moved to</source>
        <translation>otro programa movió el nombre antiguo a otro lugar mientras tanto: el archivo tiene el nombre nuevo y aquel al que se movió</translation>
    </message>
    <message>
        <source>another program moved or removed the old name meanwhile: if it was moved, the file also has the name it was moved to</source>
        <translation>otro programa movió o eliminó el nombre antiguo mientras tanto: si se movió, el archivo también tiene el nombre al que se movió</translation>
    </message>
    <message>
        <source>an earlier run was stopped while changing the letter case of this name, and this run finished it</source>
        <translation>una ejecución anterior se detuvo mientras cambiaba las mayúsculas y minúsculas de este nombre, y esta ejecución lo terminó</translation>
    </message>
    <message>
        <source>Undo Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>Se está deshaciendo el cambio de nombre: %1 de %2 hechos. ¿Detener y cerrar?</translation>
    </message>
    <message>
        <source>Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>El cambio de nombre está en curso: %1 de %2 hechos. ¿Detener y cerrar?</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; the folder the rename began in holds the file under the new name and under a temporary name quelvar-….tmp</source>
        <translation>otro programa movió o sustituyó la carpeta durante este cambio de nombre, así que no se hace nada más en ella; la carpeta en la que empezó el cambio de nombre contiene el archivo con el nombre nuevo y con un nombre temporal quelvar-….tmp</translation>
    </message>
    <message numerus="yes">
        <source>%n would be refused</source>
        <translation>
            <numerusform>%n se rechazaría</numerusform>
            <numerusform>%n se rechazarían</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not found</source>
        <translation>
            <numerusform>%n no encontrado</numerusform>
            <numerusform>%n no encontrados</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Find files</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>StartDir:</source>
        <translation>Carpeta:</translation>
    </message>
    <message>
        <source>FileMask:</source>
        <translation>Máscara:</translation>
    </message>
    <message>
        <source>In StartDir you specify the starting directory, including the disk drive. If you want to search an </source>
        <translation>En «Carpeta» indique la carpeta de inicio, con la unidad de disco. Para buscar en todo un disco,</translation>
    </message>
    <message>
        <source>entire disk, specify the root directory (root folder) of that disk, such as C:\ or A:\</source>
        <translation>indique la carpeta raíz de ese disco, como C:\ o A:\</translation>
    </message>
    <message>
        <source>In FileMask you pass the name of the files to find, or a file mask with wildcards ( ? and *).</source>
        <translation>En «Máscara» indique el nombre de los archivos, o una máscara con comodines ( ? y *).</translation>
    </message>
    <message>
        <source>NewExt:</source>
        <translation>Ext.:</translation>
    </message>
    <message>
        <source>NewExt is the new file extension for the selected files</source>
        <translation>«Ext.» es la nueva extensión de los archivos seleccionados</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;Undo Rename</source>
        <translation>&amp;Deshacer el cambio de nombre</translation>
    </message>
    <message>
        <source>Show New Names</source>
        <translation>Mostrar los nombres nuevos</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
</context>
<context>
    <name>WindowKeys</name>
    <message>
        <source>File mask (Alt+M); Enter runs Find files</source>
        <translation>Máscara de archivos (Alt+M); Intro inicia la búsqueda</translation>
    </message>
    <message>
        <source>New extension (Alt+N); Enter runs Find files</source>
        <translation>Nueva extensión (Alt+N); Intro inicia la búsqueda</translation>
    </message>
    <message>
        <source>Start directory (Alt+S); Alt+Down opens the folder browser; Enter runs Find files</source>
        <translation>Carpeta de inicio (Alt+S); Alt+Abajo abre el selector de carpetas; Intro inicia la búsqueda</translation>
    </message>
    <message>
        <source>Rename every listed file (Alt+R)</source>
        <translation>Renombrar todos los archivos de la lista (Alt+R)</translation>
    </message>
    <message>
        <source>List the matching files (Enter in a field)</source>
        <translation>Listar los archivos que coinciden (Intro en un campo)</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::DirectoryEdit</name>
    <message>
        <source>Browse for the start directory</source>
        <translation>Elegir la carpeta de inicio</translation>
    </message>
    <message>
        <source>Opens the folder browser; Alt+Down in the field does too</source>
        <translation>Abre el selector de carpetas; Alt+Abajo en el campo también</translation>
    </message>
    <message>
        <source>Browse for the start directory (Alt+Down)</source>
        <translation>Elegir la carpeta de inicio (Alt+Abajo)</translation>
    </message>
    <message>
        <source>The start directory; Alt+Down opens the folder browser</source>
        <translation>La carpeta de inicio; Alt+Abajo abre el selector de carpetas</translation>
    </message>
    <message>
        <source>Start directory; Alt+Down opens the folder browser</source>
        <translation>Carpeta de inicio; Alt+Abajo abre el selector de carpetas</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::PathListModel</name>
    <message>
        <source>New name: %1</source>
        <translation>Nombre nuevo: %1</translation>
    </message>
    <message>
        <source>Rename would refuse it: an entry of that name already exists</source>
        <translation>Se rechazaría el cambio de nombre: ya existe una entrada con ese nombre</translation>
    </message>
    <message>
        <source>Rename would refuse it: the new extension holds a path delimiter</source>
        <translation>Se rechazaría el cambio de nombre: la nueva extensión contiene un separador de ruta</translation>
    </message>
    <message>
        <source>Rename would refuse it: %1</source>
        <translation>Se rechazaría el cambio de nombre: %1</translation>
    </message>
    <message>
        <source>Rename would not find it: the file is gone</source>
        <translation>El cambio de nombre no lo encontraría: el archivo ha desaparecido</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::TForm1</name>
    <message>
        <source>Checking new names… %1 of %2</source>
        <translation>Comprobando los nombres nuevos… %1 de %2</translation>
    </message>
    <message>
        <source>The check of the new names stopped: %1</source>
        <translation>La comprobación de los nombres nuevos se detuvo: %1</translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation>%v de %m</translation>
    </message>
    <message>
        <source>1 folder could not be read</source>
        <translation>1 carpeta no se pudo leer</translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read</source>
        <translation>
            <numerusform>%n carpeta no se pudo leer</numerusform>
            <numerusform>%n carpetas no se pudieron leer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>y %n más</numerusform>
            <numerusform>y %n más</numerusform>
        </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Developed by Torvance.</source>
        <translation>Desarrollado por Torvance.</translation>
    </message>
</context>
</TS>
