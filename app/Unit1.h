// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

#include <memory>

class QTimer;
class AlnumGuide;
class Following;
class Guide;
class KanaGuide;
class RomajiGuide;
class TPageControl;
class TPanel;
class TextInput;
class WindowPlacement;

// The one window: four pages (three guides and the lid) that fold down to
// their row of tabs, and the welcome typed onto the kana page at start.
//
// The handlers keep the names of the controls and events they serve; each
// takes the sender as the toolkit passes it.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    static constexpr int clientWidth = 404;
    static constexpr int openHeight = 288;
    static constexpr int foldedHeight = 20;
    static constexpr int lidPage = 3;

    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Layout controls the code addresses by name.
    TPageControl *PageControl1;
    QTimer *Timer1;
    TPanel *Panel3;

    // The lid: folds the window when the lid tab is chosen.
    void PageControl1Change(QObject *Sender);
    // One step of the welcome.
    void Timer1Timer(QObject *Sender);

    // Clear a keyboard; a null sender gives the normal state, any other the
    // shift state.
    void StaticText2162Click(QObject *Sender);
    void StaticText86Click(QObject *Sender);
    void StaticText136Click(QObject *Sender);

    // JIS kana groups.
    void SpeedButton1Click(QObject *Sender);
    void SpeedButton2Click(QObject *Sender);
    void SpeedButton3Click(QObject *Sender);
    void SpeedButton4Click(QObject *Sender);
    void SpeedButton5Click(QObject *Sender);
    void SpeedButton6Click(QObject *Sender);
    void SpeedButton7Click(QObject *Sender);
    void SpeedButton8Click(QObject *Sender);
    void SpeedButton9Click(QObject *Sender);
    void SpeedButton10Click(QObject *Sender);
    void SpeedButton11Click(QObject *Sender);
    void SpeedButton12Click(QObject *Sender);
    void SpeedButton13Click(QObject *Sender);
    void SpeedButton14Click(QObject *Sender);
    void SpeedButton15Click(QObject *Sender);
    void SpeedButton16Click(QObject *Sender);
    void SpeedButton17Click(QObject *Sender);
    void SpeedButton22Click(QObject *Sender);
    void Label1Click(QObject *Sender);

    // Alphanumeric groups.
    void SpeedButton18Click(QObject *Sender);
    void SpeedButton19Click(QObject *Sender);
    void SpeedButton20Click(QObject *Sender);
    void SpeedButton21Click(QObject *Sender);
    void SpeedButton23Click(QObject *Sender);
    void Label26Click(QObject *Sender);

    // Romaji groups.
    void SpeedButton24Click(QObject *Sender);
    void SpeedButton25Click(QObject *Sender);
    void SpeedButton26Click(QObject *Sender);
    void SpeedButton27Click(QObject *Sender);
    void SpeedButton28Click(QObject *Sender);
    void SpeedButton29Click(QObject *Sender);
    void SpeedButton30Click(QObject *Sender);
    void SpeedButton31Click(QObject *Sender);
    void SpeedButton32Click(QObject *Sender);
    void SpeedButton33Click(QObject *Sender);
    void SpeedButton34Click(QObject *Sender);
    void SpeedButton35Click(QObject *Sender);
    void SpeedButton36Click(QObject *Sender);
    void SpeedButton37Click(QObject *Sender);
    void SpeedButton38Click(QObject *Sender);
    void SpeedButton39Click(QObject *Sender);
    void SpeedButton40Click(QObject *Sender);
    void SpeedButton42Click(QObject *Sender);
    void SpeedButton43Click(QObject *Sender);
    void Label36Click(QObject *Sender);

    // Text typed, pasted or dropped: shown on the page that types its first
    // character, which is looked up as if its label were clicked.
    // A typed, pasted or dropped text; its first step takes the focus
    // unless told not to.
    void typeText(const QString &text, bool focusStep = true);

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void bindHandlers();
    // The welcome's first tick, once the window is on screen.
    void startWelcome();
    void setClientHeight(int height);
    // After Alt+n: the focus into that page, with what its keys show,
    // unless it came with the page.
    void enterPage(int tab, bool focusMoved);
    Guide *guideAt(int tab) const;

    std::unique_ptr<KanaGuide> m_kana;
    std::unique_ptr<AlnumGuide> m_alnum;
    std::unique_ptr<RomajiGuide> m_romaji;
    WindowPlacement *m_placement;
    TextInput *m_input;
    Following *m_following;
    // Whether a text with kanji has said that no dictionary reads them: it
    // is said once, and the panel's tool tip keeps it.
    bool m_toldUnread = false;
    // While a typed text's first step takes the focus: an input method
    // commits what it holds as the focus moves, and that text is shown
    // without moving the focus again from inside the move.
    bool m_focusingStep = false;
};
