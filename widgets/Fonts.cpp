#include "Fonts.h"

#include <QStringList>

QFont vclFont(Face face, int pixelHeight, bool bold)
{
    QFont font;
    if (face == Face::Gothic)
        font.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")});
    else
        font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
    // A negative height in the layout is the character height without
    // internal leading, which is what a pixel size is.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}
