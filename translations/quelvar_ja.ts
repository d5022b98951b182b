<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CommandLine</name>
    <message>
        <source>Changes the extension of many files at once.</source>
        <translation>多数のファイルの拡張子を一度に変更します。</translation>
    </message>
    <message>
        <source>The file mask (the window&apos;s FileMask).</source>
        <translation>ファイルマスク (ウィンドウの「マスク」)。</translation>
    </message>
    <message>
        <source>The new extension (the window&apos;s NewExt).</source>
        <translation>新しい拡張子 (ウィンドウの「拡張子」)。</translation>
    </message>
    <message>
        <source>The start directory; searched at once.</source>
        <translation>開始フォルダー。すぐに検索します。</translation>
    </message>
    <message>
        <source>Only one DIR.</source>
        <translation>DIR は 1 つだけ指定できます。</translation>
    </message>
</context>
<context>
    <name>FailureDialog</name>
    <message>
        <source>Out of memory</source>
        <translation>メモリが不足しています</translation>
    </message>
    <message>
        <source>Unknown failure</source>
        <translation>不明なエラー</translation>
    </message>
    <message>
        <source>Press OK to ignore the failure and go on; the program may be in an unexpected state.
Press Cancel to end the program.</source>
        <translation>OK を押すとエラーを無視して続行します。プログラムが予期しない状態になっている可能性があります。
キャンセルを押すとプログラムを終了します。</translation>
    </message>
</context>
<context>
    <name>FolderDrop</name>
    <message>
        <source>Not a local folder</source>
        <translation>ローカルフォルダーではありません</translation>
    </message>
</context>
<context>
    <name>ListBox</name>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>すべて選択(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Open Containing Folder</source>
        <translation>含まれているフォルダーを開く(&amp;O)</translation>
    </message>
</context>
<context>
    <name>NewExtension</name>
    <message>
        <source>%1 would become %2</source>
        <translation>%1 は %2 になります</translation>
    </message>
</context>
<context>
    <name>ReportDialogs</name>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>&amp;Stop renaming</source>
        <translation>名前の変更を中止(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Do not show again during this run</source>
        <translation>この実行中は今後表示しない(&amp;D)</translation>
    </message>
    <message>
        <source>1 more file was not renamed.</source>
        <translation>ほかに 1 個のファイルの名前を変更できませんでした。</translation>
    </message>
    <message numerus="yes">
        <source>%n more files were not renamed.</source>
        <translation>
            <numerusform>ほかに %n 個のファイルの名前を変更できませんでした。</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Stop and close</source>
        <translation>中止して閉じる(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Keep running</source>
        <translation>続行(&amp;K)</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>the file was moved or removed meanwhile</source>
        <translation>その間にファイルが移動または削除されました</translation>
    </message>
    <message>
        <source>the file is gone: the file system lost it while refusing the rename</source>
        <translation>ファイルが失われました: ファイルシステムが名前の変更を拒否する際にファイルを失いました</translation>
    </message>
    <message>
        <source>another program saved a new file under the old name meanwhile; that file keeps the old name, and the new name holds the file as it was</source>
        <translation>その間に別のプログラムが古い名前で新しいファイルを保存しました。そのファイルは古い名前のままで、新しい名前には元の状態のファイルがあります</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n 個のファイル</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files (search stopped)</source>
        <translation>
            <numerusform>%n 個のファイル (検索を中止しました)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Searching… %n files</source>
        <translation>
            <numerusform>検索中… %n 個のファイル</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 renamed OK</source>
        <translation>%1 に名前を変更しました</translation>
    </message>
    <message>
        <source>File: %1 not found</source>
        <translation>ファイル: %1 が見つかりません</translation>
    </message>
    <message>
        <source>%1 rename failed with error : %2</source>
        <translation>%1 への名前の変更に失敗しました: %2</translation>
    </message>
    <message>
        <source>; the file is now %1</source>
        <translation>。ファイルは現在 %1 にあります</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2</source>
        <translation>%2 個中 %1 個で中止しました</translation>
    </message>
    <message>
        <source>%1 renamed · %2 refused · %3 not found</source>
        <translation>変更 %1 · 拒否 %2 · 未検出 %3</translation>
    </message>
    <message>
        <source>looks the same as a folder already read, which this file system cannot tell apart from it: not read again</source>
        <translation>既に読み込んだフォルダーと同じに見え、このファイルシステムでは両者を区別できません: 再読み込みしません</translation>
    </message>
    <message>
        <source>this disk cannot hold that name (no &quot;*/:&lt;&gt;?\| or control characters, no space or full stop at the end)</source>
        <translation>このディスクにはその名前を保存できません (&quot;*/:&lt;&gt;?\| や制御文字は使えず、末尾に空白やピリオドも使えません)</translation>
    </message>
    <message>
        <source>another listed file will take this name first</source>
        <translation>一覧の別のファイルが先にこの名前を使います</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder meanwhile, so nothing is done in it</source>
        <translation>その間に別のプログラムがフォルダーを移動または置き換えたため、その中では何も行いません</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; every name the file was given is kept, the new name too</source>
        <translation>この名前の変更中に別のプログラムがフォルダーを移動または置き換えたため、その中ではこれ以上何も行いません。ファイルに付けた名前は新しい名前も含めてすべて残ります</translation>
    </message>
    <message>
        <source>another program moved the old name elsewhere meanwhile: the file has the new name and the one it was moved to</source>
        <translation>その間に別のプログラムが古い名前を別の場所へ移動しました：ファイルには新しい名前と移動先の名前があります</translation>
    </message>
    <message>
        <source>another program moved or removed the old name meanwhile: if it was moved, the file also has the name it was moved to</source>
        <translation>その間に別のプログラムが古い名前を移動または削除しました：移動された場合、ファイルには移動先の名前もあります</translation>
    </message>
    <message>
        <source>an earlier run was stopped while changing the letter case of this name, and this run finished it</source>
        <translation>以前の実行がこの名前の大文字・小文字を変更している途中で止められたため、今回の実行で完了しました</translation>
    </message>
    <message>
        <source>Undo Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>名前の変更を元に戻しています: %2 件中 %1 件完了。中止して閉じますか?</translation>
    </message>
    <message>
        <source>Rename is running: %1 of %2 done. Stop and close?</source>
        <translation>名前の変更を実行中です: %2 件中 %1 件完了。中止して閉じますか?</translation>
    </message>
    <message>
        <source>another program moved or replaced the folder during this rename, so nothing more is done in it; the folder the rename began in holds the file under the new name and under a temporary name quelvar-….tmp</source>
        <translation>この名前の変更中に別のプログラムがフォルダーを移動または置き換えたため、その中ではこれ以上何も行いません。名前の変更を始めたフォルダーには、新しい名前と一時的な名前 quelvar-….tmp の両方でファイルがあります</translation>
    </message>
    <message numerus="yes">
        <source>%n would be refused</source>
        <translation>
            <numerusform>%n 個が拒否されます</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not found</source>
        <translation>
            <numerusform>%n 個が見つかりません</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Find files</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>StartDir:</source>
        <translation>場所:</translation>
    </message>
    <message>
        <source>FileMask:</source>
        <translation>マスク:</translation>
    </message>
    <message>
        <source>In StartDir you specify the starting directory, including the disk drive. If you want to search an </source>
        <translation>「場所」には開始フォルダーをドライブを含めて指定します。ディスク全体を</translation>
    </message>
    <message>
        <source>entire disk, specify the root directory (root folder) of that disk, such as C:\ or A:\</source>
        <translation>検索するには、そのディスクのルートフォルダー (C:\ や A:\) を指定します</translation>
    </message>
    <message>
        <source>In FileMask you pass the name of the files to find, or a file mask with wildcards ( ? and *).</source>
        <translation>「マスク」にはファイル名か、ワイルドカード ( ? と * ) を使ったマスクを指定します</translation>
    </message>
    <message>
        <source>NewExt:</source>
        <translation>拡張子:</translation>
    </message>
    <message>
        <source>NewExt is the new file extension for the selected files</source>
        <translation>「拡張子」は選択したファイルの新しい拡張子です</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前変更</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Undo Rename</source>
        <translation>名前の変更を元に戻す(&amp;U)</translation>
    </message>
    <message>
        <source>Show New Names</source>
        <translation>新しい名前を表示</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
</context>
<context>
    <name>WindowKeys</name>
    <message>
        <source>File mask (Alt+M); Enter runs Find files</source>
        <translation>ファイルマスク (Alt+M)。Enter で検索します</translation>
    </message>
    <message>
        <source>New extension (Alt+N); Enter runs Find files</source>
        <translation>新しい拡張子 (Alt+N)。Enter で検索します</translation>
    </message>
    <message>
        <source>Start directory (Alt+S); Alt+Down opens the folder browser; Enter runs Find files</source>
        <translation>開始フォルダー (Alt+S)。Alt+↓ でフォルダーの選択を開き、Enter で検索します</translation>
    </message>
    <message>
        <source>Rename every listed file (Alt+R)</source>
        <translation>一覧のすべてのファイルの名前を変更します (Alt+R)</translation>
    </message>
    <message>
        <source>List the matching files (Enter in a field)</source>
        <translation>一致するファイルを一覧表示します (フィールドで Enter)</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::DirectoryEdit</name>
    <message>
        <source>Browse for the start directory</source>
        <translation>開始フォルダーを選択</translation>
    </message>
    <message>
        <source>Opens the folder browser; Alt+Down in the field does too</source>
        <translation>フォルダーの選択を開きます。フィールドで Alt+↓ を押しても開きます</translation>
    </message>
    <message>
        <source>Browse for the start directory (Alt+Down)</source>
        <translation>開始フォルダーを選択 (Alt+↓)</translation>
    </message>
    <message>
        <source>The start directory; Alt+Down opens the folder browser</source>
        <translation>開始フォルダー。Alt+↓ でフォルダーの選択を開きます</translation>
    </message>
    <message>
        <source>Start directory; Alt+Down opens the folder browser</source>
        <translation>開始フォルダー。Alt+↓ でフォルダーの選択を開きます</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::PathListModel</name>
    <message>
        <source>New name: %1</source>
        <translation>新しい名前: %1</translation>
    </message>
    <message>
        <source>Rename would refuse it: an entry of that name already exists</source>
        <translation>名前の変更は拒否されます: その名前の項目がすでに存在します</translation>
    </message>
    <message>
        <source>Rename would refuse it: the new extension holds a path delimiter</source>
        <translation>名前の変更は拒否されます: 新しい拡張子にパスの区切り文字が含まれています</translation>
    </message>
    <message>
        <source>Rename would refuse it: %1</source>
        <translation>名前の変更は拒否されます: %1</translation>
    </message>
    <message>
        <source>Rename would not find it: the file is gone</source>
        <translation>名前の変更では見つかりません: ファイルがありません</translation>
    </message>
</context>
<context>
    <name>quelvar::ui::TForm1</name>
    <message>
        <source>Checking new names… %1 of %2</source>
        <translation>新しい名前を確認中… %2 個中 %1 個</translation>
    </message>
    <message>
        <source>The check of the new names stopped: %1</source>
        <translation>新しい名前の確認が中止されました: %1</translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation>%v / %m</translation>
    </message>
    <message>
        <source>1 folder could not be read</source>
        <translation>1 個のフォルダーを読み取れませんでした</translation>
    </message>
    <message numerus="yes">
        <source>%n folders could not be read</source>
        <translation>
            <numerusform>%n 個のフォルダーを読み取れませんでした</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>ほか %n 個</numerusform>
        </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Developed by Torvance.</source>
        <translation>開発: Torvance</translation>
    </message>
</context>
</TS>
