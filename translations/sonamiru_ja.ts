<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>Accessibility</name>
    <message>
        <source>Blank</source>
        <extracomment>The name of a key or box with no caption.</extracomment>
        <translation>空欄</translation>
    </message>
    <message>
        <source>Key pressed first</source>
        <extracomment>What a key&apos;s mark means: the key is pressed first, second or third.</extracomment>
        <translation>1番目に押すキー</translation>
    </message>
    <message>
        <source>Key pressed second</source>
        <translation>2番目に押すキー</translation>
    </message>
    <message>
        <source>Key pressed third</source>
        <translation>3番目に押すキー</translation>
    </message>
    <message>
        <source>Not marked</source>
        <extracomment>A key without a mark.</extracomment>
        <translation>印なし</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <extracomment>Two sentences one after the other, where the first has no full stop of its own (an answer in words).</extracomment>
        <translation>%1。%2</translation>
    </message>
</context>
<context>
    <name>AlnumGuide</name>
    <message>
        <source>Characters typed with Shift held</source>
        <extracomment>The description of the group button of symbols typed with Shift, beside the one of symbols typed without.</extracomment>
        <translation>Shiftを押しながら打つ文字</translation>
    </message>
</context>
<context>
    <name>AnnouncerBar</name>
    <message>
        <source>Last message</source>
        <extracomment>The unseen status bar whose one line is the last thing said, such as the last answer.</extracomment>
        <translation>最後のお知らせ</translation>
    </message>
</context>
<context>
    <name>Answer</name>
    <message>
        <source>one of %1</source>
        <extracomment>A press that may be any one of a group&apos;s keys; %1 lists them, separated by spaces.</extracomment>
        <translation>%1 のどれか</translation>
    </message>
    <message>
        <source>Press Shift.</source>
        <translation>Shift を押す</translation>
    </message>
    <message>
        <source>No key is marked.</source>
        <translation>印の付いたキーはない</translation>
    </message>
    <message>
        <source>Press %1.</source>
        <extracomment>One key to press.</extracomment>
        <translation>%1 を押す</translation>
    </message>
    <message>
        <source>Press %1, then %2.</source>
        <extracomment>Two keys pressed one after the other.</extracomment>
        <translation>%1、%2 の順に押す</translation>
    </message>
    <message>
        <source>Press %1, %2, %3 in turn.</source>
        <extracomment>Three keys pressed one after the other.</extracomment>
        <translation>%1、%2、%3 の順に押す</translation>
    </message>
    <message>
        <source>Hold Shift and press %1.</source>
        <extracomment>One key pressed with Shift held.</extracomment>
        <translation>Shift を押しながら %1</translation>
    </message>
    <message>
        <source>Hold Shift and press %1, then %2.</source>
        <extracomment>Two keys pressed one after the other with Shift held.</extracomment>
        <translation>Shift を押しながら %1、%2 の順に押す</translation>
    </message>
    <message>
        <source>Hold Shift and press %1, %2, %3 in turn.</source>
        <extracomment>Three keys pressed one after the other with Shift held.</extracomment>
        <translation>Shift を押しながら %1、%2、%3 の順に押す</translation>
    </message>
    <message>
        <source>Press %1.</source>
        <comment>group</comment>
        <extracomment>A group&apos;s keys, one press: %1 is a key or &quot;one of&quot; keys.</extracomment>
        <translation>1番目に %1</translation>
    </message>
    <message>
        <source>First %1, then %2.</source>
        <comment>group</comment>
        <extracomment>A group&apos;s keys, two presses in order, each a key or &quot;one of&quot; keys.</extracomment>
        <translation>1番目に %1、2番目に %2</translation>
    </message>
    <message>
        <source>First %1, then %2, then %3.</source>
        <comment>group</comment>
        <extracomment>A group&apos;s keys, three presses in order.</extracomment>
        <translation>1番目に %1、2番目に %2、3番目に %3</translation>
    </message>
    <message>
        <source>Hold Shift and press %1.</source>
        <comment>group</comment>
        <extracomment>A group&apos;s keys with Shift held, one press.</extracomment>
        <translation>Shift を押しながら、1番目に %1</translation>
    </message>
    <message>
        <source>Hold Shift. First %1, then %2.</source>
        <comment>group</comment>
        <extracomment>A group&apos;s keys with Shift held, two presses in order.</extracomment>
        <translation>Shift を押しながら、1番目に %1、2番目に %2</translation>
    </message>
    <message>
        <source>Hold Shift. First %1, then %2, then %3.</source>
        <comment>group</comment>
        <extracomment>A group&apos;s keys with Shift held, three presses in order.</extracomment>
        <translation>Shift を押しながら、1番目に %1、2番目に %2、3番目に %3</translation>
    </message>
    <message>
        <source>No key on this keyboard types “%1”.</source>
        <extracomment>%1 is a character that no key of the keyboard shown types.</extracomment>
        <translation>このキーボードには「%1」を打つキーがない。</translation>
    </message>
    <message>
        <source>Press %1 twice.</source>
        <extracomment>One key pressed two times in a row.</extracomment>
        <translation>%1 を2回押す</translation>
    </message>
    <message>
        <source>Press %1 twice, then %2.</source>
        <extracomment>One key pressed two times in a row, then another.</extracomment>
        <translation>%1 を2回、%2 の順に押す</translation>
    </message>
</context>
<context>
    <name>Following</name>
    <message>
        <source>Follow my typing</source>
        <extracomment>The name of the switch that makes the marks follow the keys typed.</extracomment>
        <translation>入力に追従する</translation>
    </message>
    <message>
        <source>Follow my typing (F2): the marks move on as you type, in any program.</source>
        <extracomment>The tool tip of the switch for following the typing.</extracomment>
        <translation>入力に追従する（F2）：どのプログラムで打っても、打つにつれて印が進みます。</translation>
    </message>
    <message>
        <source>Here following works inside this window only: the desktop lets no program read the keys typed in another.</source>
        <extracomment>Where the desktop lets no program read the keys typed in another (Wayland).</extracomment>
        <translation>ここではこのウィンドウの中でだけ追従します。このデスクトップでは、ほかのプログラムで打ったキーを読めません。</translation>
    </message>
    <message>
        <source>Following keys typed in other programs needs raw keyboard input, which Windows refused; keys typed in this window are still followed.</source>
        <extracomment>Where Windows refused to give the program the keys typed elsewhere.</extracomment>
        <translation>ほかのプログラムで打ったキーに追従するには Raw Input が要りますが、Windows に断られました。このウィンドウで打ったキーには追従します。</translation>
    </message>
    <message>
        <source>Following keys typed in other programs needs XInput 2, which this X server lacks; keys typed in this window are still followed.</source>
        <extracomment>Where the X server has no XInput 2.</extracomment>
        <translation>ほかのプログラムで打ったキーに追従するには XInput 2 が要りますが、この X サーバーにはありません。このウィンドウで打ったキーには追従します。</translation>
    </message>
    <message>
        <source>Follow my typing (F2).</source>
        <translation>入力に追従する（F2）。</translation>
    </message>
    <message>
        <source>Following your typing.</source>
        <extracomment>Said as F2 or the switch turns following on or off.</extracomment>
        <translation>入力に追従します。</translation>
    </message>
    <message>
        <source>Not following your typing.</source>
        <translation>入力に追従しません。</translation>
    </message>
</context>
<context>
    <name>Fonts</name>
    <message>
        <source>No Japanese font is installed, so kana show as boxes. Install fonts-ipafont-gothic or fonts-noto-cjk.</source>
        <extracomment>Said on the command line and in a message box where no Japanese font is installed; the package names stay as they are.</extracomment>
        <translation>日本語のフォントがインストールされていないため、かなが四角で表示される。fonts-ipafont-gothic か fonts-noto-cjk をインストールする。</translation>
    </message>
</context>
<context>
    <name>Guide</name>
    <message>
        <source>Type, paste or drop a character to see its keys.</source>
        <extracomment>The tool tip of the panel of group buttons and character labels.</extracomment>
        <translation>文字を入力するか、貼り付けるかドロップすると、そのキーを示す。</translation>
    </message>
    <message>
        <source>Character groups and characters</source>
        <extracomment>The name of the panel of group buttons and character labels.</extracomment>
        <translation>文字グループと文字</translation>
    </message>
    <message>
        <source>Kana keyboard</source>
        <translation>かなキーボード</translation>
    </message>
    <message>
        <source>Alphanumeric keyboard</source>
        <translation>英数キーボード</translation>
    </message>
    <message>
        <source>Romaji keyboard</source>
        <translation>ローマ字キーボード</translation>
    </message>
    <message>
        <source>The keys of the text: %1</source>
        <extracomment>The keys of a whole typed text; %1 lists them.</extracomment>
        <translation>文のキー：%1</translation>
    </message>
    <message>
        <source>%1–%2 / %3</source>
        <extracomment>Where the row of characters stands in a long typed text: %1 to %2 are shown of %3.</extracomment>
        <translation>%1–%2 / %3</translation>
    </message>
    <message>
        <source>Back one step</source>
        <extracomment>The tool tips and names of the arrows beside the row of a typed text.</extracomment>
        <translation>一つ戻る</translation>
    </message>
    <message>
        <source>On one step</source>
        <translation>一つ進む</translation>
    </message>
    <message>
        <source>Cut at 1,000</source>
        <extracomment>Beside the place in a long typed text that was cut: only so many characters were kept. Short: it stands in a corner.</extracomment>
        <translation>1,000 字まで</translation>
    </message>
    <message>
        <source>End of the text.</source>
        <extracomment>Said at Right on the last step of a typed text, before that step&apos;s keys.</extracomment>
        <translation>テキストの終わり。</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <extracomment>The time a followed text took to type: %1 minutes and %2 seconds, or %1 seconds alone.</extracomment>
        <translation>%1 分 %2 秒</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>End of the text: %1, no key wrong.</source>
        <extracomment>Said once as the last key of a followed text is typed: %1 is the time it took; then how many keys were pressed that the steps could not take.</extracomment>
        <translation>テキストの終わり：%1、間違えたキーはありません。</translation>
    </message>
    <message>
        <source>End of the text: %1, 1 key wrong.</source>
        <translation>テキストの終わり：%1、間違えたキーは 1 個。</translation>
    </message>
    <message>
        <source>End of the text: %1, %2 keys wrong.</source>
        <extracomment>%2 is the number of keys wrong, 2 or more.</extracomment>
        <translation>テキストの終わり：%1、間違えたキーは %2 個。</translation>
    </message>
</context>
<context>
    <name>Readings</name>
    <message>
        <source>Readings of kanji need the package mecab-ipadic-utf8.</source>
        <extracomment>Said where a text has kanji and the dictionary of their readings cannot be read; the package&apos;s name stays as it is.</extracomment>
        <translation>漢字を読みで示すには mecab-ipadic-utf8 パッケージが必要。</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Find the keys for JIS kana input.</source>
        <extracomment>The tool tips of the page tabs; each is followed by its shortcut.</extracomment>
        <translation>JISかな入力のキーを探す。</translation>
    </message>
    <message>
        <source>Find the keys for letters, digits and symbols.</source>
        <translation>英数字と記号のキーを探す。</translation>
    </message>
    <message>
        <source>Find the keys for romaji input.</source>
        <translation>ローマ字入力のキーを探す。</translation>
    </message>
    <message>
        <source>Close the lid.</source>
        <extracomment>The tool tip of the last tab, which folds the window to its tabs.</extracomment>
        <translation>蓋を閉じる。</translation>
    </message>
    <message>
        <source>Close the lid</source>
        <extracomment>The name of the last tab while the window is open.</extracomment>
        <translation>蓋を閉じる</translation>
    </message>
    <message>
        <source>Lid closed. Open it with %1, %2 or %3.</source>
        <extracomment>The name of the last tab while the window is folded to its tabs; %1, %2 and %3 are the keys that open the first three pages.</extracomment>
        <translation>蓋を閉じた。%1、%2、%3 で開く。</translation>
    </message>
</context>
<context>
    <name>TLabel</name>
    <message>
        <source>Select a character.</source>
        <extracomment>The tool tip of a character label.</extracomment>
        <translation>文字を選択する。</translation>
    </message>
    <message>
        <source>No character</source>
        <extracomment>The name of a character label that shows no character yet.</extracomment>
        <translation>文字なし</translation>
    </message>
    <message>
        <source>Select a character group first.</source>
        <translation>先に文字グループを選択する。</translation>
    </message>
</context>
<context>
    <name>TPageControl</name>
    <message>
        <source>Lid opened</source>
        <extracomment>Said when the window unfolds from its row of tabs, or folds to it.</extracomment>
        <translation>蓋を開けた</translation>
    </message>
    <message>
        <source>Lid closed</source>
        <translation>蓋を閉じた</translation>
    </message>
</context>
<context>
    <name>TSpeedButton</name>
    <message>
        <source>Select a character group.</source>
        <extracomment>The tool tip of a group button.</extracomment>
        <translation>文字グループを選択する。</translation>
    </message>
</context>
<context>
    <name>TStaticText</name>
    <message>
        <source>%1, %2</source>
        <extracomment>A key pressed twice: %1 and %2 say when.</extracomment>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>%1, wrong key</source>
        <extracomment>The name of a key just pressed that the step followed cannot take; %1 is the key&apos;s caption.</extracomment>
        <translation>%1、間違えたキー</translation>
    </message>
</context>
<context>
    <name>TextInput</name>
    <message>
        <source>Copied: %1</source>
        <extracomment>Said after Ctrl+C; %1 is what was copied (its start, if long).</extracomment>
        <translation>コピーした：%1</translation>
    </message>
</context>
<context>
    <name>Walk</name>
    <message>
        <source>%1 of %2: %3. %4</source>
        <extracomment>One step of a walk through a typed text: %1 is the place of its first character, %2 the number of characters, %3 the characters of the step, %4 the keys in words.</extracomment>
        <translation>%2 文字中 %1 文字目：%3。%4</translation>
    </message>
    <message>
        <source>Only the first 1,000 characters are kept.</source>
        <extracomment>Said when a typed or pasted text was longer than the program keeps.</extracomment>
        <translation>最初の 1,000 文字だけを残した。</translation>
    </message>
    <message>
        <source>Press 半角/全角 to type what follows as it is.</source>
        <extracomment>The step before ASCII letters, digits or symbols in a Japanese text: the key that turns the input method off.</extracomment>
        <translation>半角/全角 を押して、この先をそのまま入力する。</translation>
    </message>
    <message>
        <source>Press 半角/全角 to type kana again.</source>
        <extracomment>The step after ASCII in a Japanese text: the key that turns the input method on again.</extracomment>
        <translation>半角/全角 を押して、かな入力に戻る。</translation>
    </message>
    <message>
        <source>%1 is typed as %2. %3</source>
        <extracomment>Said at the first step of a word with kanji: %1 is the word, %2 the kana of its reading, %3 the step&apos;s keys in words.</extracomment>
        <translation>%1 は %2 と入力する。%3</translation>
    </message>
    <message>
        <source>Then press Space until %1 is chosen, then Enter.</source>
        <extracomment>The step after the reading of a phrase with kanji; %1 is the phrase. Space goes through the input method&apos;s candidates.</extracomment>
        <translation>続けて %1 が選ばれるまでスペースを押し、Enter で確定する。</translation>
    </message>
    <message>
        <source>Then press F7 to make it %1, then Enter.</source>
        <extracomment>The step after katakana typed as kana; %1 is the katakana.</extracomment>
        <translation>続けて F7 を押して %1 にし、Enter で確定する。</translation>
    </message>
    <message>
        <source>Press Enter to keep %1 as typed.</source>
        <extracomment>The step that keeps kana as typed before a phrase is converted; %1 is the kana.</extracomment>
        <translation>Enter を押して %1 を入力したまま確定する。</translation>
    </message>
    <message>
        <source>F7 → %1</source>
        <extracomment>Beside the row while katakana waits to be made katakana: %1 is the katakana.</extracomment>
        <translation>F7 → %1</translation>
    </message>
    <message>
        <source>Enter → %1</source>
        <extracomment>Beside the row while kana wait to be kept as typed: %1 is the kana.</extracomment>
        <translation>Enter → %1</translation>
    </message>
    <message>
        <source>Space → %1</source>
        <extracomment>Beside the row while a phrase&apos;s reading waits to be converted: %1 is the phrase.</extracomment>
        <translation>スペース → %1</translation>
    </message>
    <message>
        <source>Hold Shift and press Space.</source>
        <extracomment>The step for a space between Japanese words, typed with the input method on: Shift+Space types the narrow space.</extracomment>
        <translation>Shift を押しながらスペースを押す。</translation>
    </message>
    <message>
        <source>Press Space.</source>
        <extracomment>The step for a space; the space bar is not on the keyboard shown.</extracomment>
        <translation>スペースを押す。</translation>
    </message>
    <message>
        <source>Shift+Space</source>
        <extracomment>Beside the row while a narrow space is to be typed with the input method on: the keys, in short.</extracomment>
        <translation>Shift+スペース</translation>
    </message>
    <message>
        <source>Space</source>
        <extracomment>Beside the row while a space is to be typed: the key, in short.</extracomment>
        <translation>スペース</translation>
    </message>
    <message>
        <source>Then press F9 to make it %1, then Enter.</source>
        <extracomment>The step after the keys of full-width letters, digits or symbols typed as kana on the kana keyboard; %1 is what they make.</extracomment>
        <translation>続けて F9 を押して %1 にし、Enter で確定する。</translation>
    </message>
    <message>
        <source>F9 → %1</source>
        <extracomment>Beside the row while keys typed as kana wait to be made full-width: %1 is what they make.</extracomment>
        <translation>F9 → %1</translation>
    </message>
</context>
</TS>
