#pragma once

#include "Colors.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

// Stand-ins for the toolkit controls the window layout is written in.
// Each keeps the layout's own properties (Caption, Color, Tag) so that the
// code reading them stays as plain as the layout.

enum class Bevel { None, Raised, Lowered };

// Draws an edge of the given width just inside r.
void drawEdge(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight,
              int width);
void drawBevel(QPainter &painter, const QRect &r, Bevel bevel, int width, const QPalette &palette);

// Panel: a coloured face with bevels, its caption centred on it.
class TPanel : public QFrame
{
    Q_OBJECT
public:
    TPanel(QWidget *parent, const QString &name, const QRect &geometry);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    TColor color() const { return m_color; }
    void setColor(TColor color);
    void setFontColor(TColor color);

    void setBevelOuter(Bevel bevel, int width);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyPalette();

    QString m_caption;
    TColor m_color = clBtnFace;
    TColor m_fontColor = clWindowText;
    Bevel m_bevelOuter = Bevel::Raised;
    int m_bevelWidth = 1;
    int m_tag = 0;
};

// Plain text in a fixed box that can be clicked, as static texts and labels
// are. Qt shows an ampersand as it is, so "&" needs no doubling.
class CaptionBox : public QLabel
{
    Q_OBJECT
public:
    CaptionBox(QWidget *parent, const QString &name, const QRect &geometry, const QString &caption);

    QString caption() const { return text(); }
    void setCaption(const QString &caption);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// Static text: a key cell. Its colour is its mark.
class TStaticText : public CaptionBox
{
    Q_OBJECT
public:
    TStaticText(QWidget *parent, const QString &name, const QRect &geometry,
                const QString &caption);

    TColor color() const { return m_color; }
    void setColor(TColor color);

    // A lowered inner edge inside the raised one: the home-position keys.
    void setBevelInnerLowered(bool lowered);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TColor m_color = clBtnFace;
    bool m_innerLowered = false;
};

// Label: a character label, a white square showing one character.
class TLabel : public CaptionBox
{
    Q_OBJECT
public:
    TLabel(QWidget *parent, const QString &name, const QPoint &position, const QString &caption);
};

// Speed button: a group button. It springs back after the click and never
// takes the focus.
class TSpeedButton : public QToolButton
{
    Q_OBJECT
public:
    TSpeedButton(QWidget *parent, const QString &name, const QRect &geometry,
                 const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Shape: a rectangle with a grey pen and a button-face brush.
class TShape : public QWidget
{
    Q_OBJECT
public:
    TShape(QWidget *parent, const QString &name, const QRect &geometry);

protected:
    void paintEvent(QPaintEvent *event) override;
};
