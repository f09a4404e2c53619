// SPDX-FileCopyrightText: Sonamiru developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>

// The two Japanese system faces the layout asks for, "ＭＳ ゴシック" and
// "ＭＳ Ｐゴシック", or where they are missing their IPA stand-ins,
// IPAGothic and IPAPGothic.
enum class Face { Gothic, PGothic };

QFont vclFont(Face face, int pixelHeight, bool bold = false);
