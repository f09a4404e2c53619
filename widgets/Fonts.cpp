// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#include "Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

struct Faces
{
    QStringList gothic;
    QStringList pGothic;
    bool installed; // one of each is there
};

// The Windows face where it is installed, else its IPA stand-in drawn to the
// same metrics. Asking Qt only for faces that are there spares it a
// fontconfig search for each missing name; and since these faces cover the
// JIS sets that every text here is in, Qt needs no fallbacks for missing
// glyphs either. Both searches are the dearest part of a font's first use.
const Faces &faces()
{
    static const Faces resolved = [] {
        // The list, not hasFamily(): that one first resolves the name as an
        // alias through fontconfig.
        const QStringList installed = QFontDatabase::families();
        const auto pick = [&installed](const QStringList &wanted) {
            QStringList found;
            for (const QString &family : wanted) {
                if (installed.contains(family))
                    found << family;
            }
            return found;
        };
        const QStringList gothic{QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")};
        const QStringList pGothic{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")};
        Faces f{pick(gothic), pick(pGothic), true};
        f.installed = !f.gothic.isEmpty() && !f.pGothic.isEmpty();
        if (!f.installed) { // let Qt find what it can
            f.gothic = gothic;
            f.pGothic = pGothic;
        }
        return f;
    }();
    return resolved;
}

} // namespace

QFont vclFont(Face face, int pixelHeight, bool bold)
{
    QFont font;
    font.setFamilies(face == Face::Gothic ? faces().gothic : faces().pGothic);
    // A negative height in the layout is the character height without
    // internal leading, which is what a pixel size is.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    if (faces().installed)
        font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}
