// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

// The program in the desktop's language: which language the user's list
// picks, and the texts a run shows and says in it. CTest runs the texts in
// several environments; SONAMIRU_EXPECT says which language each should
// give ("ja" or "en").

#include "Answer.h"
#include "FormFixture.h"
#include "Fonts.h"
#include "Language.h"

#include <QAccessible>
#include <QLocale>

class LanguageTest : public QObject, FormFixture
{
    Q_OBJECT

    bool japanese = qgetenv("SONAMIRU_EXPECT") == "ja";
    const QStringList catalogued{QStringLiteral("ja")};

    QWidget *find(const QString &name) const
    {
        if (name.startsWith(u"tab"))
            return form->PageControl1->tabBar();
        return control(name);
    }

    // "tip Label1", "name Panel1", "description SpeedButton13", "tip tab0",
    // "name tab3": what a control shows or says. (The lines said aloud only
    // while a screen reader listens are read by the AT-SPI suite.)
    QString read(const QString &what) const
    {
        const QString kind = what.section(u' ', 0, 0);
        const QString name = what.section(u' ', 1);
        if (name.startsWith(u"tab")) {
            const int tab = name.mid(3).toInt();
            if (kind == u"tip")
                return form->PageControl1->tabBar()->tabToolTip(tab);
            QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(find(name));
            return bar->child(tab)->text(QAccessible::Name);
        }
        QWidget *widget = find(name);
        if (kind == u"tip")
            return widget->toolTip();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        return iface->text(kind == u"name" ? QAccessible::Name : QAccessible::Description);
    }

    // "SpeedButton13 Label2", "tab2" to pick a tab, "type:漢" to type.
    void run(const QString &steps) const
    {
        for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
            if (step.startsWith(u"tab"))
                pickTab(step.mid(3).toInt());
            else if (step.startsWith(u"type:"))
                form->typeText(step.mid(5));
            else
                click(step);
        }
    }

private Q_SLOTS:
    void cleanup() { form.reset(); }

    void preferredLanguage_data()
    {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("language");

        QTest::newRow("Japanese") << QStringList{QStringLiteral("ja-JP"), QStringLiteral("ja")} << "ja";
        QTest::newRow("English") << QStringList{QStringLiteral("en-US")} << "en";
        QTest::newRow("English before Japanese")
            << QStringList{QStringLiteral("en-GB"), QStringLiteral("ja-JP")} << "en";
        QTest::newRow("Japanese after one not spoken")
            << QStringList{QStringLiteral("fr-FR"), QStringLiteral("ja-JP")} << "ja";
        QTest::newRow("none spoken") << QStringList{QStringLiteral("de-DE")} << "en";
        QTest::newRow("C") << QStringList{QStringLiteral("C")} << "en";
        QTest::newRow("empty") << QStringList{} << "en";
        QTest::newRow("POSIX spelling") << QStringList{QStringLiteral("ja_JP.UTF-8")} << "ja";
        QTest::newRow("not a prefix") << QStringList{QStringLiteral("jav")} << "en";
    }

    void preferredLanguage()
    {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, language);
        QCOMPARE(::preferredLanguage(uiLanguages, catalogued), language);
    }

    // The catalogues built in, and the environment's language as the
    // program reads it at start.
    void theDesktopsLanguageIsSpoken()
    {
        QCOMPARE(cataloguedLanguages(), catalogued);
        if (!qEnvironmentVariableIsSet("SONAMIRU_EXPECT"))
            QSKIP("SONAMIRU_EXPECT names no language");
        QCOMPARE(::preferredLanguage(QLocale::system().uiLanguages(), cataloguedLanguages()),
                 QLatin1String(japanese ? "ja" : "en"));
    }

    void texts_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("ja");
        QTest::addColumn<QString>("en");

        QTest::newRow("group button tool tip") << "" << "tip SpeedButton1" << "文字グループを選択する。"
                                               << "Select a character group.";
        QTest::newRow("label tool tip") << "SpeedButton2" << "tip Label1" << "文字を選択する。"
                                        << "Select a character.";
        QTest::newRow("group panel tool tip")
            << "" << "tip Panel3" << "文字を入力するか、貼り付けるかドロップすると、そのキーを示す。"
            << "Type, paste or drop a character to see its keys.";
        QTest::newRow("page hint") << "" << "tip tab0" << "JISかな入力のキーを探す。 (Alt+1)"
                                   << "Find the keys for JIS kana input. (Alt+1)";
        QTest::newRow("lid hint") << "" << "tip tab3" << "蓋を閉じる。 (Alt+4)" << "Close the lid. (Alt+4)";
        QTest::newRow("lid tab name") << "" << "name tab3" << "蓋を閉じる" << "Close the lid";
        QTest::newRow("closed lid tab name") << "tab3" << "name tab3" << "蓋を閉じた。Alt+1、Alt+2、Alt+3 で開く。"
                                             << "Lid closed. Open it with Alt+1, Alt+2 or Alt+3.";
        QTest::newRow("open again") << "tab3 tab0" << "name tab3" << "蓋を閉じる" << "Close the lid";
        QTest::newRow("tab names stay") << "" << "name tab1" << "英 数" << "英 数";
        QTest::newRow("keyboard name") << "" << "name Panel2" << "英数キーボード" << "Alphanumeric keyboard";
        QTest::newRow("group panel name") << "" << "name Panel5" << "文字グループと文字"
                                          << "Character groups and characters";
        QTest::newRow("label before a group") << "" << "name Label1" << "文字なし" << "No character";
        QTest::newRow("label hint before a group") << "" << "description Label1"
                                                   << "先に文字グループを選択する。"
                                                   << "Select a character group first.";
        QTest::newRow("blank key") << "tab1 SpeedButton21" << "name StaticText58" << "空欄" << "Blank";
        QTest::newRow("key not marked") << "" << "description StaticText31" << "印なし" << "Not marked";
        QTest::newRow("key pressed first") << "SpeedButton13" << "description StaticText31"
                                           << "1番目に押すキー" << "Key pressed first";
        QTest::newRow("key pressed second") << "SpeedButton13" << "description StaticText24"
                                            << "2番目に押すキー" << "Key pressed second";
        QTest::newRow("shifted symbols button") << "" << "description SpeedButton21"
                                                << "Shiftを押しながら打つ文字"
                                                << "Characters typed with Shift held";
        // The answers of each page, in words.
        QTest::newRow("kana ぎ") << "SpeedButton13 Label2" << "description Label2" << "き、゛ の順に押す"
                                << "Press き, then ゛.";
        QTest::newRow("kana が行") << "SpeedButton13" << "description SpeedButton13"
                                  << "1番目に か き く け こ のどれか、2番目に ゛"
                                  << "First one of か き く け こ, then ゛.";
        QTest::newRow("kana ゃ with Shift") << "SpeedButton7 Label1" << "description Label1"
                                           << "Shift を押しながら や" << "Hold Shift and press や.";
        QTest::newRow("kana empty label") << "SpeedButton11 Label5" << "description Label5"
                                          << "印の付いたキーはない" << "No key is marked.";
        QTest::newRow("alphanumeric A") << "tab1 SpeedButton19 Label26" << "description Label26"
                                        << "Shift を押しながら a" << "Hold Shift and press a.";
        QTest::newRow("alphanumeric ¥") << "tab1 SpeedButton23 Label17" << "description Label17"
                                        << "¥ を押す" << "Press ¥.";
        QTest::newRow("romaji ゅ") << "tab2 SpeedButton30 Label37" << "description Label37"
                                  << "x、y、u の順に押す" << "Press x, y, u in turn.";
        QTest::newRow("romaji ゃ行") << "tab2 SpeedButton30" << "description SpeedButton30"
                                   << "1番目に x、2番目に y、3番目に a u o のどれか"
                                   << "First x, then y, then one of a u o.";
        QTest::newRow("kana ぁ行 with Shift") << "SpeedButton8" << "description SpeedButton8"
                                             << "Shift を押しながら、1番目に あ い う え お のどれか"
                                             << "Hold Shift and press one of あ い う え お.";
        QTest::newRow("romaji Shift cell") << "tab2 StaticText136" << "description StaticText136"
                                           << "Shift を押す" << "Press Shift.";
        // Typed text no key types, and the lid.
        QTest::newRow("no key") << "type:漢" << "tip Label1" << "このキーボードには「漢」を打つキーがない。"
                                << "No key on this keyboard types “漢”.";
        QTest::newRow("no key, said") << "type:漢" << "description Label1"
                                      << "このキーボードには「漢」を打つキーがない。"
                                      << "No key on this keyboard types “漢”.";
    }

    void texts()
    {
        QFETCH(QString, steps);
        QFETCH(QString, what);
        QFETCH(QString, ja);
        QFETCH(QString, en);
        openForm();
        run(steps);
        QCOMPARE(read(what), japanese ? ja : en);
    }

    void noFontMessage()
    {
        QCOMPARE(missingJapaneseFaceMessage(),
                 japanese ? QStringLiteral("日本語のフォントがインストールされていないため、かなが四角で表示される。"
                                           "fonts-ipafont-gothic か fonts-noto-cjk をインストールする。")
                          : QStringLiteral("No Japanese font is installed, so kana show as boxes. Install "
                                           "fonts-ipafont-gothic or fonts-noto-cjk."));
    }
};

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
