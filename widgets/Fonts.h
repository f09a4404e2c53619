#pragma once

#include <QFont>

// The two Japanese system faces the layout asks for. Each is tried first
// and falls back to the IPA face drawn to the same metrics, so Qt never
// has to go hunting through every font alias for a missing family.
enum class Face { Gothic, PGothic };

QFont vclFont(Face face, int pixelHeight, bool bold = false);
