<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CommandLine</name>
    <message>
        <source>Changes the extension of many files at once.</source>
        <translation>一次更改多个文件的扩展名。</translation>
    </message>
    <message>
        <source>The file mask (the window&apos;s FileMask).</source>
        <translation>文件掩码（窗口中的“掩码”）。</translation>
    </message>
    <message>
        <source>The new extension (the window&apos;s NewExt).</source>
        <translation>新扩展名（窗口中的“后缀”）。</translation>
    </message>
    <message>
        <source>The start directory; searched at once.</source>
        <translation>起始文件夹；立即在其中搜索。</translation>
    </message>
    <message>
        <source>Only one DIR.</source>
        <translation>只能指定一个 DIR。</translation>
    </message>
</context>
<context>
    <name>FailureDialog</name>
    <message>
        <source>Out of memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>Unknown failure</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>Press OK to ignore the failure and go on; the program may be in an unexpected state.
Press Cancel to end the program.</source>
        <translation>按“确定”忽略此错误并继续；程序可能处于意外状态。
按“取消”结束程序。</translation>
    </message>
</context>
<context>
    <name>FolderDrop</name>
    <message>
        <source>Not a local folder</source>
        <translation>不是本地文件夹</translation>
    </message>
</context>
<context>
    <name>ListBox</name>
    <message>
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>全选(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Open Containing Folder</source>
        <translation>打开所在文件夹(&amp;O)</translation>
    </message>
</context>
<context>
    <name>NewExtension</name>
    <message>
        <source>%1 would become %2</source>
        <translation>%1 将变为 %2</translation>
    </message>
</context>
<context>
    <name>ReportDialogs</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>&amp;Stop renaming</source>
        <translation>停止重命名(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Do not show again during this run</source>
        <translation>本次运行中不再显示(&amp;D)</translation>
    </message>
    <message>
        <source>1 more file was not renamed.</source>
        <translation>另有 1 个文件未能重命名。</translation>
    </message>
    <message numerus="yes">
        <source>%n more files were not renamed.</source>
        <translation>
            <numerusform>另有 %n 个文件未能重命名。</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Stop and close</source>
        <translation>停止并关闭(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Keep running</source>
        <translation>继续运行(&amp;K)</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>the file was moved or removed meanwhile</source>
        <translation>文件在此期间已被移动或删除</translation>
    </message>
    <message>
        <source>the file is gone: the file system lost it while refusing the rename</source>
        <translation>文件已丢失：文件系统在拒绝重命名时丢失了它</translation>
    </message>
    <message>
        <source>another program saved a new file under the old name meanwhile; that file keeps the old name, and the new name holds the file as it was</source>
        <translation>另一个程序在此期间以旧名称保存了新文件；该文件保留旧名称，新名称下是原来的文件</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n 个文件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files (search stopped)</source>
        <translation>
            <numerusform>%n 个文件（搜索已停止）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Searching… %n files</source>
        <translation>
            <numerusform>正在搜索… %n 个文件</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 renamed OK</source>
        <translation>已重命名为 %1</translation>
    </message>
    <message>
        <source>File: %1 not found</source>
        <translation>文件：未找到 %1</translation>
    </message>
    <message>
        <source>%1 rename failed with error : %2</source>
        <translation>无法重命名为 %1：%2</translation>
    </message>
    <message>
        <source>; the file is now %1</source>
        <translation>；文件现在是 %1</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2</source>
        <translation>共 %2 个，在第 %1 个后停止</translation>
    </message>
    <message>
        <source>%1 renamed · %2 refused · %3 not found</source>
        <translation>已重命名 %1 · 已拒绝 %2 · 未找到 %3</translation>
    </message>
    <message>
        <source>looks the same as a folder already read, which this file system cannot tell apart from it: not read again</source>
        <translation>看起来与已读取的文件夹相同，此文件系统无法区分二者：不再读取</translation>
    </message>
    <message>
        <source>this disk cannot hold that name (no &quot;*/:&lt;&gt;?\| or control characters, no space or full stop at the end)</source>
        <translation>此磁盘无法保存该名称（不能含有 &quot;*/:&lt;&gt;?\| 或控制字符，末尾不能是空格或句点）</translation>
    </message>
    <message>
        <source>another listed file will take this name first</source>
        <translation>列表中的另一个文件将先使用此名称</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder meanwhile, so nothing is done in it</source>
        <translation>另一个程序在此期间移动或替换了该文件夹，因此不在其中做任何操作</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; every name the file was given is kept, the new name too</source>
        <translation>另一个程序在此次重命名期间移动或替换了该文件夹，因此不再在其中做任何操作；文件得到的每个名称都保留，包括新名称</translation>
    </message>
    <message>
        <source>another program moved the old name elsewhere meanwhile: the file has the new name and the one it was moved to</source>
        <translation>另一个程序在此期间把旧名称移到了别处：文件拥有新名称和它被移到的那个名称</translation>
    </message>
    <message>
        <source>another program moved or removed the old name meanwhile: if it was moved, the file also has the name it was moved to</source>
        <translation>另一个程序在此期间移动或删除了旧名称：如果是被移动，文件也拥有它被移到的那个名称</translation>
    </message>
    <message>
        <source>an earlier run was stopped while changing the letter case of this name, and this run finished it</source>
        <translation>先前的一次运行在更改此名称的大小写时被中止，本次运行已将其完成</translation>
    </message>
    <message>
        <source>Undo Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>正在撤销重命名：已完成 %1/%2。停止并关闭？</translation>
    </message>
    <message>
        <source>Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>正在重命名：已完成 %1/%2。停止并关闭？</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; the folder the rename began in holds the file under the new name and under a temporary name quelvar-….tmp</source>
        <translation>另一个程序在此次重命名期间移动或替换了该文件夹，因此不再在其中做任何操作；重命名开始时所在的文件夹中，文件同时以新名称和临时名称 quelvar-….tmp 存在</translation>
    </message>
    <message numerus="yes">
        <source>%n would be refused</source>
        <translation>
            <numerusform>%n 个将被拒绝</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not found</source>
        <translation>
            <numerusform>%n 个未找到</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Find files</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>StartDir:</source>
        <translation>位置：</translation>
    </message>
    <message>
        <source>FileMask:</source>
        <translation>掩码：</translation>
    </message>
    <message>
        <source>In StartDir you specify the starting directory, including the disk drive. If you want to search an </source>
        <translation>在“位置”中指定起始文件夹，包括磁盘驱动器。若要搜索整个磁盘，</translation>
    </message>
    <message>
        <source>entire disk, specify the root directory (root folder) of that disk, such as C:\ or A:\</source>
        <translation>请指定该磁盘的根文件夹，例如 C:\ 或 A:\</translation>
    </message>
    <message>
        <source>In FileMask you pass the name of the files to find, or a file mask with wildcards ( ? and *).</source>
        <translation>在“掩码”中指定要查找的文件名，或带通配符（? 和 *）的文件掩码。</translation>
    </message>
    <message>
        <source>NewExt:</source>
        <translation>后缀：</translation>
    </message>
    <message>
        <source>NewExt is the new file extension for the selected files</source>
        <translation>“后缀”是所选文件的新扩展名</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>查看(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Undo Rename</source>
        <translation>撤销重命名(&amp;U)</translation>
    </message>
    <message>
        <source>Show New Names</source>
        <translation>显示新名称</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
</context>
<context>
    <name>WindowKeys</name>
    <message>
        <source>File mask (Alt+M); Enter runs Find files</source>
        <translation>文件掩码 (Alt+M)；按 Enter 开始查找</translation>
    </message>
    <message>
        <source>New extension (Alt+N); Enter runs Find files</source>
        <translation>新扩展名 (Alt+N)；按 Enter 开始查找</translation>
    </message>
    <message>
        <source>Start directory (Alt+S); Alt+Down opens the folder browser; Enter runs Find files</source>
        <translation>起始文件夹 (Alt+S)；Alt+↓ 打开文件夹选择器；按 Enter 开始查找</translation>
    </message>
    <message>
        <source>Rename every listed file (Alt+R)</source>
        <translation>重命名列表中的所有文件 (Alt+R)</translation>
    </message>
    <message>
        <source>List the matching files (Enter in a field)</source>
        <translation>列出匹配的文件（在输入框中按 Enter）</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::DirectoryEdit</name>
    <message>
        <source>Browse for the start directory</source>
        <translation>浏览起始文件夹</translation>
    </message>
    <message>
        <source>Opens the folder browser; Alt+Down in the field does too</source>
        <translation>打开文件夹选择器；在输入框中按 Alt+↓ 也可以</translation>
    </message>
    <message>
        <source>Browse for the start directory (Alt+Down)</source>
        <translation>浏览起始文件夹 (Alt+↓)</translation>
    </message>
    <message>
        <source>The start directory; Alt+Down opens the folder browser</source>
        <translation>起始文件夹；Alt+↓ 打开文件夹选择器</translation>
    </message>
    <message>
        <source>Start directory; Alt+Down opens the folder browser</source>
        <translation>起始文件夹；Alt+↓ 打开文件夹选择器</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::PathListModel</name>
    <message>
        <source>New name: %1</source>
        <translation>新名称：%1</translation>
    </message>
    <message>
        <source>Rename would refuse it: an entry of that name already exists</source>
        <translation>重命名将被拒绝：已存在同名条目</translation>
    </message>
    <message>
        <source>Rename would refuse it: the new extension holds a path delimiter</source>
        <translation>重命名将被拒绝：新扩展名包含路径分隔符</translation>
    </message>
    <message>
        <source>Rename would refuse it: %1</source>
        <translation>重命名将被拒绝：%1</translation>
    </message>
    <message>
        <source>Rename would not find it: the file is gone</source>
        <translation>重命名将找不到它：文件已不存在</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::TForm1</name>
    <message>
        <source>Checking new names… %1 of %2</source>
        <translation>正在检查新名称… %1 / %2</translation>
    </message>
    <message>
        <source>The check of the new names stopped: %1</source>
        <translation>新名称检查已停止：%1</translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation>%v / %m</translation>
    </message>
    <message>
        <source>1 folder could not be read</source>
        <translation>有 1 个文件夹无法读取</translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read</source>
        <translation>
            <numerusform>有 %n 个文件夹无法读取</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>另有 %n 个</numerusform>
        </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Developed by Torvance.</source>
        <translation>由 Torvance 开发。</translation>
    </message>
</context>
</TS>
