<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>CommandLine</name>
    <message>
        <source>Changes the extension of many files at once.</source>
        <translation>Altera a extensão de muitos arquivos de uma vez.</translation>
    </message>
    <message>
        <source>The file mask (the window&apos;s FileMask).</source>
        <translation>A máscara de arquivos (“Máscara” na janela).</translation>
    </message>
    <message>
        <source>The new extension (the window&apos;s NewExt).</source>
        <translation>A nova extensão (“Ext.” na janela).</translation>
    </message>
    <message>
        <source>The start directory; searched at once.</source>
        <translation>A pasta inicial; a busca começa nela na hora.</translation>
    </message>
    <message>
        <source>Only one DIR.</source>
        <translation>Apenas um DIR.</translation>
    </message>
</context>
<context>
    <name>FailureDialog</name>
    <message>
        <source>Out of memory</source>
        <translation>Memória insuficiente</translation>
    </message>
    <message>
        <source>Unknown failure</source>
        <translation>Falha desconhecida</translation>
    </message>
    <message>
        <source>Press OK to ignore the failure and go on; the program may be in an unexpected state.
Press Cancel to end the program.</source>
        <translation>Pressione OK para ignorar a falha e continuar; o programa pode ficar em um estado inesperado.
Pressione Cancelar para encerrar o programa.</translation>
    </message>
</context>
<context>
    <name>FolderDrop</name>
    <message>
        <source>Not a local folder</source>
        <translation>Não é uma pasta local</translation>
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
        <translation>Selecionar &amp;tudo</translation>
    </message>
    <message>
        <source>&amp;Open Containing Folder</source>
        <translation>Abrir a pasta &amp;que contém</translation>
    </message>
</context>
<context>
    <name>NewExtension</name>
    <message>
        <source>%1 would become %2</source>
        <translation>%1 se tornaria %2</translation>
    </message>
</context>
<context>
    <name>ReportDialogs</name>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>&amp;Stop renaming</source>
        <translation>&amp;Parar de renomear</translation>
    </message>
    <message>
        <source>&amp;Do not show again during this run</source>
        <translation>&amp;Não mostrar de novo nesta execução</translation>
    </message>
    <message>
        <source>1 more file was not renamed.</source>
        <translation>Mais 1 arquivo não foi renomeado.</translation>
    </message>
    <message numerus="yes">
        <source>%n more files were not renamed.</source>
        <translation>
            <numerusform>Mais %n arquivo não foi renomeado.</numerusform>
            <numerusform>Mais %n arquivos não foram renomeados.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Stop and close</source>
        <translation>&amp;Parar e fechar</translation>
    </message>
    <message>
        <source>&amp;Keep running</source>
        <translation>&amp;Continuar</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>the file was moved or removed meanwhile</source>
        <translation>o arquivo foi movido ou removido nesse meio-tempo</translation>
    </message>
    <message>
        <source>the file is gone: the file system lost it while refusing the rename</source>
        <translation>o arquivo sumiu: o sistema de arquivos o perdeu ao recusar a renomeação</translation>
    </message>
    <message>
        <source>another program saved a new file under the old name meanwhile; that file keeps the old name, and the new name holds the file as it was</source>
        <translation>outro programa salvou nesse meio-tempo um novo arquivo com o nome antigo; esse arquivo mantém o nome antigo, e o nome novo contém o arquivo como estava</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n arquivo</numerusform>
            <numerusform>%n arquivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files (search stopped)</source>
        <translation>
            <numerusform>%n arquivo (busca interrompida)</numerusform>
            <numerusform>%n arquivos (busca interrompida)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Searching… %n files</source>
        <translation>
            <numerusform>Buscando… %n arquivo</numerusform>
            <numerusform>Buscando… %n arquivos</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 renamed OK</source>
        <translation>%1 renomeado com sucesso</translation>
    </message>
    <message>
        <source>File: %1 not found</source>
        <translation>Arquivo: %1 não encontrado</translation>
    </message>
    <message>
        <source>%1 rename failed with error : %2</source>
        <translation>Falha ao renomear para %1: %2</translation>
    </message>
    <message>
        <source>; the file is now %1</source>
        <translation>; o arquivo agora é %1</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2</source>
        <translation>Interrompido após %1 de %2</translation>
    </message>
    <message>
        <source>%1 renamed · %2 refused · %3 not found</source>
        <translation>Renomeados: %1 · recusados: %2 · não encontrados: %3</translation>
    </message>
    <message>
        <source>looks the same as a folder already read, which this file system cannot tell apart from it: not read again</source>
        <translation>parece igual a uma pasta já lida, que este sistema de arquivos não consegue distinguir dela: não lida novamente</translation>
    </message>
    <message>
        <source>this disk cannot hold that name (no &quot;*/:&lt;&gt;?\| or control characters, no space or full stop at the end)</source>
        <translation>este disco não pode guardar esse nome (sem &quot;*/:&lt;&gt;?\| nem caracteres de controle, sem espaço ou ponto no final)</translation>
    </message>
    <message>
        <source>another listed file will take this name first</source>
        <translation>outro arquivo da lista receberá este nome antes</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder meanwhile, so nothing is done in it</source>
        <translation>outro programa moveu ou substituiu a pasta nesse meio-tempo, então nada é feito nela</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; every name the file was given is kept, the new name too</source>
        <translation>outro programa moveu ou substituiu a pasta durante esta renomeação, então nada mais é feito nela; todos os nomes dados ao arquivo são mantidos, inclusive o novo</translation>
    </message>
    <message>
        <source>another program moved the old name elsewhere meanwhile: the file has the new name and the one it was moved to</source>
        <translation>outro programa moveu o nome antigo para outro lugar nesse meio-tempo: o arquivo tem o novo nome e aquele para o qual foi movido</translation>
    </message>
    <message>
        <source>another program moved or removed the old name meanwhile: if it was moved, the file also has the name it was moved to</source>
        <translation>outro programa moveu ou removeu o nome antigo nesse meio-tempo: se foi movido, o arquivo também tem o nome para o qual foi movido</translation>
    </message>
    <message>
        <source>an earlier run was stopped while changing the letter case of this name, and this run finished it</source>
        <translation>uma execução anterior foi interrompida enquanto mudava as maiúsculas e minúsculas deste nome, e esta execução a concluiu</translation>
    </message>
    <message>
        <source>Undo Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>Desfazendo a renomeação: %1 de %2 feitos. Parar e fechar?</translation>
    </message>
    <message>
        <source>Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>A renomeação está em andamento: %1 de %2 feitos. Parar e fechar?</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; the folder the rename began in holds the file under the new name and under a temporary name quelvar-….tmp</source>
        <translation>outro programa moveu ou substituiu a pasta durante esta renomeação, então nada mais é feito nela; a pasta em que a renomeação começou contém o arquivo com o novo nome e com um nome temporário quelvar-….tmp</translation>
    </message>
    <message numerus="yes">
        <source>%n would be refused</source>
        <translation>
            <numerusform>%n seria recusado</numerusform>
            <numerusform>%n seriam recusados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not found</source>
        <translation>
            <numerusform>%n não encontrado</numerusform>
            <numerusform>%n não encontrados</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Find files</source>
        <translation>Procurar</translation>
    </message>
    <message>
        <source>StartDir:</source>
        <translation>Pasta:</translation>
    </message>
    <message>
        <source>FileMask:</source>
        <translation>Máscara:</translation>
    </message>
    <message>
        <source>In StartDir you specify the starting directory, including the disk drive. If you want to search an </source>
        <translation>Em “Pasta”, informe a pasta inicial, incluindo a unidade. Para buscar em um disco inteiro,</translation>
    </message>
    <message>
        <source>entire disk, specify the root directory (root folder) of that disk, such as C:\ or A:\</source>
        <translation>informe a pasta raiz desse disco, como C:\ ou A:\</translation>
    </message>
    <message>
        <source>In FileMask you pass the name of the files to find, or a file mask with wildcards ( ? and *).</source>
        <translation>Em “Máscara”, informe o nome dos arquivos a localizar, ou uma máscara com curingas ( ? e *).</translation>
    </message>
    <message>
        <source>NewExt:</source>
        <translation>Ext.:</translation>
    </message>
    <message>
        <source>NewExt is the new file extension for the selected files</source>
        <translation>“Ext.” é a nova extensão dos arquivos selecionados</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renomear</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Exibir</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aj&amp;uda</translation>
    </message>
    <message>
        <source>&amp;Undo Rename</source>
        <translation>&amp;Desfazer renomeação</translation>
    </message>
    <message>
        <source>Show New Names</source>
        <translation>Mostrar os novos nomes</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
</context>
<context>
    <name>WindowKeys</name>
    <message>
        <source>File mask (Alt+M); Enter runs Find files</source>
        <translation>Máscara de arquivos (Alt+M); Enter inicia a busca</translation>
    </message>
    <message>
        <source>New extension (Alt+N); Enter runs Find files</source>
        <translation>Nova extensão (Alt+N); Enter inicia a busca</translation>
    </message>
    <message>
        <source>Start directory (Alt+S); Alt+Down opens the folder browser; Enter runs Find files</source>
        <translation>Pasta inicial (Alt+S); Alt+Seta para baixo abre o seletor de pastas; Enter inicia a busca</translation>
    </message>
    <message>
        <source>Rename every listed file (Alt+R)</source>
        <translation>Renomear todos os arquivos da lista (Alt+R)</translation>
    </message>
    <message>
        <source>List the matching files (Enter in a field)</source>
        <translation>Listar os arquivos correspondentes (Enter em um campo)</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::DirectoryEdit</name>
    <message>
        <source>Browse for the start directory</source>
        <translation>Escolher a pasta inicial</translation>
    </message>
    <message>
        <source>Opens the folder browser; Alt+Down in the field does too</source>
        <translation>Abre o seletor de pastas; Alt+Seta para baixo no campo também</translation>
    </message>
    <message>
        <source>Browse for the start directory (Alt+Down)</source>
        <translation>Escolher a pasta inicial (Alt+Seta para baixo)</translation>
    </message>
    <message>
        <source>The start directory; Alt+Down opens the folder browser</source>
        <translation>A pasta inicial; Alt+Seta para baixo abre o seletor de pastas</translation>
    </message>
    <message>
        <source>Start directory; Alt+Down opens the folder browser</source>
        <translation>Pasta inicial; Alt+Seta para baixo abre o seletor de pastas</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::PathListModel</name>
    <message>
        <source>New name: %1</source>
        <translation>Novo nome: %1</translation>
    </message>
    <message>
        <source>Rename would refuse it: an entry of that name already exists</source>
        <translation>A renomeação seria recusada: já existe uma entrada com esse nome</translation>
    </message>
    <message>
        <source>Rename would refuse it: the new extension holds a path delimiter</source>
        <translation>A renomeação seria recusada: a nova extensão contém um separador de caminho</translation>
    </message>
    <message>
        <source>Rename would refuse it: %1</source>
        <translation>A renomeação seria recusada: %1</translation>
    </message>
    <message>
        <source>Rename would not find it: the file is gone</source>
        <translation>A renomeação não o encontraria: o arquivo sumiu</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::TForm1</name>
    <message>
        <source>Checking new names… %1 of %2</source>
        <translation>Verificando os novos nomes… %1 de %2</translation>
    </message>
    <message>
        <source>The check of the new names stopped: %1</source>
        <translation>A verificação dos novos nomes parou: %1</translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation>%v de %m</translation>
    </message>
    <message>
        <source>1 folder could not be read</source>
        <translation>1 pasta não pôde ser lida</translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read</source>
        <translation>
            <numerusform>%n pasta não pôde ser lida</numerusform>
            <numerusform>%n pastas não puderam ser lidas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>e mais %n</numerusform>
            <numerusform>e mais %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Developed by Torvance.</source>
        <translation>Desenvolvido por Torvance.</translation>
    </message>
</context>
</TS>
