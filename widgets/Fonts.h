// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>

class QWidget;

// The two Japanese system faces the layout asks for, "ＭＳ ゴシック" and
// "ＭＳ Ｐゴシック", or where they are missing the first Japanese face
// installed of the same kind.
enum class Face { Gothic, PGothic };

QFont layoutFont(Face face, int pixelHeight, bool bold = false);

// The family drawn for a face: the installed Japanese face picked for it,
// or empty where no Japanese face is installed.
QString japaneseFamily(Face face);

// What to say where no Japanese face is installed: every kana would be a
// missing-glyph box. In the user's language.
QString missingJapaneseFaceMessage();

// Where no Japanese face is installed: says so once on stderr, and once in
// a message box that opens beside the window after it has appeared, with
// the English below any other language, which may not show then.
void warnWithoutJapaneseFace(QWidget *window);
